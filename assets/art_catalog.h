#pragma once
// What the art registers, before it is handed to the sprite registry: every fixed sprite
// with its size, origin, frames, slices and painter, and the definition of a card picture
// painted from its description. Kept apart from the registration so a painter can be run
// and looked at on its own (tests, sheets, benchmarks). Painters are deterministic.

#include <functional>
#include <string>
#include <vector>

#include "assets/card_art.h"
#include "assets/paint.h"
#include "platform/draw.h"

namespace assets {

struct fixed_sprite {
    std::string name;
    plat::sprite_def def;
};

// Every fixed sprite the game draws by name, in a stable order.
const std::vector<fixed_sprite>& art_fixed_sprites();

// The sprite of one card picture: its size, centred origin and painter.
plat::sprite_def card_art_def(const art_desc& desc);

// Paints one frame of a definition into a fresh canvas of its size.
plat::image art_paint(const plat::sprite_def& def, int frame = 0);

// The mascot, shared by its faces, the card backs and the title: `mood` picks the face.
enum class mascot_mood { normal, smile, smile_high, doya, confuse, sad, angry, freeze };
void paint_mascot(const paint::pen& p, mascot_mood mood);  // local space 0..200, centre 100

}  // namespace assets

namespace assets::detail {
// The groups of fixed sprites, each in its own file; art_fixed_sprites() joins them.
void add_card_sprites(std::vector<fixed_sprite>& out);     // backgrounds, frame, shimmer, cross
void add_icon_sprites(std::vector<fixed_sprite>& out);     // statuses, resources, dia, buttons
void add_widget_sprites(std::vector<fixed_sprite>& out);   // nine-slice plates, dots, arrows
void add_scene_sprites(std::vector<fixed_sprite>& out);    // backgrounds, logos, mascot, title art

using painter = std::function<void(plat::image&, int)>;
fixed_sprite make_sprite(std::string name, int w, int h, double xo, double yo, painter paint,
                         int frames = 1, plat::nine_slice slice = {});
}  // namespace assets::detail
