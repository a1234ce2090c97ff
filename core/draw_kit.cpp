/*
 * Draws text, boxes, badges, sprites and the battle portrait through the platform renderer, and
 * registers plain sprites for names that have none. Alignment and font sit in the three variables
 * below and are shared by the text functions, while colour and alpha are read from the renderer at
 * the moment of drawing. Callers therefore set state first and draw second; draw_alert_cnt, which
 * changes state for its own use, puts it back.
 */
#include "core/draw_kit.h"

#include <algorithm>
#include <cmath>

#include "core/global_vars.h"
#include "core/kit_hooks.h"
#include "platform/draw.h"
#include "platform/image.h"

namespace {

plat::halign g_halign = plat::halign::left;
plat::valign g_valign = plat::valign::top;
plat::font_id g_font = plat::NO_FONT;

plat::font_id font_or_base(plat::font_id f) { return f == plat::NO_FONT ? font_base_get() : f; }

}  // namespace

void draw_set_halign(plat::halign h) { g_halign = h; }
void draw_set_valign(plat::valign v) { g_valign = v; }
plat::halign draw_get_halign() { return g_halign; }
plat::valign draw_get_valign() { return g_valign; }
void draw_set_font(plat::font_id f) { g_font = f; }
// NO_FONT is stored as it is and resolved at each read, so a font_base that is set later takes
// effect without another draw_set_font.
plat::font_id draw_get_font() { return font_or_base(g_font); }

plat::font_id font_base_get() {
    if (const auto* vars = vars_get())
        if (vars->font_base != plat::NO_FONT) return vars->font_base;
    return plat::font_get_default();
}

std::string_view label_text_capped(std::string_view text) {
    if (text.size() <= LABEL_TEXT_MAX) return text;
    // If a three-byte letter fills bytes 16383 to 16385, byte 16384 is a continuation byte, so end
    // steps back to 16383 and the letter is dropped whole. The result is a view into the caller's
    // text and must not outlive it.
    size_t end = LABEL_TEXT_MAX;
    // Back to the first byte of a UTF-8 letter, so the cut leaves no half letter behind.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void draw_text_plain(double x, double y, const std::string& text, double scale) {
    plat::rich_text(std::string(label_text_capped(text)), draw_get_font())
        .scale(scale)
        .align(g_halign, g_valign)
        .draw(x, y, plat::draw_get_color(), plat::draw_get_alpha());
}

void draw_rect(double x1, double y1, double x2, double y2, bool isBorder) {
    // An empty or reversed rectangle draws nothing, so obj_fade may pass strips of no size when
    // its hole touches an edge of the room.
    if (x2 <= x1 || y2 <= y1) return;
    const char* spr = isBorder ? "spr_ui_dot_border" : "spr_ui_dot";
    if (plat::sprite_exists(spr)) {
        plat::draw_sprite_stretched_ext(spr, 0, x1, y1, x2 - x1, y2 - y1, plat::draw_get_color(),
                                        plat::draw_get_alpha());
    } else {
        plat::draw_rectangle(x1, y1, x2, y2, isBorder);
    }
}

void draw_rect_round(double x1, double y1, double x2, double y2) {
    if (x2 <= x1 || y2 <= y1) return;
    // Whole pixels, so the slices of the frame meet without a hairline.
    x1 = std::round(x1), y1 = std::round(y1), x2 = std::round(x2), y2 = std::round(y2);
    if (plat::sprite_exists("spr_ui_nine20")) {
        plat::draw_sprite_stretched_ext("spr_ui_nine20", 0, x1, y1, x2 - x1, y2 - y1,
                                        plat::draw_get_color(), plat::draw_get_alpha());
    } else {
        plat::draw_roundrect_ext(x1, y1, x2, y2, 12, false);
    }
}

void draw_text_outline(double x, double y, const std::string& text, plat::color col,
                       plat::color line_color, double line_dist, double scale, plat::font_id font) {
    // A NO_FONT argument means the game font here, not the one chosen with draw_set_font;
    // alignment and alpha still come from the current state.
    plat::rich_text(text, font_or_base(font))
        .scale(scale)
        .align(g_halign, g_valign)
        .outline(line_color, line_dist)
        .draw(x, y, col, plat::draw_get_alpha());
}

