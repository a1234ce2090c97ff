// Drawing through the software renderer, read back from the screen: one scene with every
// kind of draw the game uses (saved to screens/draw_scene.png to be looked at), and pixel
// checks where a fault would show as a wrong colour.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "platform/core_internal.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "support/wait_until.h"
#include "platform/harness.h"
#include "platform/image.h"
#include "platform/particles.h"
#include "blend_compare.h"

namespace {

using plat::rgba;

// Draws whatever the test puts in `paint`.
struct obj_painter : plat::instance {
    std::function<void()> paint;
    void on_draw() override {
        if (paint) paint();
    }
};

void register_sprites() {
    // A framed panel for nine-slicing: 48 x 48 with 12-pixel borders.
    plat::sprite_add("spr_test_panel", {48, 48, 1, 0, 0, {12, 12, 12, 12}, [](plat::image& c, int) {
                         c.fill_round_rect(0, 0, 48, 48, 10, {60, 40, 30, 255});
                         c.fill_round_rect(4, 4, 44, 44, 7, {235, 215, 170, 255});
                     }});
    // An arrow pointing right, origin at its centre, two frames (the second is blue).
    plat::sprite_add("spr_test_arrow", {80, 40, 2, 40, 20, {}, [](plat::image& c, int frame) {
                         const rgba col = frame == 0 ? rgba{230, 60, 60, 255} : rgba{60, 90, 230, 255};
                         c.fill_rect(0, 12, 50, 28, col);
                         c.fill_polygon({{50, 0}, {80, 20}, {50, 40}}, col);
                     }});
    plat::sprite_add("spr_test_white", {64, 64, 1, 0, 0, {}, [](plat::image& c, int) {
                         c.fill_rect(0, 0, 64, 64, {255, 255, 255, 255});
                     }});
    plat::sprite_add("spr_test_blob", {64, 64, 1, 32, 32, {}, [](plat::image& c, int) {
                         c.fill_circle(32, 32, 30, {90, 200, 90, 255});
                         c.fill_circle(24, 24, 8, {255, 255, 255, 255});
                     }});
}

class draw_test : public ::testing::Test {
protected:
    void SetUp() override {
        register_sprites();
        ASSERT_TRUE(plat::harness::start(1920, 1080));
        plat::room_add({"rm_draw", plat::make_color_rgb(40, 44, 60), {}});
        plat::start_room("rm_draw");
    }
    void TearDown() override { plat::harness::stop(); }
    obj_painter* painter(std::function<void()> f, double depth = 0) {
        auto* p = plat::create<obj_painter>(0, 0, depth);
        p->paint = std::move(f);
        return p;
    }
};

TEST_F(draw_test, scene_of_every_kind_of_draw) {
    painter([] {
        using namespace plat;
        draw_set_color(make_color_rgb(30, 30, 40));
        draw_rectangle_color(0, 0, 1920, 300, make_color_rgb(70, 90, 160), make_color_rgb(70, 90, 160),
                             make_color_rgb(40, 44, 60), make_color_rgb(40, 44, 60), false);
        draw_sprite_stretched_ext("spr_test_panel", 0, 60, 60, 400, 260, c_white, 1);
        draw_sprite_stretched_ext("spr_test_panel", 0, 500, 60, 30, 30, c_white, 1);  // smaller than borders
        for (int k = 0; k < 8; ++k)
            draw_sprite_ext("spr_test_arrow", k % 2, 700 + 70 * k, 180, 1, 1, k * 45, c_white, 1);
        draw_sprite_ext("spr_test_arrow", 0, 700, 320, -1.5, 1.5, 0, c_white, 1);            // flipped
        draw_sprite_ext("spr_test_white", 0, 860, 290, 1, 1, 0, make_color_rgb(80, 255, 80), 0.5);  // tint
        draw_sprite_part_ext("spr_test_arrow", 0, 40, 0, 40, 40, 1000, 300, 2, 2, c_white, 1);
        // Silhouettes.
        draw_set_solid(true, make_color_rgb(20, 20, 20));
        draw_sprite_ext("spr_test_blob", 0, 1300, 180, 2, 2, 0, c_white, 1);
        draw_set_solid(false);
        draw_sprite_ext("spr_test_blob", 0, 1500, 180, 2, 2, 0, c_white, 1);
        // Additive glow over a red square.
        draw_set_color(make_color_rgb(200, 0, 0));
        draw_rectangle(1650, 100, 1850, 300, false);
        gpu_set_blendmode(blend::add);
        draw_sprite_ext("spr_test_white", 0, 1700, 150, 1, 1, 0, make_color_rgb(0, 200, 0), 1);
        gpu_set_blendmode(blend::normal);
        // A card-like group under a world matrix: moved, turned and scaled.
        matrix_push();
        matrix_translate(300, 700);
        matrix_rotate(15);
        matrix_scale(1.5, 1.5);
        draw_sprite_stretched_ext("spr_test_panel", 0, -80, -110, 160, 220, c_white, 1);
        draw_sprite_ext("spr_test_arrow", 1, 0, 0, 1, 1, 0, c_white, 1);
        draw_set_color(make_color_rgb(240, 200, 40));
        draw_circle(0, 60, 20, false);
        matrix_pop();
        // Unevenly scaled matrix takes the geometry path.
        matrix_push();
        matrix_translate(700, 700);
        matrix_scale(2, 1);
        matrix_rotate(30);
        draw_sprite_ext("spr_test_blob", 0, 0, 0, 1, 1, 0, c_white, 1);
        matrix_pop();
        // Shapes.
        draw_set_color(make_color_rgb(255, 255, 255));
        draw_rectangle(900, 550, 1100, 650, true);
        draw_set_alpha(0.6);
        draw_roundrect_ext(1150, 550, 1400, 700, 24, false);
        draw_set_alpha(1);
        draw_roundrect_ext(1150, 720, 1400, 870, 24, true);
        draw_set_color(make_color_rgb(90, 200, 255));
        draw_circle(1550, 650, 80, true);
        draw_line_width(1450, 800, 1850, 950, 8);
        draw_triangle(900, 900, 1000, 750, 1100, 900);
    }, 0);
    // Particles in front of the painter.
    const int effects[] = {1, 2, 3, 4, 5, 9, 10, 12};
    for (int k = 0; k < 8; ++k) plat::part_system_create(effects[k], 200 + 210 * k, 1000, -10);
    plat::harness::run_frames(12);
    const std::string path = plat::harness::save_screen("draw_scene");
    ASSERT_FALSE(path.empty());
    const plat::image shot = plat::harness::screenshot();
    ASSERT_EQ(shot.width(), 1920);
    // Solid mode keeps the shape but not the colour.
    EXPECT_EQ(shot.at(1300, 180), (rgba{20, 20, 20, 255}));
    EXPECT_EQ(shot.at(1500 - 16, 180 - 16), (rgba{255, 255, 255, 255}));  // highlight of the coloured blob
    // Additive: green onto red is yellow.
    const rgba add = shot.at(1720, 170);
    EXPECT_GT(add.r, 190);
    EXPECT_GT(add.g, 190);
    EXPECT_LT(add.b, 10);
    // Half-alpha green tint over the background.
    const rgba tint = shot.at(890, 320);
    EXPECT_GT(tint.g, tint.r + 40);
}

// The software renderer's copies go through our own blend; SDL's blitter drawing the same
// picture must agree with it to within one step per channel, over coloured ground, with a
// texel alpha running from clear to opaque, faded, tinted, turned, scaled, clipped, added
// and nine-sliced.
TEST_F(draw_test, own_blend_matches_sdl_blend) {
    plat::sprite_add("spr_test_gradient", {160, 96, 1, 0, 0, {}, [](plat::image& c, int) {
                         for (int y = 0; y < 96; ++y)
                             for (int x = 0; x < 160; ++x)
                                 c.set(x, y, rgba{uint8_t(255 - y * 2), uint8_t(x * 3 / 2), uint8_t(90 + y),
                                                  uint8_t(std::min(255, x * 255 / 150))});
                     }});
    painter([] {
        using namespace plat;
        const color ground[] = {make_color_rgb(200, 40, 40), make_color_rgb(30, 160, 220),
                                make_color_rgb(250, 250, 250), make_color_rgb(5, 5, 5)};
        for (int k = 0; k < 4; ++k) {
            draw_set_color(ground[k]);
            draw_rectangle(0, 100 + 200 * k, 1920, 300 + 200 * k, false);
        }
        for (int k = 0; k < 4; ++k) {
            const double y = 150 + 200 * k;
            draw_sprite_ext("spr_test_gradient", 0, -60, y, 1, 1, 0, c_white, 1);  // cut by the room edge
            draw_sprite_ext("spr_test_gradient", 0, 200, y, 1, 1, 0, c_white, 1);
            draw_sprite_ext("spr_test_gradient", 0, 400, y, 1, 1, 0, c_white, 0.55);
            draw_sprite_ext("spr_test_gradient", 0, 600, y, 1, 1, 0, make_color_rgb(255, 180, 60), 0.8);
            draw_sprite_ext("spr_test_gradient", 0, 850, y, 1, 1, 30, make_color_rgb(120, 255, 200), 0.7);
            draw_sprite_ext("spr_test_gradient", 0, 1100, y, 1.5, 1.25, 0, c_white, 1);
            draw_sprite_ext("spr_test_gradient", 0, 1850, y, 1, 1, 0, c_white, 0.9);  // cut on the right
            // Additive: plain, faded and tinted, so sums cap at white over the light ground.
            gpu_set_blendmode(blend::add);
            draw_sprite_ext("spr_test_gradient", 0, 1300, y - 40, 1, 1, 0, c_white, 1);
            draw_sprite_ext("spr_test_gradient", 0, 1480, y - 40, 1, 1, 0, c_white, 0.2);
            draw_sprite_ext("spr_test_gradient", 0, 1400, y + 60, 1, 1, 0, make_color_rgb(90, 200, 255), 0.6);
            gpu_set_blendmode(blend::normal);
            // Nine-slices whose plain middle is filled: stretched between pixels, tinted, faded.
            draw_sprite_stretched_ext("spr_test_panel", 0, 1500.4, y + 20.6, 171.3, 63.8, c_white, 1);
            draw_sprite_stretched_ext("spr_test_panel", 0, 1690.7, y + 10.2, 97.9, 120.4, make_color_rgb(255, 140, 90), 1);
            draw_sprite_stretched_ext("spr_test_panel", 0, 1510.2, y + 100.5, 250.6, 40.3, make_color_rgb(90, 200, 255), 0.45);
        }
    });
    const auto diff = test_support::both_blends_compared("own_blend");
    EXPECT_LE(diff.worst, 1) << diff.differing << " pixels differ";
    const plat::image& ours = diff.ours;
    // The picture is really there: half-way along the gradient over red is a mix.
    const rgba mid = ours.at(200 + 75, 150 + 10);
    EXPECT_GT(mid.g, 40);
    EXPECT_LT(mid.r, 240);
}

// Translucent rectangles are filled by our own blend in the software renderer; SDL's own
// fill must give exactly the same pixels: every alpha step over a ramp of grounds, corners
// and sizes that fall between pixels, and rectangles cut by the room's edge.
TEST_F(draw_test, own_fill_matches_sdl_fill) {
    painter([] {
        using namespace plat;
        for (int k = 0; k < 64; ++k) {
            draw_set_alpha(1);
            draw_set_color(make_color_rgb(k * 4, 255 - k * 4, (k * 37) % 256));
            draw_rectangle(k * 30, 0, k * 30 + 30, 1080, false);
        }
        const struct { double x1, y1, x2, y2; color c; } boxes[] = {
            {10.3, 20.7, 1900.2, 120.4, make_color_rgb(255, 255, 255)},
            {-40, 140, 300.5, 260.9, make_color_rgb(0, 0, 0)},
            {1700.6, 300.2, 1990, 420.8, make_color_rgb(200, 30, 90)},
            {500.49, 440.51, 500.9, 441.2, make_color_rgb(20, 200, 240)},   // under a pixel
        };
        int step = 0;
        for (const auto& b : boxes) {
            draw_set_color(b.c);
            draw_set_alpha((step++ * 53 % 254 + 1) / 255.0);
            draw_rectangle(b.x1, b.y1, b.x2, b.y2, false);
        }
        for (int a = 1; a < 255; ++a) {   // every alpha, each in its own band
            draw_set_color(make_color_rgb(a, 255 - a, 128));
            draw_set_alpha(a / 255.0);
            draw_rectangle(0, 460 + a * 2.4, 1920, 462.3 + a * 2.4, false);
        }
        draw_set_alpha(1);
    });
    const auto diff = test_support::both_blends_compared("own_fill");
    EXPECT_EQ(diff.worst, 0) << diff.differing << " pixels differ";
    // The ground shows through a half-covering fill.
    const rgba p = diff.ours.at(960, 700);
    EXPECT_GT(p.r + p.g + p.b, 0);
}

// The frame's clear waits for the frame's first draw and is left out when that draw covers
// the window: whatever comes first, nothing of the frame before shows through.
TEST_F(draw_test, every_frame_starts_from_the_background) {
    using namespace plat;
    struct first_draw {
        const char* name;
        std::function<void()> draw;
        rgba corner;   // the pixel at the window's bottom-right corner afterwards
    };
    const rgba ground{40, 44, 60, 255};
    const first_draw cases[] = {
        {"nothing", [] {}, ground},
        {"a turned sprite", [] { draw_sprite_ext("spr_test_arrow", 0, 300, 300, 1, 1, 30, c_white, 1); }, ground},
        {"a scaled sprite", [] { draw_sprite_ext("spr_test_blob", 0, 300, 300, 2, 2, 0, c_white, 1); }, ground},
        {"a translucent fill",
         [] {
             draw_set_color(c_white);
             draw_set_alpha(0.5);
             draw_rectangle(100, 100, 200, 200, false);
             draw_set_alpha(1);
         },
         ground},
        {"an opaque picture over the whole window",
         [] { draw_sprite_ext("spr_test_white", 0, 0, 0, 30, 16.875, 0, c_white, 1); }, rgba{255, 255, 255, 255}},
        {"a faded picture over the whole window",
         [] { draw_sprite_ext("spr_test_white", 0, 0, 0, 30, 16.875, 0, c_black, 0.5); }, rgba{20, 22, 30, 255}},
    };
    for (const first_draw& c : cases) {
        SCOPED_TRACE(c.name);
        bool red = true;
        auto* p = painter([&] {
            if (!red) return c.draw();
            draw_set_color(make_color_rgb(230, 20, 20));
            draw_rectangle(0, 0, 1920, 1080, false);
        });
        plat::harness::run_frames(1);
        red = false;
        plat::harness::run_frames(1);
        const plat::image shot = plat::harness::screenshot();
        const rgba corner = shot.at(shot.width() - 1, shot.height() - 1);
        EXPECT_NEAR(corner.r, c.corner.r, 1);
        EXPECT_NEAR(corner.g, c.corner.g, 1);
        EXPECT_NEAR(corner.b, c.corner.b, 1);
        p->destroy();
    }
}

TEST_F(draw_test, letterbox_and_camera) {
    plat::harness::stop();
    ASSERT_TRUE(plat::harness::start(1600, 1000));  // taller than 16:9: bars above and below
    plat::room_add({"rm_draw", plat::make_color_rgb(40, 44, 60), {}});
    plat::start_room("rm_draw");
    painter([] {
        plat::draw_set_color(plat::make_color_rgb(255, 0, 0));
        plat::draw_rectangle(0, 0, 100, 100, false);
    });
    plat::harness::run_frames(1);
    plat::image shot = plat::harness::screenshot();
    ASSERT_EQ(shot.height(), 1000);
    EXPECT_EQ(shot.at(800, 20), (rgba{0, 0, 0, 255}));      // bar
    EXPECT_EQ(shot.at(800, 500), (rgba{40, 44, 60, 255}));  // room
    EXPECT_EQ(shot.at(10, 60), (rgba{255, 0, 0, 255}));     // room corner starts below the bar
    plat::view_set_position(50, 0);
    plat::harness::run_frames(1);
    shot = plat::harness::screenshot();
    EXPECT_EQ(shot.at(60, 60), (rgba{40, 44, 60, 255}));  // moved left by the camera
    EXPECT_EQ(shot.at(20, 60), (rgba{255, 0, 0, 255}));
}

// In the game no frame waits for a picture: one drawn before it was ever painted is painted
// on a worker and shows from a later frame; headless runs paint it in the frame that draws it.
TEST_F(draw_test, a_picture_first_drawn_is_painted_off_the_frame_when_frames_do_not_wait) {
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "frames do not wait" : "frames wait");
        std::promise<void> release;
        std::shared_future<void> go = release.get_future().share();
        std::atomic<bool> off_main{false};
        const auto main_id = std::this_thread::get_id();
        plat::sprite_add("spr_test_slow", {64, 64, 1, 0, 0, {}, [&, go](plat::image& c, int) {
                             if (std::this_thread::get_id() != main_id) {
                                 off_main = true;
                                 go.wait();
                             }
                             c.fill_rect(0, 0, 64, 64, {250, 120, 0, 255});
                         }});
        plat::detail::set_skip_unready_pictures(skip);
        auto* p = painter([] { plat::draw_sprite("spr_test_slow", 0, 100, 100); });
        plat::harness::run_frames(2);
        const rgba room{40, 44, 60, 255}, orange{250, 120, 0, 255};
        EXPECT_EQ(plat::harness::screenshot().at(130, 130), skip ? room : orange);
        EXPECT_EQ(off_main, skip);
        release.set_value();
        test_support::wait_until([&] { return plat::harness::screenshot().at(130, 130) == orange; },
                                 [] { plat::harness::run_frames(1); });
        EXPECT_EQ(plat::harness::screenshot().at(130, 130), orange);
        p->destroy();
        plat::detail::set_skip_unready_pictures(false);
    }
}

