// Hands the art to the sprite registry. Only names and painters are recorded here; the
// registry paints a sprite the first time it is drawn or measured.

#include "assets/art_catalog.h"
#include "assets/assets.h"

namespace assets {

void art_register_all() {
    for (const fixed_sprite& s : art_fixed_sprites()) plat::sprite_add(s.name, s.def);
}

void card_art_register(const std::string& sprite_name, const art_desc& desc) {
    plat::sprite_add(sprite_name, card_art_def(desc));
}

}  // namespace assets
