#pragma once
// Draw primitives, count badges and the battle portrait.
//
// The primitives draw with the current drawing state: colour and alpha of the renderer
// (plat::draw_set_color / draw_set_alpha) and the text alignment and font kept here, which
// callers set before calling. Outlined text is drawn through the rich-text renderer and leaves
// no outline or fill colour behind, so the next text draws in the current colour.
//
// The frame sprites come from the game's art; a sprite that is not registered falls back to a
// plain shape of the same size so that a screen never loses its boxes.

#include <string>
#include <string_view>

#include "core/ui_kinds.h"
#include "platform/text.h"

// ---- text drawing state ---------------------------------------------------------------------

void draw_set_halign(plat::halign h);
void draw_set_valign(plat::valign v);
plat::halign draw_get_halign();
plat::valign draw_get_valign();
void draw_set_font(plat::font_id f);     // NO_FONT: the game font
plat::font_id draw_get_font();
// The game font (obj_global_vars.font_base, else the renderer's default).
plat::font_id font_base_get();

// What a label or a plain text shows of its text: at most LABEL_TEXT_MAX bytes, cut before a
// letter that would not fit whole. The game's longest text is a few hundred bytes; one of
// millions (a hand-edited file, a server's reply) would take gigabytes to lay out.
constexpr size_t LABEL_TEXT_MAX = 16384;
std::string_view label_text_capped(std::string_view text);

// Text at the current alignment, colour, alpha and font (capped as a label's).
void draw_text_plain(double x, double y, const std::string& text, double scale = 1);

// ---- primitives -----------------------------------------------------------------------------

// From (x1, y1) to (x2, y2): filled, or as a dotted border.
void draw_rect(double x1, double y1, double x2, double y2, bool isBorder);
void draw_rect_round(double x1, double y1, double x2, double y2);
void draw_text_outline(double x, double y, const std::string& text, plat::color col,
                       plat::color line_color, double line_dist, double scale,
                       plat::font_id font = plat::NO_FONT);
// Four corner colours blended across the text (top-left, top-right, bottom-right, bottom-left).
void draw_text_outline_color(double x, double y, const std::string& text, plat::color c1,
                             plat::color c2, plat::color c3, plat::color c4, double alpha,
                             plat::color line_color, double line_dist, double scale,
                             plat::font_id font = plat::NO_FONT);
// Places a local drawing space: local point p is drawn at (x, y) + rotation x scale x
// (p - pivot). Pushes two matrices onto the world-matrix stack; calls nest.
void draw_transformed_begin(double x, double y, double pivot_x, double pivot_y, double angle,
                            double xscale, double yscale);
// Pops what draw_transformed_begin pushed.
void draw_transformed_end();
// The count badge: "99+" above 99.
void draw_alert_cnt(double x, double y, int count);
std::string alert_cnt_text(int count);

// Draws a sprite centred on (x, y) whatever its origin, or nothing when it is unknown.
void draw_sprite_centred(std::string_view spr, int frame, double x, double y, double xs,
                         double ys, plat::color tint, double alpha);

// Draws an instance's sprite over its box: stretched (nine-sliced, corners kept) when it is
// not turned, otherwise scaled and turned.
void draw_self_box(const plat::instance& inst);

// ---- the battle portrait ----------------------------------------------------------------------

class obj_ui_chara : public ui_layered {
public:
    std::string_view object_name() const override { return "obj_ui_chara"; }
    void on_draw() override;
    plat::rect bbox() const override { return {0, 0, -1, -1}; }   // takes no clicks

    std::string sprite_border = "spr_ui_nine01";
};

// The silhouette alpha of the portrait at an IQ ratio; below 0 draws none.
double ui_chara_silhouette_alpha(double hp, double max_hp);

// ---- the kit's own default sprites ----------------------------------------------------------

// The button's 60-pixel frame (the art's) and the 24-pixel box of labels and panels.
constexpr const char* SPR_UI_BUT = "spr_ui_nine01";
constexpr const char* SPR_UI_BOX = "spr_ui_box";
// Registers the kit's default sprites, and plain stand-ins for frame sprites that the game's
// art has not registered, so widgets always have a size and a look. Cheap after the first call.
void kit_sprites_ensure();
