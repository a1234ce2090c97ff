// Card face pieces: the class backgrounds, the tintable frame, the shimmer texture, the
// defeat cross and the placeholder picture. Backgrounds are painted at the face's own
// 250 x 350 so the face draws them unstretched.

#include <cmath>

#include "assets/art_catalog.h"

namespace assets::detail {

using namespace paint;

namespace {

const rgba ink = rgb(52, 38, 56);

// A card background: a soft vertical gradient with a pattern of the class's motif and a
// lighter window where the art stands.
void card_bg(image& img, rgba top, rgba bottom, int motif) {
    const pen p{&img};
    p.round_rect(0, 0, 250, 350, 18, darker(bottom, 0.25));
    img.fill_gradient_v(6, 6, 244, 344, top, bottom);
    // Motif pattern, faint.
    const rgba m = alpha(lighter(top, 0.6), 0.22);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 6; ++col) {
            const double x = 20 + col * 44 + (row % 2) * 22, y = 22 + row * 46;
            switch (motif) {
                case 1: p.poly(rotate_points({{x - 2, y + 10}, {x - 2, y - 10}, {x, y - 14}, {x + 2, y - 10}, {x + 2, y + 10}}, x, y, 45), m); break;
                case 2: p.ring(x, y, 7, 2, m); break;
                case 3: p.poly(star_points(x, y, 9, 3, 4, 45), m); break;
                case 4: p.poly(heart_points(x, y, 16), m); break;
                case 5: p.poly(regular_points(x, y, 8, 6), m); break;
                case 6: p.poly(regular_points(x, y, 8, 4), m); break;
                default: p.circle(x, y, 3, m); break;
            }
        }
    // The art window: a gentle radial light behind the picture.
    for (int k = 0; k < 6; ++k) p.ellipse(125, 170, 105 - k * 12, 120 - k * 12, alpha(lighter(top, 0.7), 0.07));
    p.rect(6, 280, 244, 344, alpha(darker(bottom, 0.2), 0.35));
}

// The card frame, white so the face can tint it: an outer bevelled band around a clear
// middle. Its 16 outer pixels reach past the face's edge.
void card_frame(image& img) {
    image band(96, 96);
    const pen b{&band};
    b.round_rect(2, 2, 94, 94, 20, rgb(255, 255, 255));
    // Cut the middle out by clearing it.
    for (int y = 27; y < 69; ++y)
        for (int x = 27; x < 69; ++x) band.set(x, y, {});
    img.draw_image(band, 0, 0);
    // Bevel: light outer edge, grey inner edge, both still tintable.
    img.fill_rect(2, 12, 4, 84, rgb(200, 200, 205));
    img.fill_rect(92, 12, 94, 84, rgb(200, 200, 205));
    img.fill_rect(12, 2, 84, 4, rgb(235, 235, 240));
    img.fill_rect(12, 92, 84, 94, rgb(190, 190, 196));
    img.fill_rect(25, 25, 71, 27, rgb(150, 150, 158));
    img.fill_rect(25, 69, 71, 71, rgb(150, 150, 158));
    img.fill_rect(25, 25, 27, 71, rgb(150, 150, 158));
    img.fill_rect(69, 25, 71, 71, rgb(150, 150, 158));
    img.fill_rect(12, 12, 84, 13, rgb(225, 225, 230));
    img.fill_rect(12, 83, 84, 84, rgb(225, 225, 230));
}

void shimmer(image& img) {
    // Diagonal bands whose period (70) divides the height, so the texture wraps seamlessly
    // as it scrolls.
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 250; ++x) {
            const double t = std::fmod(x + y, 70.0) / 70.0;
            const double band = std::exp(-std::pow((t - 0.5) * 6, 2)) + 0.35 * std::exp(-std::pow((t - 0.15) * 14, 2));
            const int v = int(std::lround(std::min(1.0, band) * 255));
            img.set(x, y, rgba{uint8_t(v), uint8_t(v), uint8_t(std::min(255, v + 30)), uint8_t(v)});
        }
}