// The first scaled copy of a big picture is made on a worker in the game; once it shows, it
// looks as the copy made in the frame does, and the picture never goes missing again when
// its size changes.
TEST_F(draw_test, a_big_picture_scaled_first_shows_the_same_copy_a_few_frames_later) {
    plat::sprite_add("spr_test_big", {400, 300, 1, 0, 0, {}, [](plat::image& c, int) {
                         for (int y = 0; y < 300; ++y)
                             for (int x = 0; x < 400; ++x) c.set(x, y, {uint8_t(x / 2), uint8_t(y), 90, 255});
                     }});
    double scale = 0.5;
    auto* p = painter([&] { plat::draw_sprite_ext("spr_test_big", 0, 100, 100, scale, scale, 0, plat::c_white, 1); });
    const rgba room{40, 44, 60, 255};
    auto shown = [] { return plat::harness::screenshot().at(150, 150) != rgba{40, 44, 60, 255}; };
    plat::harness::run_frames(1);
    const plat::image waited = plat::harness::screenshot();   // headless: made in the frame
    ASSERT_NE(waited.at(150, 150), room);

    plat::sprite_add("spr_test_big", {400, 300, 1, 0, 0, {}, [](plat::image& c, int) {
                         for (int y = 0; y < 300; ++y)
                             for (int x = 0; x < 400; ++x) c.set(x, y, {uint8_t(x / 2), uint8_t(y), 90, 255});
                     }});
    plat::detail::set_skip_unready_pictures(true);
    plat::harness::run_frames(1);
    test_support::wait_until(shown, [] { plat::harness::run_frames(1); });
    const plat::image later = plat::harness::screenshot();
    for (int y = 100; y < 250; y += 7)
        for (int x = 100; x < 300; x += 7) ASSERT_EQ(later.at(x, y), waited.at(x, y)) << x << "," << y;
    for (scale = 0.55; scale < 0.8; scale += 0.05) {
        plat::harness::run_frames(1);
        EXPECT_TRUE(shown()) << scale;
    }
    plat::detail::set_skip_unready_pictures(false);
    p->destroy();
}

