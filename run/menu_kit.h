#pragma once
// The pieces every menu screen is built from: sized buttons and labels, the black fades, the
// "Back" button and the closing of the MENU layer. Internal to this folder.

#include <string>
#include <string_view>

#include "core/fade.h"
#include "core/global.h"
#include "core/global_vars.h"
#include "core/widgets.h"

namespace menu {

constexpr double W = plat::ROOM_WIDTH, H = plat::ROOM_HEIGHT;
constexpr double CX = W / 2, CY = H / 2;

// Depths: the room's screen, then overlays on MENU, then popups above them.
constexpr double D_BG = 100, D_BASE = -200, D_FADE_IN = -290;
constexpr double D_MENU_FADE = -300, D_MENU = -320;

// A button of w x h on the nine-slice frame (sprite "" keeps the kit's frame).
obj_ui_but* but(double x, double y, double w, double h, const std::string& text, double text_scale,
                callback cb, double depth = D_BASE, std::string_view sprite = "");
// A label box of w x h.
obj_ui_label* label(double x, double y, double w, double h, const std::string& text, plat::color col,
                    double scale, double depth = D_BASE);
// A picture (a sprite at a scale) that takes no clicks.
obj_ui_panel* pic(double x, double y, std::string_view sprite, double scale, double depth);
// A full-room black fade on a layer.
obj_fade* fade(int layer, double start, double dest, double add, double depth);
// The room's fade-in from black (0.02 a frame).
void fade_in();
// "Back": white outlined brown, scale 1.4.
obj_ui_but* back(double x, double y, double w, double h, callback cb, double depth = D_BASE);
// Input on after the frames.
void input_on_after(int frames);
// Closes the MENU layer: input off, its fades out, its widgets gone, BASE, input on 20 frames later.
void menu_close();
// The player's nickname as markup shows it literally.
std::string nickname_shown();

}  // namespace menu
