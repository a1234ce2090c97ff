// The list of fixed sprites, joined once from the groups.

#include "assets/art_catalog.h"

namespace assets {

namespace detail {
// Name and painter arrive by value and are moved into the result, so a painter must own what it
// captures: it is stored here and run later.
fixed_sprite make_sprite(std::string name, int w, int h, double xo, double yo, painter paint,
                         int frames, plat::nine_slice slice) {
    plat::sprite_def def;
    def.width = w;
    def.height = h;
    def.frames = frames;
    def.xorigin = xo;
    def.yorigin = yo;
    def.slice = slice;
    def.paint = std::move(paint);
    return fixed_sprite{std::move(name), std::move(def)};
}
}  // namespace detail

// Built on the first call and kept for the program's life, so the returned reference stays valid;
// the four calls below fix the order.
const std::vector<fixed_sprite>& art_fixed_sprites() {
    static const std::vector<fixed_sprite> all = [] {
        std::vector<fixed_sprite> out;
        detail::add_card_sprites(out);
        detail::add_icon_sprites(out);
        detail::add_widget_sprites(out);
        detail::add_scene_sprites(out);
        return out;
    }();
    return all;
}

}  // namespace assets
