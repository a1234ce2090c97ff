// The CPU canvas: coverage must be exact where the geometry is simple (art is painted at
// pixel sizes where half a pixel shows), blending must be straight-alpha "over", and PNGs
// must come out as files other tools open.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include <cstdlib>
#include <zlib.h>

#include "platform/image.h"

namespace {

// Where the tests leave their PNGs: the directory in SEVENLINE_SCREENS_DIR, or the working
// directory when it is unset. getenv answers null for an unset variable, and a std::string must
// not be built from null, hence the check. A variable that is set but empty passes it and gives
// paths such as "/image_canvas.png".
std::string screens() {
    const char* d = std::getenv("SEVENLINE_SCREENS_DIR");
    return d ? d : ".";
}

// Painted area in pixels: an opaque pixel adds 1, one with alpha 51 adds 0.2. The sum equals a
// shape's area only when the shape is painted in an opaque colour on a transparent canvas, so the
// area tests must keep to that.
double alpha_sum(const plat::image& img) {
    double s = 0;
    for (const auto& p : img.pixels()) s += p.a / 255.0;
    return s;
}

TEST(image, rect_coverage_is_exact_area) {
    plat::image img(10, 10);
    // The arguments are two corners, not a corner and a size: columns 1 to 4 and rows 1 to 3 are
    // filled, 4 x 3 = 12 pixels, and column 5 stays clear.
    img.fill_rect(1, 1, 5, 4, {255, 0, 0, 255});
    EXPECT_EQ(img.at(1, 1), (plat::rgba{255, 0, 0, 255}));
    EXPECT_EQ(img.at(4, 3).a, 255);
    EXPECT_EQ(img.at(5, 3).a, 0);
    EXPECT_EQ(img.at(0, 0).a, 0);
    EXPECT_NEAR(alpha_sum(img), 12.0, 1e-9);

    plat::image half(4, 4);
    // The left edge cuts pixel 0 in half, so its alpha should be 127.5; the tolerance of 1 accepts
    // either rounding.
    half.fill_rect(0.5, 0, 2, 1, {0, 0, 255, 255});
    EXPECT_NEAR(half.at(0, 0).a, 128, 1);
    EXPECT_EQ(half.at(1, 0).a, 255);
}

TEST(image, shape_areas_match_geometry) {
    struct shape_case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*paint)(plat::image&);
        double area;
    };
    const double pi = std::numbers::pi;
    // Expected areas: the round rect is 50 x 40 less what four corners of radius 8 lose, (4 - pi)
    // * 8 * 8. The line is 40 x 4 plus two round caps, which together make a disc of radius 2. The
    // ring is its circumference times its width, so the stroke has to lie evenly on both sides of
    // radius 20.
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
        // The slack is 2% of the area plus one pixel, which leaves room for edge sampling: the
        // triangle of 1102 may be off by about 23, the line of about 172.6 by about 4.5.
        EXPECT_NEAR(alpha_sum(img), c.area, c.area * 0.02 + 1.0) << c.name;
    }
}

TEST(image, polygon_winding_fills_self_overlap_once) {
    // A star drawn as one self-crossing outline: non-zero winding fills the centre too.
    plat::image img(64, 64);
    std::vector<std::pair<double, double>> star;
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees visit every second tip of a pentagon, so the edges cross. The
        // outline goes round the centre twice, which an even-odd rule would count as outside and
        // leave empty.
        const double a = -std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
        star.emplace_back(32 + 28 * std::cos(a), 32 + 28 * std::sin(a));
    }
    img.fill_polygon(star, {255, 255, 0, 255});
    EXPECT_EQ(img.at(32, 32).a, 255);
    EXPECT_EQ(img.at(1, 1).a, 0);
}

TEST(image, blend_is_straight_alpha_over) {
    plat::image img(2, 1, {0, 0, 255, 255});
    // Alpha 128 is about 0.502, so red becomes 255 * 0.502 = 128 and blue keeps the remaining 127.
    // Over an opaque pixel the result must stay opaque.
    img.blend(0, 0, {255, 0, 0, 128});
    const plat::rgba p = img.at(0, 0);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.b, 127, 1);
    EXPECT_EQ(p.a, 255);

    // Over a transparent pixel the colour stays whole and only alpha is partial.
    img.set(1, 0, {});
    // The last argument is a coverage that scales the alpha: 200 * 0.5 = 100.
    img.blend(1, 0, {10, 20, 30, 200}, 0.5);
    EXPECT_EQ(img.at(1, 0), (plat::rgba{10, 20, 30, 100}));

    // Half over half: alpha 0.75, colour weighted 2:1 towards the top.
    plat::image h(1, 1, {0, 0, 0, 128});
    // Worked through: alpha is 128 + 128 * 127 / 255 = 191.75, and red is 255 * 128 / 191.75 =
    // 170. Without the division by the new alpha, red would stay at 128.
    h.blend(0, 0, {255, 255, 255, 128});
    EXPECT_NEAR(h.at(0, 0).a, 191, 1);
    EXPECT_NEAR(h.at(0, 0).r, 170, 2);
}

