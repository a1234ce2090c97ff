// Toasts, system messages and the popup: stacking, lifetimes and the popup's layer.
#include <gtest/gtest.h>

#include "core/click_manager.h"
#include "core/fade.h"
#include "core/msg.h"
#include "core/widgets.h"
#include "kit_support.h"

using namespace kit_test;

namespace {

using msg = kit_fixture;

// Each new toast appears at y 540 and pushes the older ones up by 32, so the oldest of three
// stands at 476.
TEST_F(msg, toasts_stack_rise_and_vanish) {
    auto* a = msg_create("하나");
    auto* b = msg_create("둘");
    auto* c = msg_create("셋");
    EXPECT_EQ(c->y, 540);
    EXPECT_EQ(b->y, 540 - 32);
    EXPECT_EQ(a->y, 540 - 64);
    EXPECT_EQ(c->depth, -451);
    EXPECT_EQ(c->x, 960);
    // The handle tells whether the toast still exists, so it is checked before `c` is read again.
    // At 1.5 px a frame the toast reaches 331.5 after 139 frames, and frame 140 removes it.
    const plat::handle_base h(c);
    frames(139);
    ASSERT_TRUE(h.alive());
    EXPECT_NEAR(c->y, 540 - 1.5 * 139, 1e-9);
    frames(1);
    EXPECT_FALSE(h.alive());
    EXPECT_EQ(plat::count<obj_msg>(), 0);
}

TEST_F(msg, system_messages_slide_in_stack_and_fade) {
    auto* first = msg_sys_create("Server Connect Failed..");
    EXPECT_EQ(first->x, 16 - 600);
    frames(3);
    // Created while `first` is still short of x 16, to show that sliding in and being pushed up 64
    // px can overlap without either being lost.
    auto* second = msg_sys_create("두 번째");   // the first is still sliding in
    frames(10);
    EXPECT_EQ(second->x, 16);
    EXPECT_EQ(second->y, 1080 - 40);
    EXPECT_EQ(first->x, 16);
    EXPECT_EQ(first->y, 1080 - 40 - 64);
    // Once settled, a newer one pushes it up directly.
    msg_sys_create("세 번째");
    // No frame runs in between, so the push must happen inside the create call.
    EXPECT_EQ(first->y, 1080 - 40 - 128);

    // Opaque until its last 20 frames, then fading out: 300 steps in all.
    auto* m = msg_sys_create("fade");
    const plat::handle_base h(m);
    // From here alpha is (301 - n) / 20 at step n: 20/20 at 281, 19/20 at 282, 2/20 at 299. Step
    // 300 destroys the message, so 1/20 is never seen.
    frames(281);
    EXPECT_EQ(m->image_alpha, 1);
    frames(1);
    EXPECT_NEAR(m->image_alpha, 19 / 20.0, 1e-9);
    frames(17);
    EXPECT_NEAR(m->image_alpha, 2 / 20.0, 1e-9);
    frames(1);
    EXPECT_FALSE(h.alive());
}

TEST_F(msg, a_popup_is_modal_and_gives_the_previous_layer_back) {
    struct row { int under; double x, y; };
    const row rows[] = {
        {FOCUS_TYPE::CARD_PACK, 960, 540},   // on the text
        {FOCUS_TYPE::BASE, 40, 40},          // on the dark margin
        {FOCUS_TYPE::CARD_LIST, 960, 1060},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.under);
        cm->focus_type = r.under;
        int beneath = 0;
        // The button takes the layer current at its creation, so `focus_type` has to be set first
        // for the last click of the row to reach it.
        auto* b = plat::create<obj_ui_but>(r.x, r.y, -150);
        b->onClickScript = [&beneath](const nlohmann::json&) { ++beneath; };
        // Starts a fresh recording for each row, as the sound counts below are per popup.
        audio_record();
        popup_alert_create("긴 설명 텍스트");
        EXPECT_EQ(cm->focus_type, FOCUS_TYPE::POPUP);
        EXPECT_EQ(cm->bef_focus_type, r.under);
        EXPECT_EQ(audio().count("snd_beep_up"), 1);
        EXPECT_EQ(plat::count<obj_ui_panel>(), 2);
        frames(25);
        plat::harness::click(r.x, r.y);
        EXPECT_EQ(beneath, 0);                    // the screen beneath took nothing
        EXPECT_EQ(cm->focus_type, r.under);
        // Unlike the card list, which resets this slot to `NONE_VALUE` on closing.
        EXPECT_EQ(cm->bef_focus_type, r.under);   // the popup leaves the slot
        EXPECT_EQ(plat::count<obj_ui_panel>(), 0);
        EXPECT_EQ(plat::count<obj_ui_label>(), 0);
        ASSERT_EQ(audio().plays.size(), 2u);
        EXPECT_EQ(audio().plays[1].pitch, 0.8);
        frames(30);
        EXPECT_EQ(plat::count<obj_fade>(), 0);    // the dimming faded out
        plat::harness::click(r.x, r.y);
        EXPECT_EQ(beneath, 1);
        b->destroy();
    }
}

TEST_F(msg, a_popup_slides_its_panels_in_from_above) {
    popup_alert_create("text");
    const auto panels = plat::all<obj_ui_panel>();
    ASSERT_EQ(panels.size(), 2u);
    // Read before any frame runs, while the panel is still at its starting height of 40.
    EXPECT_EQ(panels[0]->y, 540 - 500);
    frames(20);
    for (auto* p : panels) EXPECT_EQ(p->y, 540);
    EXPECT_NEAR(inst_width(*panels[0]), 1700, 1e-9);
    EXPECT_NEAR(inst_height(*panels[1]), 620, 1e-9);
}

}  // namespace
