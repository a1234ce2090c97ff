#pragma once
// Inside the engine core only (engine.cpp, draw.cpp, particles.cpp, harness.cpp): how the
// room is placed in the window and the hooks the loop calls around drawing. The room is drawn
// in window pixels through one scale and offset (letterboxed), computed at the start of
// every frame's drawing, so mouse mapping and drawing always agree.

#include <cstdint>

#include <vector>

#include "image.h"
#include "internal.h"

namespace plat::detail {

struct screen_map {
    double scale = 1, off_x = 0, off_y = 0;  // window pixel = room * scale + offset
    int out_w = 0, out_h = 0;                // renderer output in pixels
    int win_w = 0, win_h = 0;                // window in points (mouse coordinates)
};
const screen_map& screen_mapping();
void update_screen_mapping();                // from the current window and output size

// Clears the window, fills the room area with the background and clips to it.
void draw_begin_frame(uint32_t background);
void draw_end_frame();                        // before present
void draw_reset_state();                      // colour, alpha, blend, matrix, camera to defaults

// The software renderer (headless): triangles cost far more there than upright copies.
bool software_rendering();
// Whether the software renderer's 1:1 copies go through our own blend (the default) or
// SDL's; tests draw the same picture both ways and compare.
void set_own_blending(bool on);
// Whether a sprite prepared ahead (sprite_prepare) whose painting has not finished is left
// out of the frame (the game: no frame waits for a picture) or waited for (headless runs, so
// that what tests see does not depend on the worker's speed).
void set_skip_unready_pictures(bool on);

// False for a null reference and for a texture whose renderer has gone.
bool texture_valid(const texture_ref& tex);

// Textured quads each in its own colour and alpha (particles), in one batch.
void draw_quads_rgba(const texture_ref& tex, const std::vector<quad>& quads, const std::vector<rgba>& colors);

// The window's pixels as last drawn (software renderer: valid after present).
image read_screen();

}  // namespace plat::detail