// In the game a picture already shown that changes size (a card flying in or popping) is
// resampled to each new size on a worker: until that copy lands the nearest size made stands
// in, and once it has landed the frame looks as the one that made the copy in the frame.
TEST_F(draw_test, a_new_size_shows_the_nearest_one_until_its_own_copy_lands) {
    auto paint = [](plat::image& c, int) {
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) c.set(x, y, {uint8_t(x * 2), uint8_t(y * 2), 200, uint8_t(x < 4 ? 128 : 255)});
    };
    const rgba room{40, 44, 60, 255};
    double scale = 0.7;
    plat::color tint = plat::c_white;
    auto* p = painter([&] { plat::draw_sprite_ext("spr_test_sizes", 0, 100, 100, scale, scale, 0, tint, 1); });
    struct shot_at {
        double scale;
        plat::color tint;
        plat::image waited;   // headless: every copy made in the frame
    };
    std::vector<shot_at> sizes{{0.7, plat::c_white, {}}, {0.9, plat::c_white, {}}, {0.9, plat::make_color_rgb(255, 128, 64), {}}};
    plat::sprite_add("spr_test_sizes", {120, 90, 1, 0, 0, {}, paint});
    for (shot_at& z : sizes) {
        scale = z.scale;
        tint = z.tint;
        plat::harness::run_frames(1);
        z.waited = plat::harness::screenshot();
    }
    auto same = [](const plat::image& a, const plat::image& b) {
        for (int y = 95; y < 200; y += 3)
            for (int x = 95; x < 215; x += 3)
                if (a.at(x, y) != b.at(x, y)) return false;
        return true;
    };

    plat::sprite_add("spr_test_sizes", {120, 90, 1, 0, 0, {}, paint});   // no copies kept
    plat::detail::set_skip_unready_pictures(true);
    scale = sizes[0].scale;
    tint = sizes[0].tint;
    plat::harness::run_frames(1);
    for (int n = 0; n < 400 && plat::harness::screenshot().at(130, 130) == room; ++n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        plat::harness::run_frames(1);
    }
    // Once painted, the first size of a small picture is made in the frame that shows it.
    EXPECT_TRUE(same(plat::harness::screenshot(), sizes[0].waited));
    for (size_t i = 1; i < sizes.size(); ++i) {
        SCOPED_TRACE(i);
        scale = sizes[i].scale;
        tint = sizes[i].tint;
        plat::harness::run_frames(1);
        EXPECT_NE(plat::harness::screenshot().at(130, 130), room);
        // The copy is asked for in this frame and taken in a later one: the nearest shows.
        if (i == 1) {
            EXPECT_FALSE(same(plat::harness::screenshot(), sizes[i].waited));
        }
        for (int n = 0; n < 400 && !same(plat::harness::screenshot(), sizes[i].waited); ++n) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            plat::harness::run_frames(1);
            ASSERT_NE(plat::harness::screenshot().at(130, 130), room) << "went missing";
        }
        EXPECT_TRUE(same(plat::harness::screenshot(), sizes[i].waited));
    }
    plat::detail::set_skip_unready_pictures(false);
    p->destroy();
}

