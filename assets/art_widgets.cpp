// Interface plates: the nine-slice panels and buttons, the filled and dotted boxes. Plates
// that screens tint are white with grey shading so any tint reads as that colour.

#include "assets/art_catalog.h"

namespace assets::detail {

using namespace paint;

namespace {

const rgba brown = rgb(102, 82, 88);

// A rounded plate with a border, a lit top and a darker lip along the bottom.
void plate(image& img, double r, rgba fill, rgba border, rgba lip, double bw) {
    const pen p{&img};
    const double w = img.width(), h = img.height();
    p.round_rect(1, 1, w - 1, h - 1, r, border);
    p.round_rect(1 + bw, 1 + bw, w - 1 - bw, h - 1 - bw, r - bw, lip);
    p.round_rect(1 + bw, 1 + bw, w - 1 - bw, h - 1 - bw * 2, r - bw, fill);
    p.round_rect(1 + bw * 2, 1 + bw * 1.6, w - 1 - bw * 2, h * 0.42, r * 0.6, alpha(rgb(255, 255, 255), 0.35));
}

}  // namespace

void add_widget_sprites(std::vector<fixed_sprite>& out) {
    // Panels tinted by screens.
    out.push_back(make_sprite("spr_ui_nine00", 60, 60, 30, 30, [](image& img, int) {
        plate(img, 16, rgb(255, 255, 255), rgb(150, 150, 156), rgb(215, 215, 220), 3);
    }, 1, {20, 20, 20, 20}));
    // The plain button plate: warm white with the caption colour as its border.
    out.push_back(make_sprite("spr_ui_nine01", 60, 60, 30, 30, [](image& img, int) {
        plate(img, 16, rgb(255, 250, 240), brown, rgb(225, 205, 190), 3);
    }, 1, {20, 20, 20, 20}));
    // The speech plate and big picture buttons: white, soft and thick-rimmed.
    out.push_back(make_sprite("spr_ui_nine03", 96, 96, 48, 48, [](image& img, int) {
        const pen p{&img};
        p.round_rect(6, 8, 94, 94, 28, alpha(rgb(0, 0, 0), 0.18));
        p.round_rect(2, 2, 90, 88, 28, brown);
        p.round_rect(6, 6, 86, 84, 24, rgb(255, 255, 255));
        p.round_rect(10, 9, 82, 30, 16, alpha(rgb(235, 245, 255), 0.8));
    }, 1, {32, 32, 32, 32}));
    // Tabs: the chosen one bright and gold-edged, the others muted.
    out.push_back(make_sprite("spr_ui_nine10", 60, 60, 30, 30, [](image& img, int) {
        plate(img, 16, rgb(255, 228, 120), rgb(170, 110, 30), rgb(230, 170, 60), 3);
    }, 1, {20, 20, 20, 20}));
    out.push_back(make_sprite("spr_ui_nine11", 60, 60, 30, 30, [](image& img, int) {
        plate(img, 16, rgb(225, 220, 215), rgb(140, 125, 130), rgb(190, 180, 180), 3);
    }, 1, {20, 20, 20, 20}));
    // The rounded box drawn in the current colour.
    out.push_back(make_sprite("spr_ui_nine20", 48, 48, 0, 0, [](image& img, int) {
        pen{&img}.round_rect(0, 0, 48, 48, 14, rgb(255, 255, 255));
    }, 1, {16, 16, 16, 16}));
    out.push_back(make_sprite("spr_ui_dot", 8, 8, 0, 0, [](image& img, int) { img.clear(rgb(255, 255, 255)); }));
    // Dotted border: every other pixel along a one-pixel edge.
    out.push_back(make_sprite("spr_ui_dot_border", 16, 16, 0, 0, [](image& img, int) {
        for (int k = 0; k < 16; k += 2) {
            img.set(k, 0, rgb(255, 255, 255));
            img.set(k, 15, rgb(255, 255, 255));
            img.set(0, k, rgb(255, 255, 255));
            img.set(15, k, rgb(255, 255, 255));
        }
    }, 1, {2, 2, 2, 2}));
}

}  // namespace assets::detail