void draw_text_outline_color(double x, double y, const std::string& text, plat::color c1,
                             plat::color c2, plat::color c3, plat::color c4, double alpha,
                             plat::color line_color, double line_dist, double scale,
                             plat::font_id font) {
    plat::rich_text t(text, font_or_base(font));
    t.scale(scale).align(g_halign, g_valign).outline(line_color, line_dist);
    if (c1 == c2 && c2 == c3 && c3 == c4) {
        t.draw(x, y, c1, alpha);
    } else {
        t.draw_gradient(x, y, c1, c2, c3, c4, alpha);
    }
}

std::string alert_cnt_text(int count) { return count > 99 ? "99+" : std::to_string(count); }

void draw_sprite_centred(std::string_view spr, int frame, double x, double y, double xs,
                         double ys, plat::color tint, double alpha) {
    if (!plat::sprite_exists(spr)) return;
    // ox and oy run from the sprite's origin to its centre, unscaled. A 32-pixel sprite with its
    // origin at the left edge has ox 16; at x 100 and scale 1.3 the origin goes to 79.2, which
    // puts the centre at 79.2 + 20.8 = 100.
    const double ox = plat::sprite_get_width(spr) / 2.0 - plat::sprite_get_xoffset(spr);
    const double oy = plat::sprite_get_height(spr) / 2.0 - plat::sprite_get_yoffset(spr);
    plat::draw_sprite_ext(spr, frame, x - ox * xs, y - oy * ys, xs, ys, 0, tint, alpha);
}

void draw_alert_cnt(double x, double y, int count) {
    const plat::halign h = g_halign;
    const plat::valign v = g_valign;
    const double a = plat::draw_get_alpha();
    // The outlined text takes its alpha from the renderer, so without this a faded caller would
    // fade the number but not its back. Colour and font are passed as arguments and need no
    // saving.
    plat::draw_set_alpha(1);
    draw_sprite_centred("spr_icon_alert_back", 0, x, y, 1.3, 1.3, plat::c_white, 1);
    g_halign = plat::halign::center;
    g_valign = plat::valign::middle;
    draw_text_outline(x, y - 2, alert_cnt_text(count), plat::c_white,
                      plat::make_color_rgb(140, 42, 71), 3, 1, font_base_get());
    g_halign = h;
    g_valign = v;
    plat::draw_set_alpha(a);
}

void draw_self_box(const plat::instance& inst) {
    const std::string& spr = inst.sprite_index;
    if (spr.empty() || !plat::sprite_exists(spr)) return;
    // Stretching takes a left, top, width and height, which cannot express a turn, and a negative
    // scale would give a negative size.
    if (inst.image_angle != 0 || inst.image_xscale < 0 || inst.image_yscale < 0) {
        plat::draw_sprite_ext(spr, int(inst.image_index), inst.x, inst.y, inst.image_xscale,
                              inst.image_yscale, inst.image_angle, inst.image_blend, inst.image_alpha);
        return;
    }
    const double w = plat::sprite_get_width(spr) * inst.image_xscale;
    const double h = plat::sprite_get_height(spr) * inst.image_yscale;
    const double left = std::round(inst.x - plat::sprite_get_xoffset(spr) * inst.image_xscale);
    const double top = std::round(inst.y - plat::sprite_get_yoffset(spr) * inst.image_yscale);
    plat::draw_sprite_stretched_ext(spr, int(inst.image_index), left, top, std::round(w),
                                    std::round(h), inst.image_blend, inst.image_alpha);
}

// ---- portrait ---------------------------------------------------------------------------------

double ui_chara_silhouette_alpha(double hp, double max_hp) {
    // A max_hp of 0 must not reach the division; an hp above 0 then counts as full. With max_hp
    // 100, hp 0 gives 1, hp 25 gives 0.5 and hp 50 gives -1, so the silhouette sets in faintly
    // just below half and grows solid toward 0.
    const double r = max_hp > 0 ? hp / max_hp : (hp > 0 ? 1 : 0);
    if (hp <= 0) return 1;
    if (r < 0.5) return 1 - 2 * r;
    return -1;
}

void obj_ui_chara::on_draw() {
    if (sprite_index.empty()) return;
    plat::draw_sprite_ext(sprite_index, int(image_index), x, y, image_xscale, image_yscale, 0,
                          plat::c_white, 1);
    const auto gm = game_manager_get();
    if (!gm) return;
    const double sil = ui_chara_silhouette_alpha(gm->hp, gm->max_hp);
    if (sil < 0) return;
    plat::draw_set_solid(true, plat::c_white);
    plat::draw_sprite_ext(sprite_index, int(image_index), x, y, image_xscale, image_yscale, 0,
                          plat::c_white, sil);
    // Solid mode is renderer state and has to end here, or the border below would be drawn with it
    // too.
    plat::draw_set_solid(false);
    if (!sprite_border.empty())
        plat::draw_sprite_ext(sprite_border, 0, x, y, image_xscale, image_yscale, 0, plat::c_white, 1);
}