TEST_F(draw_test, sprite_registry_and_missing_names) {
    EXPECT_TRUE(plat::sprite_exists("spr_test_arrow"));
    EXPECT_EQ(plat::sprite_get_number("spr_test_arrow"), 2);
    EXPECT_EQ(plat::sprite_get_xoffset("spr_test_arrow"), 40);
    const plat::image* f1 = plat::sprite_image("spr_test_arrow", 1);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->at(10, 20), (rgba{60, 90, 230, 255}));
    EXPECT_EQ(plat::sprite_image("spr_test_arrow", 3), f1);  // frames wrap
    EXPECT_EQ(plat::sprite_image("spr_nothing"), nullptr);
    EXPECT_EQ(plat::sprite_get_width("spr_nothing"), 0);
    painter([] { plat::draw_sprite("spr_nothing", 0, 10, 10); });
    plat::harness::run_frames(2);  // logs once, draws nothing, does not crash
    EXPECT_EQ(plat::harness::screenshot().at(12, 12), (rgba{40, 44, 60, 255}));
}

// The registry finds a name by where its characters are first: a name changed in place (the
// same buffer, the same length) must still find its own sprite.
TEST_F(draw_test, a_name_changed_in_place_finds_its_own_sprite) {
    plat::sprite_add("spr_test_aaa", {10, 10, 1, 0, 0, {}, [](plat::image&, int) {}});
    plat::sprite_add("spr_test_bbb", {20, 20, 1, 0, 0, {}, [](plat::image&, int) {}});
    std::string name = "spr_test_aaa";
    EXPECT_EQ(plat::sprite_get_width(name), 10);
    const char* at = name.data();
    name.replace(9, 3, "bbb");
    ASSERT_EQ(name.data(), at);
    EXPECT_EQ(plat::sprite_get_width(name), 20);
    name.replace(9, 3, "zzz");
    EXPECT_FALSE(plat::sprite_exists(name));
    plat::sprite_add("spr_test_zzz", {30, 30, 1, 0, 0, {}, [](plat::image&, int) {}});
    EXPECT_EQ(plat::sprite_get_width(name), 30);
}

