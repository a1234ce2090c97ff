// Fades and room changes: timings, the hole, hidden fades, and input through a room change.
#include <gtest/gtest.h>

#include "core/click_manager.h"
#include "core/fade.h"
#include "kit_support.h"

using namespace kit_test;

namespace {

using fade = kit_fixture;

obj_fade* make_fade(double alpha, double dest, double add) {
    auto* f = plat::create<obj_fade>(0, 0, -300);
    f->image_alpha = alpha;
    f->dest_alpha = dest;
    f->add_alpha = add;
    return f;
}

TEST_F(fade, timings_of_fading_in_and_out) {
    struct row { double alpha, dest, add; int steps_alive; double end_alpha; };
    const row rows[] = {
        {0, 0, 0.04, 0, 0},          // alpha 0 and target 0: gone in its first step
        {1, 0, -0.02, 49, 0},        // a fade-in of the next screen: 50 frames
        {0, 0.75, 0.05, -1, 0.75},   // a dimming: rises to its target and stays
        {0, 1, 0.05, -1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.alpha << " -> " << r.dest);
        auto* f = make_fade(r.alpha, r.dest, r.add);
        const plat::handle_base h(f);
        if (r.steps_alive >= 0) {
            frames(r.steps_alive);
            ASSERT_TRUE(h.alive());
            frames(1);
            EXPECT_FALSE(h.alive());
        } else {
            frames(60);
            ASSERT_TRUE(h.alive());
            EXPECT_EQ(f->image_alpha, r.end_alpha);
            f->destroy();
        }
    }
}

TEST_F(fade, a_hidden_fade_that_is_closed_removes_itself) {
    cm->focus_type = FOCUS_TYPE::TUTORIAL;
    auto* f = make_fade(0.8, -0.1, -0.05);
    const plat::handle_base h(f);
    frames(30);
    ASSERT_TRUE(h.alive());
    EXPECT_EQ(f->image_alpha, -0.1);   // stays hidden until given a new target
    focus_destroy(FOCUS_TYPE::TUTORIAL);
    frames(1);
    EXPECT_FALSE(h.alive());
}

TEST_F(fade, rm_go_darkens_in_20_frames_and_changes_room_with_input_off) {
    rm_go(KIT_ROOM_2);
    EXPECT_FALSE(cm->isClickActive);
    EXPECT_EQ(audio().count("snd_beep_up"), 1);
    auto* f = plat::first<obj_fade>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->depth, -450);
    EXPECT_EQ(f->focus_type, FOCUS_TYPE::BASE);
    frames(19);
    EXPECT_NEAR(f->image_alpha, 0.95, 1e-9);
    EXPECT_EQ(plat::room_current(), KIT_ROOM);
    // Fully black in the frame after which the room changes (the fade ends with the room).
    plat::create<obj_fade>(0, 0, -100)->color = plat::make_color_rgb(255, 255, 255);
    frames(1);
    const auto centre = plat::harness::screenshot().at(800, 450);
    EXPECT_EQ(centre.r + centre.g + centre.b, 0);
    EXPECT_EQ(plat::room_current(), KIT_ROOM_2);
    EXPECT_FALSE(cm->isClickActive);
    EXPECT_TRUE(click_manager());
    frames(30);
    EXPECT_FALSE(cm->isClickActive);   // until the new screen switches it on

    // As a button callback the room comes as the parameter.
    click_set_active(true);
    rm_go_script(KIT_ROOM);
    frames(22);
    EXPECT_EQ(plat::room_current(), KIT_ROOM);
}

TEST_F(fade, the_hole_leaves_its_rectangle_undimmed) {
    // Room to window: 1920 x 1080 drawn into 1600 x 900.
    auto brightness = [](const plat::image& img, double rx, double ry) {
        const auto p = img.at(int(rx * 1600 / 1920), int(ry * 900 / 1080));
        return p.r + p.g + p.b;
    };
    auto* f = make_fade(1, 1, 0.04);
    f->color = plat::make_color_rgb(255, 255, 255);
    f->isOpen = true;
    f->open_x1 = 600;
    f->open_y1 = 300;
    f->open_x2 = 1200;
    f->open_y2 = 700;
    frames(1);
    plat::image shot = plat::harness::screenshot();
    EXPECT_GT(brightness(shot, 100, 100), 700);    // dimmed (white) outside
    EXPECT_GT(brightness(shot, 1500, 500), 700);
    EXPECT_GT(brightness(shot, 900, 900), 700);
    EXPECT_LT(brightness(shot, 900, 500), 200);    // the room's own dark grey inside

    // The whole room as hole: nothing dimmed; a hole of zero size: everything.
    f->open_x1 = 0, f->open_y1 = 0, f->open_x2 = 1920, f->open_y2 = 1080;
    frames(1);
    shot = plat::harness::screenshot();
    EXPECT_LT(brightness(shot, 100, 100), 200);
    EXPECT_LT(brightness(shot, 1800, 1000), 200);
    f->open_x1 = f->open_x2 = 900, f->open_y1 = f->open_y2 = 500;
    frames(1);
    shot = plat::harness::screenshot();
    EXPECT_GT(brightness(shot, 900, 500), 700);

    // An alpha above 1 is drawn as 1, one below 0 not at all.
    f->isOpen = false;
    f->image_alpha = f->dest_alpha = 1.5;
    frames(1);
    EXPECT_GT(brightness(plat::harness::screenshot(), 900, 500), 760);
    f->image_alpha = f->dest_alpha = -0.5;
    frames(1);
    EXPECT_LT(brightness(plat::harness::screenshot(), 900, 500), 200);
}

}  // namespace