// ---- default sprites ----------------------------------------------------------------------------

namespace {

void add_if_missing(const std::string& name, int w, int h, plat::nine_slice slice,
                    std::function<void(plat::image&, int)> paint) {
    // A registered sprite wins, so the art has to be in place before the first kit_sprites_ensure,
    // which does its work only once.
    if (plat::sprite_exists(name)) return;
    plat::sprite_def def;
    def.width = w;
    def.height = h;
    def.xorigin = w / 2.0;
    def.yorigin = h / 2.0;
    def.slice = slice;
    def.paint = std::move(paint);
    plat::sprite_add(name, std::move(def));
}

// A rounded frame: a light body with a darker rim, tinted by the widget.
void paint_frame(plat::image& img, double radius, double rim) {
    const double w = img.width(), h = img.height();
    img.fill_round_rect(0, 0, w, h, radius, plat::rgba{150, 150, 150, 255});
    // The body is painted over the full-size rim shape. Taking rim off the radius keeps the band
    // even round the corners: radius 18 and rim 5 leave 13.
    img.fill_round_rect(rim, rim, w - rim, h - rim, std::max(1.0, radius - rim),
                        plat::rgba{255, 255, 255, 255});
}

}  // namespace

void kit_sprites_ensure() {
    static bool done = false;
    if (done) return;
    done = true;
    add_if_missing(SPR_UI_BOX, 24, 24, {8, 8, 8, 8}, [](plat::image& img, int) {
        img.fill_round_rect(0, 0, 24, 24, 6, plat::rgba{255, 255, 255, 255});
    });
    // Stand-ins until the game's art provides these names.
    add_if_missing("spr_ui_dot", 1, 1, {}, [](plat::image& img, int) { img.clear({255, 255, 255, 255}); });
    add_if_missing("spr_ui_dot_border", 8, 8, {2, 2, 2, 2}, [](plat::image& img, int) {
        // i runs along a side and e picks its two outermost pixel rows. Between the corners,
        // pixels 2 and 3 stay unpainted and 4 and 5 are painted, which makes the dots; the 4 by 4
        // middle is left empty.
        for (int i = 0; i < 8; ++i)
            if (i % 4 < 2)
                for (int e : {0, 1, 6, 7}) {
                    img.set(i, e, {255, 255, 255, 255});
                    img.set(e, i, {255, 255, 255, 255});
                }
    });
    // The slices are at least as wide as the corner radius (20 for 18 here, 18 for 14 below), so
    // the round corners keep their shape when the frame is stretched.
    add_if_missing("spr_ui_nine00", 60, 60, {20, 20, 20, 20}, [](plat::image& img, int) { paint_frame(img, 18, 5); });
    add_if_missing("spr_ui_nine01", 60, 60, {18, 18, 18, 18}, [](plat::image& img, int) { paint_frame(img, 14, 4); });
    add_if_missing("spr_ui_nine20", 40, 40, {14, 14, 14, 14}, [](plat::image& img, int) {
        img.fill_round_rect(0, 0, 40, 40, 12, plat::rgba{255, 255, 255, 255});
    });
    add_if_missing("spr_icon_alert_back", 32, 32, {}, [](plat::image& img, int) {
        img.fill_circle(16, 16, 16, plat::rgba{140, 42, 71, 255});
        img.fill_circle(16, 16, 13, plat::rgba{226, 66, 92, 255});
    });
}

void draw_transformed_begin(double x, double y, double pivot_x, double pivot_y, double angle,
                            double xscale, double yscale) {
    // The transform set last acts on a point first: pivot shift, scale, turn, then the move to (x,
    // y). With pivot (10, 0), scale 2, no turn and a place at (100, 50), local (15, 0) is drawn at
    // (110, 50).
    plat::matrix_push();
    plat::matrix_translate(x, y);
    plat::matrix_rotate(angle);
    plat::matrix_scale(xscale, yscale);
    plat::matrix_push();
    plat::matrix_translate(-pivot_x, -pivot_y);
}

void draw_transformed_end() {
    plat::matrix_pop();
    plat::matrix_pop();
}