// A black silhouette is drawn from the picture itself: pixel for pixel what a white mask of
// it tinted black draws, however it is placed (SDL's geometry, which leaves the tint out,
// draws the mask itself).
TEST_F(draw_test, black_silhouettes_match_a_mask_tinted_black) {
    plat::sprite_add("spr_test_blob_mask", {64, 64, 1, 32, 32, {}, [](plat::image& c, int) {
                         c.fill_circle(32, 32, 30, {90, 200, 90, 255});
                         c.fill_circle(24, 24, 8, {255, 255, 255, 255});
                         for (rgba& p : c.pixels()) p = rgba{255, 255, 255, p.a};
                     }});
    struct placing {
        double scale, angle, alpha;
        bool uneven;
    };
    const placing cases[] = {{1, 0, 1, false}, {0.7, 0, 1, false}, {2.3, 0, 0.6, false},
                             {1, 30, 1, false}, {-1.5, 0, 0.8, false}, {1, 10, 1, true}};
    auto shoot = [&](const placing& c, bool silhouette) {
        for (auto* p : plat::all<obj_painter>()) p->destroy();
        painter([&] {
            plat::matrix_push();
            plat::matrix_translate(960, 540);
            if (c.uneven) plat::matrix_scale(2, 1);
            if (silhouette) plat::draw_set_solid(true, plat::c_black);
            plat::draw_sprite_ext(silhouette ? "spr_test_blob" : "spr_test_blob_mask", 0, 0, 0, c.scale, c.scale,
                                  c.angle, silhouette ? plat::c_white : plat::c_black, c.alpha);
            plat::draw_set_solid(false);
            plat::matrix_pop();
        });
        plat::harness::run_frames(2);
        return plat::harness::screenshot();
    };
    for (const placing& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " angle " + std::to_string(c.angle));
        const plat::image mask = shoot(c, false), silhouette = shoot(c, true);
        ASSERT_EQ(mask.width(), silhouette.width());
        int differing = 0, inked = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                differing += !(mask.at(x, y) == silhouette.at(x, y));
                inked += !(mask.at(x, y) == rgba{40, 44, 60, 255});
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(inked, 1000);
    }
}

