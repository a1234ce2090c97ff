// Icons: card statuses, run resources (large for the HUD, 24 px for text), the dia gem,
// the round icon buttons and the yes / lock markers. Each icon is painted in a 100 x 100
// local space and scaled to its sprite, so the small and large resource icons match.

#include <cmath>

#include "assets/art_catalog.h"

namespace assets::detail {

using namespace paint;

namespace {

const rgba ink = rgb(52, 38, 56);
const rgba white = rgb(255, 255, 255);

using icon_fn = void (*)(const pen&);

// Paints `fn` on a layer in local 0..100 space, lights it and outlines it.
void icon(image& img, icon_fn fn, double outline_w = 6) {
    // Shading and outlining work on a whole layer, so the shape is painted apart from the target
    // and composited last. The scale comes from the width alone, so icons are expected to be
    // square: a 40 px sprite gives 0.4 pixels per unit.
    image layer(img.width(), img.height());
    const double s = img.width() / 100.0;
    fn(pen{&layer, 0, 0, s});
    // shade and outline take pixels, not local units, so their numbers are scaled by hand. The
    // line is kept to at least one pixel: width 7 on a 24 px icon gives 1.68, width 5 on a 96 px
    // one 4.8.
    shade(layer, 30 * s, 25 * s, 110 * s, 0.3, 0.25);
    outline(layer, std::max(1.0, outline_w * s), ink);
    img.draw_image(layer, 0, 0);
}

// ---- statuses -----------------------------------------------------------------------------
void protect(const pen& p) {
    p.poly({{12, 12}, {88, 12}, {88, 52}, {50, 92}, {12, 52}}, rgb(110, 190, 255));
    p.poly({{50, 18}, {82, 18}, {82, 52}, {50, 84}}, rgb(80, 150, 235));
    p.line(30, 30, 30, 52, 5, alpha(white, 0.8));
}
void taunt(const pen& p) {
    p.circle(50, 50, 40, rgb(255, 150, 60));
    p.ring(50, 50, 26, 8, rgb(230, 70, 50));
    p.circle(50, 50, 10, rgb(230, 70, 50));
}
void revive(const pen& p) {
    p.poly(heart_points(50, 54, 86), rgb(255, 110, 140));
    p.rect(44, 30, 56, 70, white);
    p.rect(30, 44, 70, 56, white);
}
// Three stacked streaks, each 24 units lower and 6 further left than the one before. Angles run in
// degrees with y pointing down, so 180 to 330 passes over the top of the arc.
void fast(const pen& p) {
    for (int k = 0; k < 3; ++k) {
        const double y = 26 + k * 24;
        p.polyline(arc_points(58 - k * 6, y + 8, 30, 12, 180, 330, 12), 10, rgb(140, 235, 210));
    }
    p.circle(76, 34, 8, rgb(140, 235, 210));
}
void poison(const pen& p) {
    // The arc runs from -30 to 210 through the bottom, leaving the top open; the single point
    // appended at (50, 6) closes it into a drop's tip.
    points drop = arc_points(50, 60, 32, 30, -30, 210, 20);
    drop.emplace_back(50, 6);
    p.poly(drop, rgb(150, 220, 80));
    p.circle(40, 58, 6, rgb(60, 120, 40));
    p.circle(60, 58, 6, rgb(60, 120, 40));
    p.line(40, 76, 60, 76, 5, rgb(60, 120, 40));
}
void recycle(const pen& p) {
    // Three arcs of 90 degrees, 120 apart, so 30 degrees stay free between them for the
    // arrowheads: -80 to 10, 40 to 130, 160 to 250.
    for (int k = 0; k < 3; ++k) {
        points a = arc_points(50, 52, 34, 34, k * 120.0 - 80, k * 120.0 + 10, 10);
        p.polyline(a, 11, rgb(90, 210, 130));
        const auto [x, y] = a.back();
        // The arrowhead points along the circle's tangent, the end angle plus 90: for k = 0 that
        // is 10 + 90 = 100 degrees. Its back corners lie 2.2 radians, about 126 degrees, to either
        // side.
        const double ang = (k * 120.0 + 10 + 90) * 3.14159265 / 180;
        p.poly({{x + std::cos(ang) * 14, y + std::sin(ang) * 14},
                {x + std::cos(ang + 2.2) * 12, y + std::sin(ang + 2.2) * 12},
                {x + std::cos(ang - 2.2) * 12, y + std::sin(ang - 2.2) * 12}}, rgb(90, 210, 130));
    }
}
void ice(const pen& p) {
    p.poly(regular_points(50, 50, 44, 6, 0), rgb(185, 235, 255));
    // Three full-length lines at 0, 60 and 120 degrees make six spokes; the white dot afterwards
    // covers their crossing.
    for (int k = 0; k < 3; ++k) {
        const double a = k * 60 * 3.14159265 / 180;
        p.line(50 - std::cos(a) * 34, 50 - std::sin(a) * 34, 50 + std::cos(a) * 34, 50 + std::sin(a) * 34, 6, rgb(80, 160, 230));
    }
    p.circle(50, 50, 8, white);
}
void trash(const pen& p) {
    p.poly({{20, 30}, {80, 30}, {72, 92}, {28, 92}}, rgb(160, 170, 185));
    p.round_rect(12, 18, 88, 30, 4, rgb(130, 140, 160));
    p.round_rect(38, 8, 62, 20, 4, rgb(130, 140, 160));
    // The ribs are 14 apart at the top and 13 at the bottom, so the outer two lean inward with the
    // can's tapering sides.
    for (int k = 0; k < 3; ++k) p.line(36 + k * 14, 42, 37 + k * 13, 82, 5, rgb(100, 110, 130));
}

// ---- resources -----------------------------------------------------------------------------
void gold(const pen& p) {
    p.circle(50, 50, 42, rgb(255, 205, 60));
    p.ring(50, 50, 32, 5, rgb(220, 150, 30));
    p.poly(star_points(50, 50, 18, 8, 5), rgb(230, 160, 30));
}
void book_icon(const pen& p) {
    p.round_rect(10, 18, 90, 84, 6, rgb(80, 130, 220));
    p.rect(48, 18, 52, 84, rgb(50, 90, 170));
    p.rect(16, 24, 46, 78, rgb(250, 245, 230));
    p.rect(54, 24, 84, 78, rgb(250, 245, 230));
    for (int k = 0; k < 3; ++k) {
        p.line(22, 36 + k * 12, 40, 36 + k * 12, 3, rgb(160, 150, 140));
        p.line(60, 36 + k * 12, 78, 36 + k * 12, 3, rgb(160, 150, 140));
    }
}
void faith(const pen& p) {
    p.polyline(arc_points(50, 22, 26, 9, 0, 360, 28), 7, rgb(255, 220, 80));
    p.rect(42, 34, 58, 92, rgb(255, 240, 200));
    p.rect(24, 48, 76, 62, rgb(255, 240, 200));
}
void skull_icon(const pen& p) {
    p.circle(50, 44, 36, rgb(245, 240, 225));
    p.round_rect(30, 62, 70, 90, 6, rgb(245, 240, 225));
    p.circle(36, 46, 11, ink);
    p.circle(64, 46, 11, ink);
    p.poly({{50, 60}, {44, 70}, {56, 70}}, ink);
    for (int k = 0; k < 3; ++k) p.line(40 + k * 10, 76, 40 + k * 10, 88, 3, rgb(150, 140, 130));
}
void power(const pen& p) {
    p.poly({{58, 4}, {20, 56}, {46, 56}, {36, 96}, {80, 40}, {54, 40}, {66, 4}}, rgb(255, 190, 50));
}
void heart(const pen& p) {
    p.poly(heart_points(50, 54, 90), rgb(255, 80, 110));
    p.ellipse(32, 38, 8, 11, alpha(white, 0.7));
}
void score(const pen& p) {
    p.poly(star_points(50, 54, 46, 20, 5), rgb(255, 215, 70));
    p.poly(star_points(50, 54, 22, 10, 5), rgb(255, 240, 160));
}
void soul(const pen& p) {
    // As with the poison drop, the arc leaves the top open, here between 200 and -20 degrees. The
    // three tip points run left to right because the arc ends on the left; another order would
    // cross the outline.
    points flame = arc_points(50, 62, 30, 28, -20, 200, 20);
    flame.emplace_back(40, 30);
    flame.emplace_back(54, 6);
    flame.emplace_back(62, 28);
    p.poly(flame, rgb(150, 220, 255));
    p.ellipse(50, 66, 14, 16, rgb(230, 250, 255));
    p.circle(44, 64, 3, ink);
    p.circle(56, 64, 3, ink);
}
void tarvish(const pen& p) {
    // The whole gem first, then a lighter top facet and a darker lower left one; the lower right
    // facet is simply the base colour left uncovered.
    p.poly({{50, 4}, {86, 30}, {76, 82}, {50, 96}, {24, 82}, {14, 30}}, rgb(200, 110, 240));
    p.poly({{50, 4}, {86, 30}, {50, 46}, {14, 30}}, rgb(230, 170, 255));
    p.poly({{50, 46}, {50, 96}, {24, 82}, {14, 30}}, rgb(160, 80, 210));
}

// ---- buttons and markers -------------------------------------------------------------------
void round_base(const pen& p, rgba c) {
    // Radius 46 leaves 4 units to the sprite's edge, which matches the outline width the round
    // buttons pass to icon().
    p.circle(50, 50, 46, c);
}
void option(const pen& p) {
    round_base(p, rgb(255, 250, 240));
    p.poly(star_points(50, 50, 36, 27, 8, 0), rgb(150, 140, 160));
    p.circle(50, 50, 24, rgb(150, 140, 160));
    p.circle(50, 50, 11, rgb(255, 250, 240));
}
void rank(const pen& p) {
    round_base(p, rgb(255, 250, 240));
    p.poly({{26, 22}, {74, 22}, {70, 50}, {50, 62}, {30, 50}}, rgb(255, 200, 60));
    p.rect(45, 60, 55, 72, rgb(230, 160, 40));
    p.round_rect(32, 72, 68, 82, 3, rgb(200, 130, 40));
    p.polyline(arc_points(26, 34, 10, 10, 90, 270, 10), 5, rgb(255, 200, 60));
    p.polyline(arc_points(74, 34, 10, 10, -90, 90, 10), 5, rgb(255, 200, 60));
}
void hint(const pen& p) {
    round_base(p, rgb(255, 250, 240));
    letters(p, "?", 36, 20, 60, 11, rgb(90, 150, 230));
}
void community(const pen& p) {
    round_base(p, rgb(255, 250, 240));
    p.round_rect(20, 26, 80, 66, 14, rgb(120, 200, 140));
    p.poly({{32, 62}, {30, 82}, {50, 64}}, rgb(120, 200, 140));
    for (int k = 0; k < 3; ++k) p.circle(36 + k * 14, 46, 5, rgb(255, 255, 255));
}
// Draws n overlapping triangles, each 28 units wide, in a colour chosen by n. For n = 2, w is 32
// and they start at 30 and 46; for n = 3, w is 36 and they start at 24, 36 and 48.
void play_n(const pen& p, int n) {
    round_base(p, rgb(255, 250, 240));
    const rgba c = n == 1 ? rgb(110, 200, 120) : (n == 2 ? rgb(250, 170, 60) : rgb(240, 90, 90));
    const double w = 24.0 + 4 * n;
    for (int k = 0; k < n; ++k) {
        const double x = 50 - w / 2 + k * (w / n) - (n - 1) * 4;
        p.poly({{x, 28}, {x + 28, 50}, {x, 72}}, c);
    }
}
void next_icon(const pen& p) {
    p.poly({{10, 36}, {54, 36}, {54, 16}, {92, 50}, {54, 84}, {54, 64}, {10, 64}}, rgb(120, 210, 130));
}
void back_icon(const pen& p) {
    round_base(p, rgb(255, 250, 240));
    p.poly({{18, 50}, {48, 22}, {48, 40}, {80, 40}, {80, 60}, {48, 60}, {48, 78}}, rgb(102, 82, 88));
}
void arrow(const pen& p) {
    p.poly({{4, 34}, {58, 34}, {58, 12}, {96, 50}, {58, 88}, {58, 66}, {4, 66}}, rgb(255, 210, 80));
}
void success(const pen& p) {
    p.circle(50, 50, 44, rgb(90, 205, 120));
    p.polyline({{27, 52}, {43, 68}, {74, 33}}, 12, white);
}
// The shackle's half circle ends at y = 42 and two short bars carry it down to 50. The body starts
// at 46 and is painted after them, so it hides their ends.
void lock(const pen& p) {
    p.polyline(arc_points(50, 42, 20, 22, 180, 360, 16), 10, rgb(170, 175, 190));
    p.line(30, 42, 30, 50, 10, rgb(170, 175, 190));
    p.line(70, 42, 70, 50, 10, rgb(170, 175, 190));
    p.round_rect(18, 46, 82, 92, 10, rgb(255, 200, 70));
    p.circle(50, 64, 7, ink);
    p.rect(47, 66, 53, 80, ink);
}
void alert_back(const pen& p) {
    p.circle(50, 50, 46, rgb(235, 80, 110));
    p.ellipse(38, 32, 16, 10, alpha(white, 0.45));
}
// The mascot's space is 200 units wide, so half scale fits it into the icons' 100.
void freeze(const pen& p) {
    paint_mascot(p.sub(0, 0, 0.5), mascot_mood::freeze);
}
// The dia gem, white and grey so the game can tint it.
void mana(image& img) {
    // Painted straight onto the sprite without icon(), so it gets no ink line and no shading: the
    // dark outer shape, seen past the smaller white one, serves as the rim.
    const pen p{&img};
    p.poly({{50, 4}, {92, 38}, {50, 96}, {8, 38}}, rgb(70, 70, 80));
    p.poly({{50, 10}, {85, 38}, {50, 88}, {15, 38}}, rgb(255, 255, 255));
    p.poly({{50, 10}, {85, 38}, {50, 44}, {15, 38}}, rgb(235, 235, 240));
    p.poly({{50, 44}, {85, 38}, {50, 88}}, rgb(190, 190, 200));
    p.poly({{30, 28}, {44, 20}, {40, 34}}, rgb(255, 255, 255));
}

}  // namespace

void add_icon_sprites(std::vector<fixed_sprite>& out) {
    struct entry { const char* name; icon_fn fn; };
    const entry statuses[] = {{"spr_icon_protect", protect}, {"spr_icon_taunt", taunt}, {"spr_icon_revive", revive},
                              {"spr_icon_fast", fast},       {"spr_icon_poison", poison}, {"spr_icon_recycle", recycle},
                              {"spr_icon_ice", ice},         {"spr_icon_trash", trash}};
    // Painting happens after this function has returned, so each painter copies the function
    // pointer instead of holding a reference to the local table entry.
    for (const entry& e : statuses)
        out.push_back(make_sprite(e.name, 40, 40, 20, 20, [fn = e.fn](image& img, int) { icon(img, fn); }));

    const entry resources[] = {{"gold", gold}, {"book", book_icon}, {"faith", faith}, {"skull", skull_icon},
                               {"power", power}, {"heart", heart}, {"score", score}, {"soul", soul},
                               {"tarvish", tarvish}};
    // Each resource yields two sprites from one painter, for example spr_resource_gold and
    // spr_resource_gold24. The small one asks for a wider line, 7 units instead of 5, since 5
    // would leave just 1.2 pixels at that size.
    for (const entry& e : resources) {
        out.push_back(make_sprite(std::string("spr_resource_") + e.name, 96, 96, 48, 48,
                                  [fn = e.fn](image& img, int) { icon(img, fn, 5); }));
        // Inline in text: placed by its top-left corner like a glyph.
        out.push_back(make_sprite(std::string("spr_resource_") + e.name + "24", 24, 24, 0, 0,
                                  [fn = e.fn](image& img, int) { icon(img, fn, 7); }));
    }

    const entry buttons[] = {{"spr_but_option", option}, {"spr_but_rank", rank}, {"spr_but_hint", hint},
                             {"spr_but_community", community}, {"spr_ui_back00", back_icon}};
    for (const entry& e : buttons)
        out.push_back(make_sprite(e.name, 80, 80, 40, 40, [fn = e.fn](image& img, int) { icon(img, fn, 4); }));
    const char* plays[] = {"spr_but_play", "spr_but_play2", "spr_but_play3"};
    // play_n takes a count and so does not fit icon_fn; the painter repeats icon()'s steps itself,
    // at 0.96 for 96 pixels. n is copied into it, since the loop variable is gone by the time it
    // paints.
    for (int n = 1; n <= 3; ++n)
        out.push_back(make_sprite(plays[n - 1], 96, 96, 48, 48, [n](image& img, int) {
            image layer(96, 96);
            play_n(pen{&layer, 0, 0, 0.96}, n);
            shade(layer, 30, 25, 110, 0.3, 0.25);
            outline(layer, 4, ink);
            img.draw_image(layer, 0, 0);
        }));
    out.push_back(make_sprite("spr_icon_next", 64, 64, 32, 32, [](image& img, int) { icon(img, next_icon, 5); }));
    out.push_back(make_sprite("spr_icon_alert_back", 32, 32, 16, 16, [](image& img, int) { icon(img, alert_back, 7); }));
    out.push_back(make_sprite("spr_ui_arrow", 128, 128, 64, 64, [](image& img, int) { icon(img, arrow, 4); }));
    out.push_back(make_sprite("spr_success", 160, 160, 80, 80, [](image& img, int) { icon(img, success, 4); }));
    out.push_back(make_sprite("spr_unlock", 128, 128, 64, 64, [](image& img, int) { icon(img, lock, 4); }));
    // paint_mascot shades and outlines its own body, so this skips icon(), which would outline it
    // a second time. At 0.64 times freeze's 0.5 the 200 units come to 64 pixels.
    out.push_back(make_sprite("spr_morlip_freeze", 64, 64, 32, 32, [](image& img, int) {
        image layer(64, 64);
        freeze(pen{&layer, 0, 0, 0.64});
        img.draw_image(layer, 0, 0);
    }));
    out.push_back(make_sprite("spr_mana", 100, 100, 50, 50, [](image& img, int) { mana(img); }));
}

}  // namespace assets::detail