TEST(image, outside_is_ignored_and_transparent) {
    plat::image img(4, 4);
    img.set(-1, 0, {1, 2, 3, 4});
    img.blend(4, 4, {1, 2, 3, 255});
    img.fill_circle(-100, -100, 5, {255, 255, 255, 255});
    // Once the corners are put in order the rectangle runs from 2 to 10, and the canvas keeps only
    // pixels 2 and 3 of it, which is why (3, 3) turns opaque.
    img.fill_rect(10, 10, 2, 2, {255, 255, 255, 255});  // swapped corners, partly outside
    // Reading off the canvas answers a default pixel, so the write to (-1, 0) must leave no trace
    // there.
    EXPECT_EQ(img.at(-1, 0), plat::rgba{});
    EXPECT_EQ(img.at(3, 3).a, 255);
    // Converting NaN to an integer is undefined in C++, so a corner like this must not become a
    // pixel index. Pixel (0, 0) can show the result because the rectangle above starts at 2.
    img.fill_polygon({{0, 0}, {NAN, 1}, {2, 2}}, {255, 255, 255, 255});
    EXPECT_EQ(img.at(0, 0).a, 0);
}

TEST(image, gradient_and_draw_image) {
    plat::image img(4, 10);
    img.fill_gradient_v(0, 0, 4, 10, {0, 0, 0, 255}, {200, 100, 0, 255});
    // Red climbs 200 over 10 rows, or 20 a row: the first row must lie within the first step and
    // the last row beyond the ninth. Rows 4 and 5 show that it also climbs in between.
    EXPECT_LT(img.at(0, 0).r, 20);
    EXPECT_GT(img.at(0, 9).r, 180);
    EXPECT_LT(img.at(0, 4).r, img.at(0, 5).r);

    plat::image stamp(2, 2, {9, 9, 9, 255});
    // On a 4 x 10 canvas only the stamp's top left pixel lands inside; the other three have to be
    // clipped.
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
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type, 4 of width and 4 of height.
    std::string head(24, '\0');
    in.read(head.data(), 24);
    // Byte 0 of the signature is 0x89, so the letters start at byte 1.
    EXPECT_EQ(head.substr(1, 3), "PNG");
    // Both sizes are below 256, so the last byte of each four-byte field, at 19 and 23, holds the
    // whole value.
    EXPECT_EQ(uint8_t(head[19]), 96);  // width, big-endian in IHDR
    EXPECT_EQ(uint8_t(head[23]), 64);

    // An image without pixels and a path that cannot be opened must both be reported through the
    // return value.
    EXPECT_FALSE(plat::image().save_png(screens() + "/empty.png"));
    EXPECT_FALSE(img.save_png("/nonexistent-dir/x.png"));
}

// Reads back an indexed PNG as the writer makes it (one IDAT, unfiltered rows): its palette
// and its pixels. Empty on anything else.
struct indexed_png { int w = 0, h = 0; std::vector<plat::rgba> palette; plat::image img; };
indexed_png indexed_png_read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // PNG stores integers with the high byte first. The cast through uint8_t matters where char is
    // signed: a byte of 0x80 or more would otherwise widen to a negative number and spoil the
    // higher bits.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(f[at])) << 24 | uint32_t(uint8_t(f[at + 1])) << 16 | uint32_t(uint8_t(f[at + 2])) << 8 |
               uint32_t(uint8_t(f[at + 3]));
    };
    indexed_png out;
    std::string idat;
    // Chunks start after the 8-byte signature. Each has 12 bytes besides its data (length, type
    // and checksum), so the walk stops when fewer remain. The checksums are skipped, not verified.
    for (size_t at = 8; at + 12 <= f.size();) {
        const uint32_t len = u32(at);
        const std::string type = f.substr(at + 4, 4), data = f.substr(at + 8, len);
        if (type == "IHDR") {
            out.w = int(u32(at + 8)), out.h = int(u32(at + 12));
            // Bit depth 8 with colour type 3 means one palette index per byte, the only layout the
            // row loop below can read.
            if (data[8] != 8 || data[9] != 3) return {};
        }
        if (type == "PLTE")
            for (size_t i = 0; i + 2 < data.size(); i += 3)
                out.palette.push_back({uint8_t(data[i]), uint8_t(data[i + 1]), uint8_t(data[i + 2]), 255});
        if (type == "IDAT") idat += data;
        at += 12 + len;
    }
    // Each row carries a filter byte before its indexes, so a 40 x 30 image inflates to 41 * 30 =
    // 1230 bytes.
    std::vector<unsigned char> raw(size_t(out.w + 1) * size_t(out.h));
    uLongf raw_len = uLongf(raw.size());
    // raw_len goes in as the room available and comes back as the bytes written, so comparing it
    // with the buffer size catches a stream that holds too few rows.
    if (uncompress(raw.data(), &raw_len, reinterpret_cast<const Bytef*>(idat.data()), uLong(idat.size())) != Z_OK ||
        raw_len != raw.size())
        return {};
    out.img = plat::image(out.w, out.h);
    for (int y = 0; y < out.h; ++y) {
        const unsigned char* row = raw.data() + size_t(out.w + 1) * y;
        // Filter 0 means the indexes are stored as they are; other filters would need undoing
        // first, so they are refused.
        if (row[0] != 0) return {};
        for (int x = 0; x < out.w; ++x) {
            if (row[1 + x] >= out.palette.size()) return {};
            out.img.set(x, y, out.palette[row[1 + x]]);
        }
    }
    return out;
}