TEST_F(draw_test, matrix_stack_composes_and_pops) {
    plat::matrix_push();
    plat::matrix_translate(100, 50);
    plat::matrix_rotate(90);  // counter-clockwise on screen: +x turns to -y
    plat::matrix_scale(2, 2);
    double x = 0, y = 0;
    plat::matrix_apply(10, 0, x, y);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 30, 1e-9);
    plat::matrix_pop();
    plat::matrix_apply(10, 0, x, y);
    EXPECT_NEAR(x, 10, 1e-9);
    plat::matrix_pop();  // unbalanced pop leaves identity
    plat::matrix_apply(3, 4, x, y);
    EXPECT_NEAR(y, 4, 1e-9);
    EXPECT_EQ(plat::merge_color(plat::make_color_rgb(0, 0, 0), plat::make_color_rgb(200, 100, 50), 0.5),
              plat::make_color_rgb(100, 50, 25));
}

TEST_F(draw_test, particle_systems_live_until_destroyed_or_room_end) {
    const int a = plat::part_system_create(9, 500, 500, 0);
    const int b = plat::part_system_create(5, 600, 500, 0);
    EXPECT_EQ(plat::part_system_create(13, 0, 0, 0), -1);
    EXPECT_EQ(plat::part_system_create(0, 0, 0, 0), -1);
    ASSERT_GT(a, 0);
    EXPECT_NE(a, b);
    plat::harness::run_frames(5);
    EXPECT_GT(plat::part_particle_count(a), 0);
    plat::part_system_angle(a, 45);
    plat::part_system_destroy(a);
    EXPECT_FALSE(plat::part_system_exists(a));
    EXPECT_EQ(plat::part_system_count(), 1);
    plat::harness::run_frames(200);  // a burst drains but the system stays until its owner ends it
    EXPECT_TRUE(plat::part_system_exists(b));
    EXPECT_EQ(plat::part_particle_count(b), 0);
    plat::room_restart();
    plat::harness::run_frames(1);
    EXPECT_EQ(plat::part_system_count(), 0);

}

}  // namespace

