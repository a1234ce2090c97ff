// Movers, variable tweens and delayed calls: their curves, their ends and their callbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "core/tween.h"
#include "kit_support.h"

using namespace kit_test;
using nlohmann::json;

namespace {

class thing : public plat::instance {
public:
    void on_draw() override {}
};

// Adds a bare instance to animate and a list of the parameters that callbacks received, in call
// order.
struct tween : kit_fixture {
    thing* make(double x = 0, double y = 0) { return plat::create<thing>(x, y, 0); }
    // A callback that records its parameter.
    callback recorder() {
        // Captures the fixture by pointer and stores a copy of the parameter, so the size of calls
        // is also the number of callbacks.
        return [this](const json& p) { calls.push_back(p); };
    }
    std::vector<json> calls;
};

TEST_F(tween, a_mover_writes_its_curve_and_calls_back_once_after_its_last_frame) {
    auto* t = make();
    auto* m = inst_move(t, 0, 0, 100, -100, 15);
    m->onDestroyScript = recorder();
    m->onDestroyParam = 42;
    EXPECT_EQ(t->x, 0);   // at the start at once
    // The curve is 2t² up to the middle and its mirror after it, with t = frame index / 14. Index
    // 4 gives 2 x (4/14)² = 0.163, so 16.3; index 7 gives 50. Fifteen frames have fourteen gaps,
    // so the first frame writes the start and the last the end.
    const double expected[] = {0, 1.02, 4.08, 9.18, 16.3, 25.5, 36.7, 50,
                               63.3, 74.5, 83.7, 90.8, 95.9, 99.0, 100};
    for (int i = 0; i < 15; ++i) {
        frames(1);
        SCOPED_TRACE(i);
        EXPECT_NEAR(t->x, expected[i], 0.06);
        EXPECT_NEAR(t->y, -expected[i], 0.06);
        // Holds on the fifteenth frame too, when the destination is already written: the callback
        // belongs to the frame after.
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(t->x, 100);   // exactly the destination
    frames(1);
    EXPECT_EQ(calls, std::vector<json>{42});
    EXPECT_EQ(plat::count<obj_mover>(), 0);
    // Extra frames would expose a callback that fires again.
    frames(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(tween, a_replaced_mover_calls_back_at_once_and_only_the_new_one_moves) {
    auto* t = make();
    auto* first = inst_move(t, 0, 0, 300, 0, 15);
    first->onDestroyScript = recorder();
    first->onDestroyParam = "first";
    // Stops at 10 of 15 frames, so the first mover is cut short and its callback can't come from a
    // normal end.
    frames(10);
    auto* second = inst_move(t, 500, 500, 600, 600, 10);
    EXPECT_EQ(calls, std::vector<json>{"first"});   // at the moment it is replaced
    EXPECT_EQ(t->x, 500);                            // jumps to the new start, not the old end
    second->onDestroyScript = recorder();
    second->onDestroyParam = "second";
    EXPECT_EQ(plat::count<obj_mover>(), 1);
    // Ten frames for the move and one more for the callback that follows it.
    frames(11);
    EXPECT_EQ(t->x, 600);
    EXPECT_EQ(calls, (std::vector<json>{"first", "second"}));
}

TEST_F(tween, a_mover_whose_instance_is_gone_still_calls_back) {
    auto* t = make();
    auto* m = inst_move(t, 0, 0, 100, 0, 15);
    m->onDestroyScript = recorder();
    m->onDestroyParam = json::array({1, 2});
    frames(3);
    // Destroying the target doesn't run the callback itself; the mover ends on its next frame,
    // well before its 15 are over.
    t->destroy();
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, std::vector<json>{json::array({1, 2})});
}

TEST_F(tween, alpha_channel_slides_and_single_frame_moves) {
    auto* t = make();
    auto* m = inst_move(t, 0, 0, 0, 0, 20);
    // Alpha ends are set on the mover after inst_move returns, and are in force from the first
    // frame.
    m->start_alpha = 0;
    m->dest_alpha = 1;
    frames(1);
    EXPECT_EQ(t->image_alpha, 0);
    frames(19);
    EXPECT_EQ(t->image_alpha, 1);

    // One frame writes the destination (no division by a zero span).
    auto* u = make();
    inst_move(u, 10, 10, 50, 70, 1);
    frames(1);
    EXPECT_EQ(u->x, 50);
    EXPECT_EQ(u->y, 70);

    // The slide into place from 500 pixels above.
    auto* v = make(300, 400);
    // The offset is relative to where the instance stands: it jumps to 400 - 500 = -100 and
    // travels back to 400.
    inst_move_simple(v, 0, -500, 20);
    EXPECT_EQ(v->y, -100);
    frames(20);
    EXPECT_EQ(v->x, 300);
    EXPECT_EQ(v->y, 400);
}

TEST_F(tween, a_destination_changed_in_flight_bends_the_path) {
    auto* t = make();
    auto* m = inst_move(t, 0, 0, 0, 100, 10);
    // Half of the ten frames have run towards 100. The mover has to read its destination afresh
    // each frame to end at 36.
    frames(5);
    *m->dest_y = 36;
    frames(5);
    EXPECT_EQ(t->y, 36);
}

TEST_F(tween, the_cubic_curve_eases_in) {
    auto* t = make();
    inst_move(t, 0, 0, 100, 0, 11, ANIMATION_CURVE_TYPE::EASE_IN);
    // Eleven frames span ten gaps, so the sixth frame is at t = 5/10 and x = 0.125 x 100.
    frames(6);
    EXPECT_NEAR(t->x, 12.5, 1e-9);   // (5/10)^3
    frames(5);
    EXPECT_EQ(t->x, 100);
}

TEST_F(tween, variable_tweens_follow_the_cosine_curve) {
    auto* t = make();
    t->image_xscale = 1.5;
    auto* v = plat::create<obj_inst_var_changer>(0, 0, 0);
    v->start_value = 1.5;
    v->dest_value = 1;
    v->lifetime = 5;
    v->var_name = "image_xscale";
    v->inst = plat::handle_base(t);
    // Here t = frame / 5, so unlike a mover the first frame already moves: (1 - cos(36°)) / 2 =
    // 0.095, and 1.5 - 0.5 x 0.095 = 1.452. The fifth frame lands on 1 and the tween is gone in
    // that same frame.
    const double expected[] = {1.452, 1.327, 1.173, 1.048, 1};
    for (double e : expected) {
        frames(1);
        EXPECT_NEAR(t->image_xscale, e, 0.001);
    }
    EXPECT_EQ(t->image_xscale, 1);
    EXPECT_EQ(plat::count<obj_inst_var_changer>(), 0);
}

TEST_F(tween, an_unset_variable_starts_at_zero_and_a_gone_target_is_not_written) {
    auto* t = make();
    EXPECT_EQ(inst_var_set_changer(t, "fade_alpha", 1, 10), 1);
    ASSERT_NE(t->var_ref("fade_alpha"), nullptr);
    // The variable exists with its start value before any frame has run, so code that reads it in
    // between finds 0.
    EXPECT_EQ(*t->var_ref("fade_alpha"), 0);
    frames(10);
    EXPECT_EQ(*t->var_ref("fade_alpha"), 1);

    auto* u = make();
    inst_var_set_changer(u, "x", 100, 10);
    frames(3);
    u->destroy();
    // Only 3 of the 10 frames have passed, so the tween ends because its target is gone.
    frames(1);
    EXPECT_EQ(plat::count<obj_inst_var_changer>(), 0);
}

TEST_F(tween, two_tweens_of_one_variable_both_write_and_the_last_to_end_wins) {
    auto* t = make();
    t->vars["card_scale"] = 0.6;
    inst_var_set_changer(t, "card_scale", 1.2, 7);
    // Leaves the first tween two frames. The second runs four, so the ends fall on frames 7 and 9.
    frames(5);
    const double at5 = *t->var_ref("card_scale");
    inst_var_set_changer(t, "card_scale", 0.6, 4);
    frames(1);
    EXPECT_NE(*t->var_ref("card_scale"), at5);
    frames(1);   // the first ends here; the second keeps writing
    EXPECT_EQ(plat::count<obj_inst_var_changer>(), 1);
    frames(2);   // the second ends last
    EXPECT_EQ(*t->var_ref("card_scale"), 0.6);
}

TEST_F(tween, delayed_calls_run_in_their_frames_th_step) {
    // Delays 0 and 1 both run in the first step; from there the step number equals the delay.
    struct row { int frames; int called_in_step; };
    for (const row& r : {row{0, 1}, row{1, 1}, row{2, 2}, row{60, 60}}) {
        SCOPED_TRACE(r.frames);
        calls.clear();
        // The delay is also passed as the parameter, so the recorded value tells which row ran.
        script_alarm(recorder(), r.frames, r.frames);
        frames(r.called_in_step - 1);
        EXPECT_TRUE(calls.empty());
        frames(1);
        EXPECT_EQ(calls, std::vector<json>{r.frames});
        frames(2);
        EXPECT_EQ(calls.size(), 1u);
    }
    // No script: the delay just ends.
    script_alarm(nullptr, NONE_VALUE, 1);
    frames(1);
    EXPECT_EQ(plat::count<obj_script_alarm>(), 0);
}

TEST_F(tween, tweens_end_with_their_room_without_their_callbacks) {
    auto* t = make();
    auto* m = inst_move(t, 0, 0, 100, 0, 30);
    m->onDestroyScript = recorder();
    script_alarm(recorder(), 1, 30);
    plat::room_goto(KIT_ROOM_2);
    // Forty frames outlast both 30-frame lifetimes, so silence means the callbacks were dropped
    // and are not merely still due.
    frames(40);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(plat::count<obj_mover>(), 0);
    EXPECT_EQ(plat::count<obj_script_alarm>(), 0);
}

}  // namespace
