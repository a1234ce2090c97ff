// Effect objects of the room: shakes, particle followers, the floating numbers and the banner,
// checked frame by frame against their curves, lifetimes and merges.
#include <cmath>
#include <string>

#include "core/effects.h"
#include "core/float_text.h"
#include "core/helpers.h"
#include "kit_support.h"
#include "platform/draw.h"
#include "platform/particles.h"

namespace {

// Steps the room a known number of frames and compares positions, scales and lifetimes with the
// values expected for that frame. An effect counts as ended when plat::count no longer finds it,
// so the tests check the frame before the end as well as the end itself. Shakes, followers and
// numbers are tied to a card and are also tried with that card moved or destroyed, while the
// banner takes its speed from the game manager view that the room hook returns.
struct effects : kit_test::kit_fixture {};

// A stand-in card for the pictures: a plain box 100 x 140 around its position.
class box_card : public kit_test::test_card {
public:
    // Fills the box, then draws its outline over it. Alpha is set first because an earlier draw
    // may have left it lower, and the colour goes back to white so that later draws are not
    // tinted.
    void on_draw() override {
        plat::draw_set_alpha(1);
        plat::draw_set_color(plat::make_color_rgb(236, 226, 200));
        plat::draw_rectangle(x - 50, y - 70, x + 50, y + 70, false);
        plat::draw_set_color(plat::make_color_rgb(102, 82, 88));
        plat::draw_rectangle(x - 50, y - 70, x + 50, y + 70, true);
        plat::draw_set_color(plat::c_white);
    }
};

// ---- shakes -----------------------------------------------------------------------------------

TEST_F(effects, a_decaying_shake_stays_within_its_shrinking_bound_and_comes_back_to_rest) {
    auto* c = card(400, 300);
    inst_shake(c, 8, 20);
    bool moved = false;
    for (int k = 0; k < 20; ++k) {
        frames(1);
        // The bound is 8 on the first frame and loses 12 percent a frame. From k = 17 it is below
        // one pixel (8 * 0.88^17 = 0.91), and since offsets are whole pixels the card must then
        // already stand at its rest point.
        const double bound = 8 * std::pow(0.88, k);
        EXPECT_LE(std::abs(c->x - 400), bound) << "frame " << k + 1;
        EXPECT_LE(std::abs(c->y - 300), bound) << "frame " << k + 1;
        EXPECT_EQ(c->x, std::round(c->x));   // whole pixels
        moved |= c->x != 400 || c->y != 300;
    }
    // Without this a shaker that never moved the card would pass every bound above.
    EXPECT_TRUE(moved);
    EXPECT_EQ(plat::count<obj_inst_shaker>(), 1);
    // The shaker is still there after its 20 frames; the step after them puts the card back and
    // removes it.
    frames(1);
    EXPECT_EQ(plat::count<obj_inst_shaker>(), 0);
    EXPECT_EQ(c->x, 400);
    EXPECT_EQ(c->y, 300);
}

TEST_F(effects, a_steady_shake_keeps_its_power_and_repeated_shakes_never_drift) {
    auto* c = card(400, 300);
    // The last argument turns the decay off, so the power is still 8 after 20 frames.
    auto* s = inst_shake(c, 8, 20, false);
    frames(20);
    EXPECT_EQ(s->shake_power, 8);

    auto* d = card(700, 500);
    inst_shake(d, 10, 30);
    frames(4);
    inst_shake(d, 10, 30);   // starts from the first shake's rest point, not the jittered one
    // The steady shake of the first card has ended by now, so the one shaker left belongs to d:
    // the second call did not add another beside the first.
    EXPECT_EQ(plat::count<obj_inst_shaker>(), 1);
    frames(3);
    // The newest call sets the length: 5 frames replace the 27 or so still to run, so 7 frames
    // later the shaker is gone and the card is back at its first place.
    inst_shake(d, 6, 5);
    frames(7);
    EXPECT_EQ(d->x, 700);
    EXPECT_EQ(d->y, 500);
    EXPECT_EQ(plat::count<obj_inst_shaker>(), 0);
}

TEST_F(effects, a_shake_whose_instance_is_gone_ends_and_moves_nothing) {
    auto* c = card(400, 300);
    inst_shake(c, 8, 20);
    frames(2);
    c->destroy();
    frames(1);
    EXPECT_EQ(plat::count<obj_inst_shaker>(), 0);
}

// ---- particle followers -------------------------------------------------------------------------

TEST_F(effects, a_follower_lets_go_of_a_gone_holder_and_ends_with_its_frames) {
    auto* c = card(400, 300, 18, -100);
    obj_inst_ps* f = inst_ps_create(c, 9, 30, -1);
    ASSERT_TRUE(f);
    const int ps = f->ps_effect;
    EXPECT_TRUE(plat::part_system_exists(ps));
    EXPECT_EQ(f->depth, -100);
    frames(10);
    c->x = 600;
    frames(5);
    EXPECT_TRUE(f->isTrace);
    c->destroy();
    frames(1);
    EXPECT_FALSE(f->isTrace);
    EXPECT_TRUE(plat::part_system_exists(ps));   // its particles play on where they were
    // Steps so far are 10 + 5 + 1, and these make 29. Losing the holder neither shortens nor
    // restarts the 30 frames.
    frames(13);
    EXPECT_EQ(plat::count<obj_inst_ps>(), 1);
    frames(1);                                   // the 30th step
    EXPECT_EQ(plat::count<obj_inst_ps>(), 0);
    // The particle system belongs to the follower and goes with it.
    EXPECT_FALSE(plat::part_system_exists(ps));
}

TEST_F(effects, followers_of_zero_frames_gone_holders_and_fixed_points) {
    auto* c = card(400, 300);
    inst_ps_create(c, 4, 0, 0);
    frames(1);
    EXPECT_EQ(plat::count<obj_inst_ps>(), 0);   // ends in its first step

    // Counted before the refused call, so that the check after it shows that no particle system
    // was left behind without a follower.
    const int systems = plat::part_system_count();
    auto* gone = card(100, 100);
    gone->destroy();
    EXPECT_EQ(inst_ps_create(gone, 4, 30, 0), nullptr);
    EXPECT_EQ(plat::part_system_count(), systems);

    inst_ps_create_st(c, 10, 30, 1);
    ASSERT_EQ(plat::count<obj_inst_ps>(), 1);
    const auto* st = plat::first<obj_inst_ps>();
    EXPECT_FALSE(st->isTrace);
    EXPECT_EQ(st->fixed_x, 400);
    EXPECT_EQ(st->fixed_y, 300);
    // The point was stored at creation, so the follower does not depend on where the card goes.
    c->x = 900;
    frames(30);
    EXPECT_EQ(plat::count<obj_inst_ps>(), 0);
}

// ---- floating numbers -------------------------------------------------------------------------

TEST_F(effects, a_damage_number_drops_shrinks_fades_and_ends_on_its_frames) {
    auto* c = card(500, 400);
    auto* n = plat::create<obj_damage_new>(c->x, c->y, DAMAGE_NUMBER_DEPTH);
    n->value = -7;
    n->inst = plat::handle_base(c);
    EXPECT_EQ(n->shown_text(), "-7");
    EXPECT_EQ(n->text_scale, 10);
    EXPECT_EQ(n->now_yoff, -50);
    // An ease in and out over 11 intervals. With t = k / 11 the first half is -50 * (1 - 2t^2), so
    // k = 1 gives -49.17, and the second half mirrors it, so k = 6 gives -20.66. The first frame
    // still shows -50, which puts the landing on frame 12.
    const double drop[12] = {-50, -49.17, -46.69, -42.56, -36.78, -29.34,
                             -20.66, -13.22, -7.44, -3.31, -0.83, 0};
    for (int k = 0; k < 12; ++k) {
        frames(1);
        EXPECT_NEAR(n->now_yoff, drop[k], 0.01) << "frame " << k + 1;
    }
    c->x = 650;   // it follows the card
    frames(6);
    EXPECT_EQ(n->x, 650);
    EXPECT_DOUBLE_EQ(n->text_scale, 3);   // 18 frames
    // The number lives 90 frames: 18 + 58 = 76 leaves 14, 13 more leave 1, and the next one
    // removes it.
    frames(58);
    EXPECT_EQ(n->lifetime, 14);           // its 76th frame: alpha 14/15
    frames(13);
    EXPECT_EQ(n->lifetime, 1);            // its 89th: 1/15
    frames(1);
    EXPECT_EQ(plat::count<obj_damage_new>(), 0);
}

TEST_F(effects, a_damage_number_ends_with_its_card_and_a_free_one_stays_put) {
    auto* c = card(500, 400);
    auto* n = plat::create<obj_damage_new>(c->x, c->y, DAMAGE_NUMBER_DEPTH);
    n->inst = plat::handle_base(c);
    auto* free_number = plat::create<obj_damage_new>(200, 200, DAMAGE_NUMBER_DEPTH);
    frames(30);
    c->destroy();
    frames(1);
    // The free number is only 31 frames old, well short of its 90, so the one that went is the one
    // tied to the card.
    EXPECT_EQ(plat::count<obj_damage_new>(), 1);
    EXPECT_EQ(free_number->x, 200);
}

TEST_F(effects, the_numbers_show_their_signs) {
    auto* c = card(500, 400);
    struct row { plat::instance* number; double value; const char* shown; };
    auto* d0 = plat::create<obj_damage_new>(0, 0, 0);
    auto* d5 = plat::create<obj_damage_new>(0, 0, 0);
    // The last argument turns merging off. These three share a card and a stat and would otherwise
    // become a single number.
    auto* u0 = stat_number_create<obj_stat_up>(*c, 1, 0, 0, 0, 0, false);
    auto* u3 = stat_number_create<obj_stat_up>(*c, 1, 3, 0, 0, 0, false);
    auto* un = stat_number_create<obj_stat_up>(*c, 1, -2, 0, 0, 0, false);
    auto* w4 = stat_number_create<obj_stat_down>(*c, 1, 4, 0, 0, 0, false);
    // Zero has no sign on a damage number but a plus on a gain. A loss is stored as a positive
    // amount and shown negated, so 4 reads as -4.
    const row rows[] = {{d0, 0, "0"}, {d5, 5, "+5"}, {u0, 0, "+0"}, {u3, 3, "+3"}, {un, -2, "-2"}, {w4, 4, "-4"}};
    for (const row& r : rows) {
        // The rows mix three classes, so value and shown_text are reached through their common
        // base.
        auto* n = static_cast<obj_float_number*>(r.number);
        n->value = r.value;
        EXPECT_EQ(n->shown_text(), r.shown) << r.value;
    }
    EXPECT_EQ(u3->lifetime, 60);
    EXPECT_EQ(u3->text_scale, 3);
    frames(12);
    EXPECT_DOUBLE_EQ(u3->text_scale, 1.2);
}

TEST_F(effects, stat_numbers_of_one_card_and_stat_merge_into_one) {
    auto* c = card(500, 400);
    auto* other = card(800, 400);
    stat_number_create<obj_stat_up>(*c, 1, 2, 480, 450, -105);
    frames(20);
    auto* hp = stat_number_create<obj_stat_up>(*c, 3, 4, 520, 450, -105);
    stat_number_create<obj_stat_up>(*other, 1, 1, 780, 450, -105);
    // Meets the first gain of the same card and stat, 20 frames into its life: 2 + 3 = 5, with the
    // lifetime back at 60. The gain of stat 3 and the one on the other card stay apart, which
    // makes three in all.
    auto* atk = stat_number_create<obj_stat_up>(*c, 1, 3, 480, 450, -105);
    EXPECT_EQ(atk->value, 5);
    EXPECT_EQ(atk->shown_text(), "+5");
    EXPECT_EQ(atk->lifetime, 60);   // a fresh life, drop and pop
    EXPECT_EQ(atk->now_yoff, -50);
    EXPECT_EQ(hp->value, 4);
    EXPECT_EQ(plat::count<obj_stat_up>(), 3);

    stat_number_create<obj_stat_down>(*c, 1, 2, 480, 450, -105);
    auto* loss = stat_number_create<obj_stat_down>(*c, 1, 3, 480, 450, -105);
    EXPECT_EQ(loss->shown_text(), "-5");
    EXPECT_EQ(plat::count<obj_stat_down>(), 1);
    EXPECT_EQ(plat::count<obj_stat_up>(), 3);   // gains and losses merge apart
}

TEST_F(effects, an_iq_line_lives_90_frames_and_slows_down) {
    auto* t = plat::create<obj_iq_up>(500, 500, -140);
    t->speed = 36;
    t->friction = 3;
    t->direction = 0;
    // Friction is taken off before the move, so the first step covers 36 - 3 = 33 pixels. The line
    // stands still after 36 / 3 = 12 frames and spends the rest of its life in place.
    frames(1);
    EXPECT_NEAR(t->x, 533, 1.01);
    frames(88);
    EXPECT_EQ(plat::count<obj_iq_up>(), 1);
    EXPECT_EQ(t->speed, 0);
    frames(1);
    EXPECT_EQ(plat::count<obj_iq_up>(), 0);
}

TEST_F(effects, floating_numbers_over_cards_picture) {
    plat::room_add({"rm_effects_shot", 0x3a2c28, {}});
    plat::start_room("rm_effects_shot");
    frames(1);
    for (int i = 0; i < 4; ++i) {
        auto* c = plat::create<box_card>(560 + 260 * i, 560, -100);
        auto* d = plat::create<obj_damage_new>(c->x, c->y, DAMAGE_NUMBER_DEPTH);
        d->value = -3 - 4 * i;
        d->inst = plat::handle_base(c);
        // The gain goes to the lower left of the card and the loss to the lower right; a depth 5
        // below the card's draws both in front of it.
        stat_number_create<obj_stat_up>(*c, 1, 2 + i, c->x - 35, c->y + 60, c->depth - 5);
        stat_number_create<obj_stat_down>(*c, 3, 1 + i, c->x + 35, c->y + 60, c->depth - 5);
    }
    auto* iq = plat::create<obj_iq_up>(960, 300, -140);
    iq->text = "IQ +12";
    iq->text_color = plat::make_color_rgb(234, 89, 102);
    // Past the 12 frames of the drop and the 18 of the shrink, so the damage numbers are at rest
    // and at full strength.
    frames(20);
    plat::harness::save_screen("effects_numbers_over_cards");
}

// ---- the banner -------------------------------------------------------------------------------

struct banner_case { int speed; int end; int move_frame; double peak_bg; double peak_band; int band_open; int band_closed; int text_gone; };

TEST_F(effects, the_banner_follows_its_timing_at_each_battle_speed) {
    // Speeds 2 and 3 share one timing, half the length of speed 1. Counters start at 0, so an end
    // of 82 means that the banner goes in its 83rd frame.
    const banner_case cases[] = {
        {1, 82, 20, 0.14, 98.85, 7, 65, 56},
        {2, 41, 10, 0.16, 89.26, 4, 33, 28},
        {3, 41, 10, 0.16, 89.26, 4, 33, 28},
    };
    for (const banner_case& bc : cases) {
        SCOPED_TRACE("battle speed " + std::to_string(bc.speed));
        game_manager_view gm;
        gm.battle_speed = bc.speed;
        room.on_game_manager = [&gm] { return std::optional<game_manager_view>(gm); };
        auto* b = plat::create<obj_prod_text>(0, 0, -300);
        b->text = "Turn Start";
        // The speed is read when the banner is created, so the rows for 2 and 3 would fail if it
        // were read again on a later frame.
        gm.battle_speed = 1;   // a change meanwhile changes nothing
        EXPECT_EQ(b->move_frame, bc.move_frame);
        double peak_bg = 0, peak_band = 0;
        for (int counter = 0; counter <= bc.end; ++counter) {
            ASSERT_EQ(plat::count<obj_prod_text>(), 1) << "counter " << counter;
            frames(1);
            // The banner was removed in this last frame, so b must not be read any more.
            if (counter == bc.end) break;
            EXPECT_EQ(b->now_step, prod_text_phase(counter, bc.speed));
            peak_bg = std::max(peak_bg, b->fade_bg_alpha);
            peak_band = std::max(peak_band, b->middle_bar_height);
            // counter + 1 is the number of frames run. One frame before move_frame the label is
            // still left of the centre; from move_frame on it stands exactly at 960.
            if (counter + 1 == bc.move_frame - 1) {
                EXPECT_LT(b->label_x, 960);
            }
            if (counter + 1 >= bc.move_frame) {
                EXPECT_DOUBLE_EQ(b->label_x, 960);
            }
            EXPECT_GE(b->label_alpha, 0);
            // Comparing two conditions checks both directions: the label is visible on every
            // counter before text_gone and on none from there on. The band is checked the same
            // way, at speed 1 open from counter 7 to 64.
            EXPECT_EQ(b->label_alpha == 0, counter >= bc.text_gone) << "counter " << counter;
            EXPECT_EQ(b->middle_bar_height == 0, counter < bc.band_open ||
                                                     counter >= bc.band_closed)
                << "counter " << counter;
        }
        EXPECT_EQ(plat::count<obj_prod_text>(), 0);
        EXPECT_NEAR(peak_bg, bc.peak_bg, 1e-9);
        EXPECT_NEAR(peak_band, bc.peak_band, 0.01);
    }
}

TEST_F(effects, the_band_holds_its_widest_from_counter_26_to_46) {
    auto* b = plat::create<obj_prod_text>(0, 0, -300);
    frames(27);   // counters 0 to 26
    const double widest = b->middle_bar_height;
    EXPECT_NEAR(widest, 98.85, 0.01);
    for (int counter = 27; counter <= 46; ++counter) {
        frames(1);
        EXPECT_EQ(b->middle_bar_height, widest) << "counter " << counter;
    }
    // Counter 47 is the first on which the band narrows again.
    frames(1);
    EXPECT_LT(b->middle_bar_height, widest);
}

TEST_F(effects, banner_mid_flight_picture) {
    plat::room_add({"rm_banner_shot", 0x3a2c28, {}});
    plat::start_room("rm_banner_shot");
    frames(1);
    for (int i = 0; i < 5; ++i) plat::create<box_card>(520 + 220 * i, 760, -100);
    auto* slide = plat::create<obj_prod_text>(0, 0, -300);
    slide->text = "전투 시작";
    slide->text_color = plat::make_color_rgb(255, 0, 0);
    frames(12);   // the text still slides in, the band opening
    plat::harness::save_screen("banner_sliding_in");
    // Makes 35 frames, so the picture shows counter 34, inside the stretch from 26 to 46 where the
    // band keeps its full height.
    frames(23);   // held: band wide, text in the middle with its gradient
    plat::harness::save_screen("banner_held");
}

}  // namespace