// In a window smaller than the room the slices of a stretched frame land on fractional window
// pixels; drawn translucent, a gap or an overlap between two slices would show as a line.
TEST_F(draw_test, huge_turned_meshes_draw_whole_in_the_software_renderer) {
    // A large texture (glyph atlases are), stretched far past the window and turned: the
    // picture must come out, the same in the middle as at the window's corners.
    const plat::detail::texture_ref big = plat::detail::texture_from_image(plat::image(2048, 2048, {220, 40, 40, 255}));
    struct row { const char* what; double size, angle; };
    const row rows[] = {{"quad", 1000, 15}, {"quad", 3000, 45}, {"quad", 1e6, 33},
                        {"panel", 1200, 15}, {"panel", 1e5, 80}, {"sheared sprite", 2500, 20}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.what) + " " + std::to_string(r.size) + " at " + std::to_string(r.angle));
        auto* p = painter([&] {
            plat::matrix_push();
            plat::matrix_translate(960, 540);
            plat::matrix_rotate(r.angle);
            const auto h = float(r.size / 2);
            if (std::string(r.what) == "quad") {
                plat::detail::quad q{0, 0, 2048, 2048, {{{-h, -h}, {h, -h}, {h, h}, {-h, h}}}};
                plat::detail::draw_quads(big, {q}, plat::c_white, 1);
            } else if (std::string(r.what) == "panel") {
                plat::draw_sprite_stretched_ext("spr_test_panel", 0, -h, -h, r.size, r.size, plat::c_white, 1);
            } else {
                plat::draw_sprite_ext("spr_test_white", 0, -h, -h, r.size / 64, r.size / 32, 0,
                                      plat::make_color_rgb(220, 40, 40), 1);
            }
            plat::matrix_pop();
        });
        plat::harness::run_frames(1);
        const plat::image shot = plat::harness::screenshot();
        for (auto [x, y] : {std::pair{960, 540}, std::pair{5, 5}, std::pair{1914, 1074}}) {
            if (x != 960 && r.size < 2500) continue;   // smaller than the window
            const rgba c = shot.at(x, y);
            if (std::string(r.what) == "panel") EXPECT_EQ(c, (rgba{235, 215, 170, 255})) << x << "," << y;
            else EXPECT_EQ(c, (rgba{220, 40, 40, 255})) << x << "," << y;
        }
        p->destroy();
    }
}