void cross(image& img) {
    const pen p{&img};
    image x(160, 160);
    const pen q{&x};
    q.line(30, 30, 130, 130, 30, rgb(235, 70, 80));
    q.line(130, 30, 30, 130, 30, rgb(235, 70, 80));
    shade(x, 50, 40, 160, 0.3, 0.3);
    outline(x, 5, rgb(110, 20, 40));
    img.draw_image(x, 0, 0);
    p.line(36, 36, 58, 58, 5, alpha(rgb(255, 255, 255), 0.6));
}

void unknown_picture(image& img) {
    image s(200, 200);
    const pen q{&s};
    q.ellipse(100, 115, 58, 56, rgb(170, 175, 190));
    q.poly({{60, 80}, {72, 34}, {92, 70}}, rgb(170, 175, 190));
    q.poly({{140, 80}, {128, 34}, {108, 70}}, rgb(170, 175, 190));
    shade(s, 74, 80, 140, 0.3, 0.3);
    outline(s, 3, rgb(80, 80, 100));
    img.draw_image(s, 0, 0);
    letters(pen{&img}, "?", 84, 84, 52, 10, rgb(90, 90, 110));
}

}  // namespace

void add_card_sprites(std::vector<fixed_sprite>& out) {
    struct bg { const char* name; rgba top, bottom; int motif; };
    const bg bgs[] = {
        {"spr_card_bg01", rgb(255, 170, 150), rgb(205, 80, 80), 1},    // combat
        {"spr_card_bg02", rgb(165, 215, 255), rgb(70, 125, 205), 2},   // research
        {"spr_card_bg03", rgb(250, 232, 190), rgb(200, 160, 100), 0},  // tools
        {"spr_card_bg04", rgb(255, 205, 225), rgb(230, 120, 160), 4},  // supporter
        {"spr_card_bg05", rgb(175, 240, 205), rgb(50, 160, 130), 5},   // summon
        {"spr_card_bg06", rgb(200, 180, 235), rgb(95, 70, 140), 3},    // death
        {"spr_card_bg07", rgb(120, 120, 200), rgb(40, 40, 100), 6},    // skills
        {"spr_card_bg08", rgb(150, 150, 160), rgb(70, 70, 80), 0},     // not yet found
    };
    for (const bg& b : bgs)
        out.push_back(make_sprite(b.name, 250, 350, 0, 0, [b](image& img, int) {
            card_bg(img, b.top, b.bottom, b.motif);
            if (std::string(b.name) == "spr_card_bg07") {  // skill cards have no frame: a gold rim of their own
                const pen p{&img};
                for (int k = 0; k < 2; ++k) {
                    img.fill_rect(8 + k * 6, 8 + k * 6, 242 - k * 6, 12 + k * 6, rgb(255, 215, 90));
                    img.fill_rect(8 + k * 6, 338 - k * 6, 242 - k * 6, 342 - k * 6, rgb(255, 215, 90));
                    img.fill_rect(8 + k * 6, 8 + k * 6, 12 + k * 6, 342 - k * 6, rgb(255, 215, 90));
                    img.fill_rect(238 - k * 6, 8 + k * 6, 242 - k * 6, 342 - k * 6, rgb(255, 215, 90));
                }
                (void)p;
            }
        }));
    out.push_back(make_sprite("spr_ui_nine23", 96, 96, 0, 0, [](image& img, int) { card_frame(img); }, 1, {32, 32, 32, 32}));
    out.push_back(make_sprite("spr_test2", 250, 350, 0, 0, [](image& img, int) { shimmer(img); }));
    out.push_back(make_sprite("spr_card_delete", 160, 160, 80, 80, [](image& img, int) { cross(img); }));
    out.push_back(make_sprite("spr_card_chara_0000", 200, 200, 100, 100, [](image& img, int) { unknown_picture(img); }));
    (void)ink;
}

}  // namespace assets::detail