TEST(image, an_indexed_png_keeps_few_colours_exactly_and_many_within_its_palette) {
    // Six colours, each its own cell of the cut: every pixel comes back as it was, opaque.
    plat::image few(40, 30, {20, 30, 200, 255});
    few.fill_rect(0, 0, 20, 15, {250, 250, 250, 255});
    few.fill_rect(20, 15, 40, 30, {200, 40, 40, 255});
    few.fill_rect(5, 20, 10, 25, {0, 0, 0, 255});
    for (int y = 2; y < 8; ++y)
        for (int x = 30; x < 38; ++x) few.set(x, y, {90, 200, 60, 128});   // half-transparent: stored opaque
    few.fill_rect(12, 2, 16, 6, {255, 200, 0, 255});
    const std::string path = screens() + "/image_indexed_few.png";
    ASSERT_TRUE(few.save_png_indexed(path));
    indexed_png back = indexed_png_read(path);
    ASSERT_EQ(back.w, 40);
    ASSERT_EQ(back.h, 30);
    // Five painted areas and the background make six colours; more entries would mean a colour was
    // stored twice or invented.
    EXPECT_LE(back.palette.size(), 6u);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            plat::rgba want = few.at(x, y);
            // Alpha is dropped rather than blended: the patch set to (90, 200, 60, 128) must come
            // back as (90, 200, 60, 255).
            want.a = 255;
            ASSERT_EQ(back.img.at(x, y), want) << x << "," << y;
        }

    // A smooth gradient through 16 colours: the palette holds 16, and no pixel is far off.
    plat::image many(256, 8);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 8; ++y) many.set(x, y, {uint8_t(x), uint8_t(255 - x), 128, 255});
    // The second argument caps the palette. Sixteen entries for 256 columns leave about 16 columns
    // to each, so an entry in the middle of its run is off by about 8, half the limit checked
    // below.
    ASSERT_TRUE(many.save_png_indexed(screens() + "/image_indexed_many.png", 16));
    back = indexed_png_read(screens() + "/image_indexed_many.png");
    ASSERT_EQ(back.palette.size(), 16u);
    int worst = 0;
    // Red equals x in the source, so the distance from x is the error; all rows are alike, so one
    // is enough.
    for (int x = 0; x < 256; ++x) worst = std::max(worst, std::abs(int(back.img.at(x, 3).r) - x));
    EXPECT_LE(worst, 16);

    EXPECT_FALSE(plat::image().save_png_indexed(screens() + "/empty.png"));
    EXPECT_FALSE(few.save_png_indexed("/nonexistent-dir/x.png"));
}

TEST(image, halving_averages_each_square_of_four) {
    plat::image img(5, 3, {0, 0, 0, 0});
    img.set(0, 0, {100, 0, 0, 255});
    img.set(1, 0, {200, 0, 0, 255});
    img.set(0, 1, {0, 40, 0, 255});
    img.set(1, 1, {0, 40, 8, 255});
    img.set(4, 2, {255, 255, 255, 255});   // the odd last row and column are dropped
    const plat::image half = img.halved();
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    // Each channel is averaged on its own: red (100 + 200) / 4 = 75, green (40 + 40) / 4 = 20,
    // blue 8 / 4 = 2.
    EXPECT_EQ(half.at(0, 0), (plat::rgba{75, 20, 2, 255}));
    // This square covers columns 2 and 3. It would pick up some white if the dropped pixel at (4,
    // 2) leaked in.
    EXPECT_EQ(half.at(1, 0), (plat::rgba{0, 0, 0, 0}));
}

}  // namespace
