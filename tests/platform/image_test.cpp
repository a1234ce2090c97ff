// The CPU canvas: coverage must be exact where the geometry is simple (art is painted at
// pixel sizes where half a pixel shows), blending must be straight-alpha "over", and PNGs
// must come out as files other tools open.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include <cstdlib>
#include "platform/image.h"

namespace {

std::string screens() {
    const char* d = std::getenv("SEVENLINE_SCREENS_DIR");
    return d ? d : ".";
}

double alpha_sum(const plat::image& img) {
    double s = 0;
    for (const auto& p : img.pixels()) s += p.a / 255.0;
    return s;
}

TEST(image, rect_coverage_is_exact_area) {
    plat::image img(10, 10);
    img.fill_rect(1, 1, 5, 4, {255, 0, 0, 255});
    EXPECT_EQ(img.at(1, 1), (plat::rgba{255, 0, 0, 255}));
    EXPECT_EQ(img.at(4, 3).a, 255);
    EXPECT_EQ(img.at(5, 3).a, 0);
    EXPECT_EQ(img.at(0, 0).a, 0);
    EXPECT_NEAR(alpha_sum(img), 12.0, 1e-9);

    plat::image half(4, 4);
    half.fill_rect(0.5, 0, 2, 1, {0, 0, 255, 255});
    EXPECT_NEAR(half.at(0, 0).a, 128, 1);
    EXPECT_EQ(half.at(1, 0).a, 255);
}

TEST(image, shape_areas_match_geometry) {
    struct shape_case {
        const char* name;
        void (*paint)(plat::image&);
        double area;
    };
    const double pi = std::numbers::pi;
    const shape_case cases[] = {
        {"circle", [](plat::image& i) { i.fill_circle(32, 32, 20, {255, 255, 255, 255}); }, pi * 400},
        {"ellipse", [](plat::image& i) { i.fill_ellipse(32, 32, 25, 10, {255, 255, 255, 255}); }, pi * 250},
        {"round rect", [](plat::image& i) { i.fill_round_rect(4, 4, 54, 44, 8, {255, 255, 255, 255}); },
         50.0 * 40 - (4 - pi) * 64},
        {"triangle", [](plat::image& i) { i.fill_polygon({{2, 2}, {60, 2}, {2, 40}}, {255, 255, 255, 255}); },
         58.0 * 38 / 2},
        {"line", [](plat::image& i) { i.stroke_line(10, 30, 50, 30, 4, {255, 255, 255, 255}); },
         40.0 * 4 + pi * 4},
        {"ring", [](plat::image& i) { i.stroke_circle(32, 32, 20, 2, {255, 255, 255, 255}); }, 2 * pi * 20 * 2},
    };
    for (const auto& c : cases) {
        plat::image img(64, 64);
        c.paint(img);
        EXPECT_NEAR(alpha_sum(img), c.area, c.area * 0.02 + 1.0) << c.name;
    }
}

TEST(image, polygon_winding_fills_self_overlap_once) {
    // A star drawn as one self-crossing outline: non-zero winding fills the centre too.
    plat::image img(64, 64);
    std::vector<std::pair<double, double>> star;
    for (int k = 0; k < 5; ++k) {
        const double a = -std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
        star.emplace_back(32 + 28 * std::cos(a), 32 + 28 * std::sin(a));
    }
    img.fill_polygon(star, {255, 255, 0, 255});
    EXPECT_EQ(img.at(32, 32).a, 255);
    EXPECT_EQ(img.at(1, 1).a, 0);
}

TEST(image, blend_is_straight_alpha_over) {
    plat::image img(2, 1, {0, 0, 255, 255});
    img.blend(0, 0, {255, 0, 0, 128});
    const plat::rgba p = img.at(0, 0);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.b, 127, 1);
    EXPECT_EQ(p.a, 255);

    // Over a transparent pixel the colour stays whole and only alpha is partial.
    img.set(1, 0, {});
    img.blend(1, 0, {10, 20, 30, 200}, 0.5);
    EXPECT_EQ(img.at(1, 0), (plat::rgba{10, 20, 30, 100}));

    // Half over half: alpha 0.75, colour weighted 2:1 towards the top.
    plat::image h(1, 1, {0, 0, 0, 128});
    h.blend(0, 0, {255, 255, 255, 128});
    EXPECT_NEAR(h.at(0, 0).a, 191, 1);
    EXPECT_NEAR(h.at(0, 0).r, 170, 2);
}

TEST(image, outside_is_ignored_and_transparent) {
    plat::image img(4, 4);
    img.set(-1, 0, {1, 2, 3, 4});
    img.blend(4, 4, {1, 2, 3, 255});
    img.fill_circle(-100, -100, 5, {255, 255, 255, 255});
    img.fill_rect(10, 10, 2, 2, {255, 255, 255, 255});  // swapped corners, partly outside
    EXPECT_EQ(img.at(-1, 0), plat::rgba{});
    EXPECT_EQ(img.at(3, 3).a, 255);
    img.fill_polygon({{0, 0}, {NAN, 1}, {2, 2}}, {255, 255, 255, 255});
    EXPECT_EQ(img.at(0, 0).a, 0);
}

TEST(image, gradient_and_draw_image) {
    plat::image img(4, 10);
    img.fill_gradient_v(0, 0, 4, 10, {0, 0, 0, 255}, {200, 100, 0, 255});
    EXPECT_LT(img.at(0, 0).r, 20);
    EXPECT_GT(img.at(0, 9).r, 180);
    EXPECT_LT(img.at(0, 4).r, img.at(0, 5).r);

    plat::image stamp(2, 2, {9, 9, 9, 255});
    img.draw_image(stamp, 3, 9);
    EXPECT_EQ(img.at(3, 9), (plat::rgba{9, 9, 9, 255}));
}

TEST(image, png_file_is_written_and_failures_answer_false) {
    plat::image img(96, 64, {30, 34, 48, 255});
    img.fill_gradient_v(0, 0, 96, 20, {80, 120, 200, 255}, {30, 34, 48, 255});
    img.fill_round_rect(6, 24, 50, 58, 8, {230, 200, 90, 255});
    img.fill_circle(72, 40, 16, {200, 60, 60, 200});
    img.stroke_line(4, 60, 92, 30, 3, {255, 255, 255, 255});
    img.fill_polygon({{60, 4}, {90, 10}, {70, 22}}, {120, 230, 120, 255});
    img.stroke_circle(72, 40, 20, 1.5, {255, 255, 255, 160});
    const std::string path = screens() + "/image_canvas.png";
    ASSERT_TRUE(img.save_png(path));
    std::ifstream in(path, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), 24);
    EXPECT_EQ(head.substr(1, 3), "PNG");
    EXPECT_EQ(uint8_t(head[19]), 96);  // width, big-endian in IHDR
    EXPECT_EQ(uint8_t(head[23]), 64);

    EXPECT_FALSE(plat::image().save_png(screens() + "/empty.png"));
    EXPECT_FALSE(img.save_png("/nonexistent-dir/x.png"));
}

}  // namespace