TEST(draw_scaled, translucent_frame_slices_meet_without_a_line) {
    register_sprites();
    ASSERT_TRUE(plat::harness::start(1600, 900));
    plat::room_add({"rm_draw_scaled", plat::make_color_rgb(40, 44, 60), {}});
    plat::start_room("rm_draw_scaled");
    auto* p = plat::create<obj_painter>(0, 0, 0);
    p->paint = [] {
        // Borders 12 high, a middle 25 high: every slice edge falls between window pixels.
        for (int k = 0; k < 6; ++k)
            plat::draw_sprite_stretched_ext("spr_test_panel", 0, 100 + 120 * k, 1001 + k, 100, 49 + k,
                                            plat::c_white, 0.6);
    };
    plat::harness::run_frames(1);
    const plat::image shot = plat::harness::screenshot();
    for (int k = 0; k < 6; ++k) {
        const int x = int((150 + 120 * k) * 900 / 1080.0);
        // The inner fill from a little below the top edge to a little above the bottom one.
        const int y0 = int(std::ceil((1001 + k + 8) * 900 / 1080.0));
        const int y1 = int(std::floor((1001 + k + 49 + k - 8) * 900 / 1080.0));
        const plat::rgba first = shot.at(x, y0);
        for (int y = y0; y <= y1; ++y) {
            const plat::rgba c = shot.at(x, y);
            EXPECT_TRUE(c.r == first.r && c.g == first.g && c.b == first.b)
                << "panel " << k << " row " << y;
        }
    }
    plat::harness::stop();
}
