// Big pictures: the mascot and its faces, its card backs, the room backgrounds, the title
// logo in both scripts and the title character.

#include <algorithm>
#include <cmath>

#include "assets/art_catalog.h"

namespace assets {

using namespace paint;

namespace {
const rgba ink = rgb(52, 38, 56);
const rgba white = rgb(255, 255, 255);
}  // namespace

// Works in two stages: the body goes on a layer of its own, where it is shaded and outlined as one
// shape, then the face goes straight onto the target. The layer shares the target's size, offset
// and scale, so both stages line up.
void paint_mascot(const pen& p, mascot_mood mood) {
    const bool frozen = mood == mascot_mood::freeze;
    const rgba fur = frozen ? rgb(170, 215, 250) : rgb(255, 184, 110);
    const rgba cream = frozen ? rgb(225, 245, 255) : rgb(255, 240, 210);
    const double sc = p.s;
    image body(p.img->width(), p.img->height());
    const pen b{&body, p.ox, p.oy, sc};
    // Leafy ears, round body, cream face patch, tiny feet.
    b.poly({{52, 70}, {22, 12}, {84, 46}}, fur);
    b.poly({{148, 70}, {178, 12}, {116, 46}}, fur);
    b.ellipse(70, 180, 20, 11, darker(fur, 0.15));
    b.ellipse(130, 180, 20, 11, darker(fur, 0.15));
    b.ellipse(100, 112, 80, 72, fur);
    b.ellipse(100, 124, 58, 50, cream);
    b.poly({{34, 36}, {30, 22}, {56, 46}}, alpha(rgb(255, 140, 160), 0.8));
    b.poly({{166, 36}, {170, 22}, {144, 46}}, alpha(rgb(255, 140, 160), 0.8));
    // shade and outline take pixels, so local values go through X, Y and the pen's scale: the line
    // is 4.8 pixels at the faces' 1.2 and 12 at the title's 3.0.
    shade(body, p.X(70), p.Y(70), 170 * sc, 0.3, 0.3);
    outline(body, 4 * sc, rgb(90, 50, 40));
    p.img->draw_image(body, 0, 0);

    const double ey = 104, lx = 72, rx = 128;
    // look shifts the iris and its highlight sideways, positive to the right; the white stays put.
    // With r = 13 the iris has radius 8.06 and the highlight 3.12.
    auto open_eye = [&](double x, double r, double look) {
        p.circle_o(x, ey, r, white, 3, ink);
        p.circle(x + look, ey + 2, r * 0.62, rgb(70, 50, 80));
        p.circle(x + look - r * 0.25, ey - r * 0.2, r * 0.24, white);
    };
    // A closed eye. With y pointing down, 200 to 340 degrees is the upper part of the ellipse, and
    // moving its centre 6 lower keeps the arch near eye level.
    auto arc_eye = [&](double x, bool up) {
        p.polyline(arc_points(x, ey + (up ? 6 : -6), 12, 10, up ? 200 : 20, up ? 340 : 160, 12), 5, ink);
    };
    const double my = 140;
    switch (mood) {
        case mascot_mood::normal:
            open_eye(lx, 13, 0), open_eye(rx, 13, 0);
            p.polyline(arc_points(100, my - 8, 12, 9, 30, 150, 10), 4, ink);
            break;
        case mascot_mood::smile:
            arc_eye(lx, true), arc_eye(rx, true);
            p.poly_o(arc_points(100, my - 6, 16, 13, 0, 180, 12), rgb(230, 90, 100), 3, ink);
            break;
        case mascot_mood::smile_high:
            arc_eye(lx, true), arc_eye(rx, true);
            p.poly_o(arc_points(100, my - 8, 22, 20, 0, 180, 14), rgb(230, 90, 100), 3, ink);
            p.ellipse(100, my + 6, 10, 5, rgb(255, 150, 160));
            for (int s : {-1, 1}) p.poly(star_points(100 + s * 70, 60, 10, 4, 4, 0), rgb(255, 230, 120));
            break;
        case mascot_mood::doya:  // smug: half-closed eyes, one-sided grin
            for (double x : {lx, rx}) {
                p.circle_o(x, ey, 12, white, 3, ink);
                p.circle(x + 3, ey + 4, 7, rgb(70, 50, 80));
                // The lid is a fur-coloured block over the top of the finished eye, edged by a
                // line, so it must come after both circles.
                p.rect(x - 16, ey - 16, x + 16, ey - 1, fur);
                p.line(x - 15, ey - 1, x + 15, ey - 1, 4, ink);
            }
            p.polyline({{84, my - 4}, {104, my + 2}, {118, my - 10}}, 4, ink);
            break;
        case mascot_mood::confuse:
            open_eye(lx, 14, -3), open_eye(rx, 9, 3);
            p.polyline({{84, my}, {92, my - 6}, {100, my}, {108, my - 6}, {116, my}}, 4, ink);
            p.polyline(arc_points(160, 40, 12, 12, 180, 400, 10), 5, rgb(90, 150, 230));
            p.line(166, 54, 166, 62, 5, rgb(90, 150, 230));
            p.circle(166, 72, 3, rgb(90, 150, 230));
            break;
        case mascot_mood::sad:
            open_eye(lx, 12, 0), open_eye(rx, 12, 0);
            // The slant of the brows carries the mood: here the inner ends are higher (78 against
            // 84), while in the angry face they are lower (92 against 80).
            p.line(56, 84, 84, 78, 4, ink);
            p.line(144, 84, 116, 78, 4, ink);
            p.polyline(arc_points(100, my + 8, 12, 8, 200, 340, 10), 4, ink);
            p.ellipse(lx - 4, ey + 24, 5, 9, rgb(120, 190, 255));
            break;
        case mascot_mood::angry:
            open_eye(lx, 11, 2), open_eye(rx, 11, -2);
            p.line(54, 80, 86, 92, 6, ink);
            p.line(146, 80, 114, 92, 6, ink);
            p.poly_o({{86, my + 4}, {114, my + 4}, {108, my - 6}, {92, my - 6}}, rgb(200, 60, 70), 3, ink);
            p.poly(star_points(158, 46, 14, 6, 4, 45), rgb(240, 60, 70));
            break;
        case mascot_mood::freeze:
            p.line(lx - 12, ey, lx + 12, ey, 5, ink);
            p.line(rx - 12, ey, rx + 12, ey, 5, ink);
            p.polyline({{86, my}, {93, my - 5}, {100, my}, {107, my - 5}, {114, my}}, 4, ink);
            for (auto [x, y] : points{{40, 150}, {160, 140}, {100, 46}})
                p.poly_o(regular_points(x, y, 12, 4, 10), alpha(rgb(230, 250, 255), 0.9), 2, rgb(80, 150, 210));
            break;
    }
    if (!frozen)
        for (int s : {-1, 1}) p.ellipse(100 + s * 52, 130, 11, 6, rgb(255, 120, 130, 120));
}

namespace {

// Card backs for the reward tiles: the mascot on a star field, or a wrapped pack of cards.
void card_back(image& img, bool pack) {
    const pen p{&img};
    p.round_rect(0, 0, 250, 350, 20, rgb(70, 60, 110));
    img.fill_gradient_v(8, 8, 242, 342, rgb(130, 110, 220), rgb(70, 60, 160));
    // Wrapping a large stride scatters the stars without a random source, so the picture is the
    // same on each paint: k = 3 gives x = 20 + 9 = 29 and y = 20 + 83 = 103.
    for (int k = 0; k < 18; ++k) {
        const double x = 20 + std::fmod(k * 73.0, 210), y = 20 + std::fmod(k * 131.0, 310);
        p.poly(star_points(x, y, 6, 2, 4, 0), alpha(white, 0.5));
    }
    p.ring(125, 175, 92, 4, alpha(rgb(255, 220, 120), 0.9));
    if (pack) {
        // Three fanned cards, painted right to left so the left one ends on top. k = 2 is shifted
        // 26 right and turned 12 degrees, k = 1 stands straight, k = 0 mirrors k = 2; each turns
        // about its own centre.
        for (int k = 2; k >= 0; --k) {
            const double dx = (k - 1) * 26.0, rot = (k - 1) * 12.0;
            points c = rotate_points({{90 + dx, 110}, {160 + dx, 110}, {160 + dx, 230}, {90 + dx, 230}}, 125 + dx, 170, rot);
            p.poly_o(c, k == 1 ? rgb(255, 245, 225) : rgb(240, 225, 200), 3, ink);
        }
        p.round_rect_o(78, 196, 172, 236, 8, rgb(235, 90, 100), 3, ink);
        p.poly(star_points(125, 216, 14, 6, 5), rgb(255, 220, 90));
    } else {
        // At 0.8 the mascot's space covers 160 units, so the offset (45, 95) puts its centre at
        // (125, 175), the middle of the ring.
        paint_mascot(p.sub(45, 95, 0.8), mascot_mood::smile);
    }
    img.fill_rect(18, 300, 232, 304, alpha(rgb(255, 220, 120), 0.8));
    img.fill_rect(18, 46, 232, 50, alpha(rgb(255, 220, 120), 0.8));
}

// A bright room background: a soft gradient, floating shapes and a vignette kept light so
// lines, cards and brown texts stay readable on it.
void background(image& img, rgba top, rgba bottom, bool hills) {
    img.fill_gradient_v(0, 0, 1920, 1080, top, bottom);
    const pen p{&img};
    const rgba soft = alpha(white, 0.16);
    // Wrapped strides again, with k mod 3 choosing circle, diamond or star. For k = 5: x = 1945 -
    // 1920 = 25, y = 1295 - 1080 = 215 and r = 30 + 5 = 35, drawn as a star.
    for (int k = 0; k < 28; ++k) {
        const double x = std::fmod(k * 389.0, 1920), y = std::fmod(k * 251.0 + 40, 1080);
        const double r = 30 + std::fmod(k * 37.0, 90);
        if (k % 3 == 0) p.circle(x, y, r, soft);
        else if (k % 3 == 1) p.poly(rotate_points(regular_points(x, y, r, 4), x, y, k * 11.0), soft);
        else p.poly(star_points(x, y, r * 0.5, r * 0.2, 4, 0), alpha(white, 0.22));
    }
    if (hills) {
        // The ellipses' centres lie below the picture's bottom edge at 1080, so just their tops
        // show, the highest at 850. Each later one overlaps those before it.
        p.ellipse(400, 1180, 900, 330, rgb(140, 205, 130));
        p.ellipse(1500, 1220, 1000, 360, rgb(110, 185, 120));
        p.ellipse(1000, 1260, 1300, 320, rgb(95, 170, 110));
        // The puffs overlap, so they are painted opaque on a layer and faded together; translucent
        // puffs drawn one by one would show brighter where they overlap.
        image clouds(img.width(), 400);
        const pen cp{&clouds};
        for (int k = 0; k < 5; ++k) {
            const double x = 200 + k * 380, y = 120 + (k % 2) * 90;
            for (int j = 0; j < 4; ++j) cp.circle(x + j * 40, y + (j % 2) * 10, 46 - j * 4, white);
            cp.round_rect(x - 30, y + 10, x + 160, y + 44, 17, white);
        }
        fade(clouds, 0.85);
        img.draw_image(clouds, 0, 0);
    }
    // Edge darkening, light.
    img.fill_gradient_v(0, 0, 1920, 60, alpha(rgb(0, 0, 0), 0.08), alpha(rgb(0, 0, 0), 0));
    img.fill_gradient_v(0, 1020, 1920, 1080, alpha(rgb(0, 0, 0), 0), alpha(rgb(0, 0, 0), 0.08));
}

// ---- the title logo --------------------------------------------------------------------------

// Hangul strokes of the game's Korean title in a cell 0..1 per syllable.
std::vector<points> hangul_title() {
    // Each entry is one stroke, a polyline. x grows by 1 per syllable, so 2.7 lies in the third.
    // The circle of the last syllable is not listed, since logo() draws it as a ring.
    return {
        // 세
        {{0.3, 0.12}, {0.08, 0.82}}, {{0.24, 0.38}, {0.44, 0.82}},
        {{0.52, 0.5}, {0.64, 0.5}}, {{0.64, 0.1}, {0.64, 0.9}}, {{0.84, 0.06}, {0.84, 0.94}},
        // 븐
        {{1.22, 0.04}, {1.22, 0.32}, {1.58, 0.32}, {1.58, 0.04}}, {{1.22, 0.18}, {1.58, 0.18}},
        {{1.06, 0.52}, {1.74, 0.52}},
        {{1.24, 0.68}, {1.24, 0.92}, {1.66, 0.92}},
        // 라
        {{2.06, 0.14}, {2.46, 0.14}, {2.46, 0.46}, {2.06, 0.46}, {2.06, 0.82}, {2.5, 0.82}},
        {{2.7, 0.06}, {2.7, 0.94}}, {{2.7, 0.46}, {2.86, 0.46}},
        // 인
        {{3.66, 0.06}, {3.66, 0.7}},
        {{3.48, 0.78}, {3.48, 0.94}, {3.86, 0.94}},
    };
}

// Lettering is painted white on its own layer, recoloured, rimmed, then copied for the shadow. The
// order matters: recolouring after the rim would repaint it, and a shadow taken earlier would lack
// the rim's width.
void logo(image& img, bool korean) {
    const double w = img.width(), h = img.height();
    image text(img.width(), img.height());
    const pen t{&text};
    const rgba fill = rgb(255, 255, 255);
    if (korean) {
        const double cell = 150, x0 = (w - cell * 3.9) / 2, y0 = 50;
        for (const auto& s : hangul_title()) {
            points q;
            for (auto [x, y] : s) q.emplace_back(x0 + x * cell, y0 + y * cell);
            t.polyline(q, 24, fill);
            for (auto [x, y] : q) t.circle(x, y, 12, fill);
        }
        // The round ㅇ.
        t.ring(x0 + 3.3 * cell, y0 + 0.38 * cell, 0.24 * cell, 24, fill);
    } else {
        // The word fills the picture but leaves room on each side for half a stroke, the rim
        // and the shadow's offset, or the rim of the S and the last E would be cut off.
        const double stroke_per_height = 0.2, rim = 8, shadow_dx = 6;
        // Solves for the height at which the lettering plus one stroke fills what the margins
        // leave: 800 - 2 * 18 = 764. This counts on letters_width growing in proportion to height.
        // The result is capped at 130 and centred in the band from y = 60 to 190.
        const double fit = (w - 2 * (rim + shadow_dx + 4)) / (letters_width("SEVENLINE", 1) + stroke_per_height);
        const double hgt = std::min(130.0, fit), tw = letters_width("SEVENLINE", hgt);
        letters(t, "SEVENLINE", (w - tw) / 2, 60 + (130 - hgt) / 2, hgt, hgt * stroke_per_height, fill);
    }
    // Gold-to-orange fill down the letters, then a dark rim and a drop shadow.
    auto& px = text.pixels();
    for (int y = 0; y < text.height(); ++y) {
        const rgba c = mix(rgb(255, 240, 130), rgb(255, 140, 60), y / h);
        for (int x = 0; x < text.width(); ++x) {
            rgba& d = px[size_t(y) * text.width() + x];
            // Pixels with no coverage stay empty, and the others keep their alpha, so soft edges
            // survive the recolouring.
            if (d.a) d = rgba{c.r, c.g, c.b, d.a};
        }
    }
    // This 8 and the shadow's 6 below are the rim and shadow_dx used for fitting the English word;
    // change them together.
    outline(text, 8, rgb(110, 50, 60));
    image shadow = text;
    for (auto& c : shadow.pixels()) c = rgba{40, 20, 40, uint8_t(c.a * 0.5)};
    img.draw_image(shadow, 6, 10);
    img.draw_image(text, 0, 0);
    // A ribbon under the title with seven stars, one per line of the name.
    const pen p{&img};
    p.round_rect_o(w * 0.2, h - 70, w * 0.8, h - 26, 20, rgb(90, 170, 240), 5, rgb(40, 70, 120));
    // Seven stars have six gaps: at w = 800 they run from 224 to 576 in steps of about 58.7.
    for (int k = 0; k < 7; ++k) p.poly(star_points(w * 0.28 + k * w * 0.44 / 6, h - 48, 12, 5, 5), rgb(255, 230, 110));
}

// The title character: the mascot standing on a little book stack, waving.
void title_npc(image& img) {
    const double wave_x = 584, wave_y = 196;
    const pen p{&img};
    image books(img.width(), img.height());
    const pen b{&books};
    const rgba covers[] = {rgb(230, 90, 100), rgb(90, 150, 230), rgb(250, 190, 70), rgb(110, 190, 120)};
    // Stacked from the bottom up, 60 pixels per book, so the tops lie at 800, 740, 680 and 620.
    // Odd books shift 30 right, and each book is 30 shorter than the one below.
    for (int k = 0; k < 4; ++k) {
        const double y = 860 - (k + 1) * 60, x = 80 + (k % 2) * 30;
        b.round_rect(x, y, x + 480 - k * 30, y + 56, 8, covers[k]);
        b.rect(x + 10, y + 10, x + 470 - k * 30, y + 20, rgb(250, 245, 230));
    }
    shade(books, 150, 600, 700, 0.2, 0.3);
    outline(books, 5, ink);
    img.draw_image(books, 0, 0);
    // A waving arm behind the body, and a sparkle above it.
    image arm(img.width(), img.height());
    // The arm turns 30 degrees about the middle of its lower end, (550, 300), close to the body's
    // edge. The mascot has to be painted after it to cover the joint.
    pen{&arm}.poly(rotate_points({{520, 300}, {520, 200}, {580, 200}, {580, 300}}, 550, 300, 30), rgb(255, 184, 110));
    pen{&arm}.circle(wave_x, wave_y, 34, rgb(255, 184, 110));
    outline(arm, 10, rgb(90, 50, 40));
    img.draw_image(arm, 0, 0);
    // At 3.0 the feet reach y = 60 + 191 * 3 = 633, a little past the top book's upper edge at
    // 620, so the figure stands on the stack.
    paint_mascot(p.sub(20, 60, 3.0), mascot_mood::smile_high);
    p.poly(star_points(600, 110, 30, 10, 4, 0), rgb(255, 240, 150));
}

}  // namespace

namespace detail {

void add_scene_sprites(std::vector<fixed_sprite>& out) {
    struct face { const char* name; mascot_mood mood; };
    const face faces[] = {{"spr_orlip_say_normal", mascot_mood::normal}, {"spr_orlip_say_smile", mascot_mood::smile},
                          {"spr_orlip_say_smile_high", mascot_mood::smile_high}, {"spr_orlip_say_doya", mascot_mood::doya},
                          {"spr_orlip_say_confuse", mascot_mood::confuse}, {"spr_orlip_say_sad", mascot_mood::sad},
                          {"spr_orlip_say_angry", mascot_mood::angry}};
    // 240 pixels for 200 units gives the scale of 1.2. The mood is copied into the painter, which
    // outlives the local table.
    for (const face& f : faces)
        out.push_back(make_sprite(f.name, 240, 240, 120, 120, [m = f.mood](image& img, int) {
            paint_mascot(pen{&img, 0, 0, 1.2}, m);
        }));
    out.push_back(make_sprite("spr_card_orlip_0002", 250, 350, 125, 175, [](image& img, int) { card_back(img, false); }));
    out.push_back(make_sprite("spr_card_orlip_0004", 250, 350, 125, 175, [](image& img, int) { card_back(img, true); }));
    out.push_back(make_sprite("spr_bg00", 1920, 1080, 960, 540, [](image& img, int) {
        background(img, rgb(250, 244, 226), rgb(214, 232, 222), false);
    }));
    out.push_back(make_sprite("spr_bg01", 1920, 1080, 960, 540, [](image& img, int) {
        background(img, rgb(150, 210, 250), rgb(230, 245, 255), true);
    }));
    out.push_back(make_sprite("spr_title_logo_kr", 800, 320, 400, 160, [](image& img, int) { logo(img, true); }));
    out.push_back(make_sprite("spr_title_logo_en", 800, 320, 400, 160, [](image& img, int) { logo(img, false); }));
    // The origin is the bottom centre, so the figure is placed by the point it stands on.
    out.push_back(make_sprite("spr_title_npc", 640, 860, 320, 860, [](image& img, int) { title_npc(img); }));
}

}  // namespace detail

}  // namespace assets
