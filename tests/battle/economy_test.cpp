// IQ, dia and the run resources: the difficulty's factor, gains up to the maximum, spendings
// down to the game over, the over-damage cap, dia payment, the poverty discard, resource
// gains with the score conversion, prices, and the resource rows with their tooltip.

#include <cmath>
#include <string>

#include "battle/economy.h"
#include "battle/resource_hud.h"
#include "battle/status.h"
#include "battle_support.h"
#include "cardview/cardview.h"
#include "core/widgets.h"

namespace battle_test {
namespace {

using EconomyTest = room_fixture;

int resource(const obj_game_manager& gm, int code) { return gm.run.resource_get(code); }

std::vector<int> hud_rows() {
    std::vector<std::pair<double, int>> rows;
    for (obj_resource* r : plat::all<obj_resource>()) rows.push_back({-r->y, r->resource_type});
    std::sort(rows.begin(), rows.end());
    std::vector<int> out;
    for (const auto& [y, code] : rows) out.push_back(code);
    return out;
}

TEST_F(EconomyTest, IqGainsFollowTheDifficultyAndStopAtTheMaximum) {
    const struct { int diff; double in, out; } scaled[] = {
        {1, 20, 30}, {1, 5, 7}, {2, 20, 20}, {3, 20, 20}, {4, 20, 14}, {9, 5, 4},
    };
    for (const auto& k : scaled) {
        SCOPED_TRACE(k.diff);
        gm->run.diff_type = k.diff;
        EXPECT_DOUBLE_EQ(iq_calc(k.in), k.out);
    }

    gm->run.hp = 95;
    gm->run.max_hp = 100;
    gm->run.total_iq_gain = 0;
    iq_gain(30);
    EXPECT_DOUBLE_EQ(gm->run.hp, 100);
    EXPECT_DOUBLE_EQ(gm->run.total_iq_gain, 5);
    iq_gain(10);   // already full: nothing added, nothing counted
    EXPECT_DOUBLE_EQ(gm->run.total_iq_gain, 5);

    // The IQ label eases to the new value.
    auto* label = dynamic_cast<obj_ui_label_iq*>(gm->ui_label_iq.get());
    ASSERT_NE(label, nullptr);
    gm->run.hp = 40;
    label->value = 40;
    iq_gain(10);
    frames(25);
    EXPECT_DOUBLE_EQ(label->value, 50);
    EXPECT_DOUBLE_EQ(label->text_scale, label->text_scale_start);
}

TEST_F(EconomyTest, OverDamageIsCappedByBooks) {
    gm->run.hp = 10;
    gm->run.max_hp = 100;
    EXPECT_DOUBLE_EQ(iq_gain_over_deal(40), 9);
    EXPECT_DOUBLE_EQ(gm->run.hp, 19);
    *gm->run.resource_ref(RESOURCE_TYPE::BOOK) = 3;
    EXPECT_DOUBLE_EQ(iq_gain_over_deal(40), 12);
    EXPECT_DOUBLE_EQ(iq_gain_over_deal(5), 5);
    // The cut amount is answered even where the maximum lets less through.
    gm->run.hp = 98;
    EXPECT_DOUBLE_EQ(iq_gain_over_deal(40), 12);
    EXPECT_DOUBLE_EQ(gm->run.hp, 100);
}

// The run flow's game over, counted.
struct counting_flow : game_room_flow {
    obj_game_manager* gm = nullptr;
    int game_overs = 0;
    void game_over() override {
        ++game_overs;
        gm->run.isGameover = true;
    }
};

TEST_F(EconomyTest, SpendingEndsTheRunOnceAtZero) {
    counting_flow flow;
    flow.gm = gm;
    game_room_flow_set(&flow);
    int& game_overs = flow.game_overs;
    gm->run.hp = 30;
    EXPECT_DOUBLE_EQ(iq_use(10), 10);
    EXPECT_DOUBLE_EQ(gm->run.hp, 20);
    EXPECT_EQ(game_overs, 0);

    gm->run.hp = 12;
    gm->run.total_iq_use = 0;
    EXPECT_DOUBLE_EQ(iq_use(20), 12);
    EXPECT_DOUBLE_EQ(gm->run.hp, 0);
    EXPECT_DOUBLE_EQ(gm->run.total_iq_use, 12);
    EXPECT_EQ(game_overs, 1);
    EXPECT_DOUBLE_EQ(iq_use(5), 0);
    EXPECT_EQ(game_overs, 1);

    // Without the run flow the battle still stops for good.
    game_room_flow_set(nullptr);
    gm->run.isGameover = false;
    gm->run.hp = 3;
    turn_st t;
    t.turn_type = TURN_TYPE::TURN_START;
    turn_push_back(gm->battle.turn_arr, t);
    iq_use(3);
    EXPECT_TRUE(gm->run.isGameover);
    EXPECT_TRUE(gm->battle.turn_arr.empty());
}

TEST_F(EconomyTest, DiaPaymentAndThePovertyDiscard) {
    clear_cards();
    frames(1);
    obj_card* plain = card_create_obj(0, 0, CARD_TYPE::DECK_CHARA, 1007);
    obj_card* iced = card_create_obj(0, 0, CARD_TYPE::DECK_CHARA, 1007);
    iced->cc_arr.push_back(CC_TYPE::ICE);
    cc_update(*iced);

    gm->battle.mana = 3;
    mana_use(iced);
    EXPECT_EQ(gm->battle.mana, 3);
    mana_use(plain);
    EXPECT_EQ(gm->battle.mana, 2);
    plain->cost = 5;   // a payment larger than the dia leaves none, never less
    mana_use(plain);
    EXPECT_EQ(gm->battle.mana, 0);

    obj_card* poor = card_create_obj(0, 0, CARD_TYPE::DECK_CHARA, 8);
    ASSERT_TRUE(cc_has(*poor, CC_TYPE::POVERTY));
    gm->battle.hand_arr = {card_ref(poor)};
    EXPECT_EQ(mana_poor(poor), nullptr);       // nothing else to discard
    gm->battle.hand_arr = {card_ref(plain), card_ref(poor), card_ref(iced)};
    for (int i = 0; i < 16; ++i) {
        gm->battle.hand_arr = {card_ref(plain), card_ref(poor), card_ref(iced)};
        obj_card* gone = mana_poor(poor);
        ASSERT_NE(gone, nullptr);
        EXPECT_NE(gone, poor);
        EXPECT_FALSE(card_list_contains(gm->battle.hand_arr, gone));
        EXPECT_TRUE(card_list_contains(gm->battle.hand_arr, poor));
    }
    EXPECT_EQ(mana_poor(plain), nullptr);      // only a POVERTY card pays this way
}

TEST_F(EconomyTest, PricesRiseWithTheStage) {
    // 60 at stage 2 is exactly 62: whole-number arithmetic, no rounding up of a whole price.
    const struct { int stage; int price; int want; } cases[] = {
        {1, 60, 61}, {2, 60, 62}, {30, 60, 90}, {1, 0, 0}, {7, 40, 45}, {17, 20, 26},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stage);
        gm->run.now_stage = k.stage;
        EXPECT_EQ(cost_up_calc(k.price), k.want);
    }
}

TEST_F(EconomyTest, ResourceGainsAndTheScoreConversion) {
    clear_cards();
    frames(1);
    obj_card* line = card_create_obj(0, 0, CARD_TYPE::CHARA, 1007);   // 4/5
    obj_card* deck = card_create_obj(0, 0, CARD_TYPE::DECK_CHARA, 1008);   // 7/2
    obj_card* enemy = card_create_obj(0, 0, CARD_TYPE::ENEMY, 1007);

    resource_gain(RESOURCE_TYPE::POWER, 2);
    resource_gain(RESOURCE_TYPE::HEART, 3);
    EXPECT_EQ(line->total_atk, 6);
    EXPECT_EQ(line->total_hp, 8);
    EXPECT_EQ(deck->total_atk, 9);
    EXPECT_EQ(enemy->total_atk, 4);          // enemies never take resources
    // Faith counts at once for combat units only.
    line->class_type = CLASS_TYPE::COMBAT;
    card_stat_update(*line);
    resource_gain(RESOURCE_TYPE::FAITH, 1);
    EXPECT_EQ(line->total_atk, 7);
    EXPECT_EQ(line->total_hp, 9);
    EXPECT_EQ(deck->total_atk, 9);

    // Score 8, a gain of 5 and one GENIUS card on the line: 14, so one other resource gains 1.
    line->cc_arr.push_back(CC_TYPE::GENIUS);
    cc_update(*line);
    *gm->run.resource_ref(RESOURCE_TYPE::SCORE) = 8;
    gm->run.total_resource_score = 0;
    int others_before = 0;
    for (int code = 1; code <= 9; ++code)
        if (code != RESOURCE_TYPE::SCORE) others_before += resource(*gm, code);
    resource_gain(RESOURCE_TYPE::SCORE, 5);
    EXPECT_EQ(resource(*gm, RESOURCE_TYPE::SCORE), 4);
    EXPECT_EQ(gm->run.total_resource_score, 6);
    int others_after = 0;
    for (int code = 1; code <= 9; ++code)
        if (code != RESOURCE_TYPE::SCORE) others_after += resource(*gm, code);
    EXPECT_EQ(others_after, others_before + 1);

    // Thirty at once turn into three.
    resource_gain(RESOURCE_TYPE::SCORE, 25);   // 4 + 25 + 1
    EXPECT_EQ(resource(*gm, RESOURCE_TYPE::SCORE), 0);
    others_before = others_after;
    others_after = 0;
    for (int code = 1; code <= 9; ++code)
        if (code != RESOURCE_TYPE::SCORE) others_after += resource(*gm, code);
    EXPECT_EQ(others_after, others_before + 3);

    // A code no table knows gains nothing.
    const auto before = gm->run.resource_arr;
    resource_gain(42, 5);
    EXPECT_EQ(gm->run.resource_arr, before);

    // The growth counters.
    buff_add(7, 2);
    buff_add(7, 1);
    EXPECT_DOUBLE_EQ(buff_get(7), 3);
    EXPECT_DOUBLE_EQ(buff_get(8), 0);
}

TEST_F(EconomyTest, TheResourceRowsShowWhatTheRunHolds) {
    clear_cards();
    frames(1);
    resource_hud_create();
    EXPECT_EQ(hud_rows(), std::vector<int>{RESOURCE_TYPE::SCORE});

    *gm->run.resource_ref(RESOURCE_TYPE::GOLD) = 2;
    *gm->run.resource_ref(RESOURCE_TYPE::TARVISH) = 1;
    resource_gain(RESOURCE_TYPE::POWER, 1);
    // Bottom up in the display's order: power, heart, gold, book, faith, skull, score, soul, tarvish.
    EXPECT_EQ(hud_rows(), (std::vector<int>{RESOURCE_TYPE::POWER, RESOURCE_TYPE::GOLD, RESOURCE_TYPE::SCORE,
                                            RESOURCE_TYPE::TARVISH}));
    for (obj_resource* r : plat::all<obj_resource>()) {
        if (r->resource_type == RESOURCE_TYPE::POWER) {
            EXPECT_DOUBLE_EQ(r->x, 72);
            EXPECT_DOUBLE_EQ(r->y, 780);
            EXPECT_EQ(r->value, 1);
        }
        if (r->resource_type == RESOURCE_TYPE::TARVISH) {
            EXPECT_DOUBLE_EQ(r->y, 780 - 3 * 64);
        }
    }
    // The gained row shows "+1" beside it for a while.
    int floats = 0;
    for (obj_ui_label* l : plat::all<obj_ui_label>())
        if (l->text == "+1") ++floats;
    EXPECT_EQ(floats, 1);
    frames(95);
    floats = 0;
    for (obj_ui_label* l : plat::all<obj_ui_label>())
        if (l->text == "+1") ++floats;
    EXPECT_EQ(floats, 0);

    // The tooltip box stays inside the room.
    const plat::rect r = resource_tooltip_rect_get(1800, 40, 60);
    EXPECT_LE(r.x2, plat::ROOM_WIDTH - 32);
    EXPECT_DOUBLE_EQ(r.y1, 32 + 96 + 12);
    EXPECT_DOUBLE_EQ(r.y2 - r.y1, 84);
}

TEST_F(EconomyTest, TheResourceTooltipAsTheScreenShowsIt) {
    clear_cards();
    frames(1);
    for (int code : {RESOURCE_TYPE::POWER, RESOURCE_TYPE::HEART, RESOURCE_TYPE::BOOK, RESOURCE_TYPE::SOUL,
                     RESOURCE_TYPE::TARVISH})
        *gm->run.resource_ref(code) = code;
    resource_gain(RESOURCE_TYPE::SCORE, 3);
    frames(100);
    obj_resource* row = nullptr;
    for (obj_resource* r : plat::all<obj_resource>())
        if (r->resource_type == RESOURCE_TYPE::POWER) row = r;   // the lowest row: its tooltip meets the dia bar
    ASSERT_NE(row, nullptr);
    plat::harness::mouse_move(row->x + 40, row->y);
    frames(2);
    EXPECT_TRUE(row->isMouseOver);
    EXPECT_EQ(row->hint_text, "[spr_resource_power24,0,0,2] " + resource_desc_get(RESOURCE_TYPE::POWER));
    EXPECT_FALSE(plat::harness::save_screen("battle_resource_tooltip").empty());
    EXPECT_LT(row->depth, -151);   // over the dia bar while hovered
    plat::harness::mouse_move(900, 600);
    frames(1);
    EXPECT_FALSE(row->isMouseOver);
    EXPECT_DOUBLE_EQ(row->depth, -150);
}

// A run and battle of their own (a headless battle) change without touching the screen.
TEST_F(EconomyTest, AStateOfItsOwnChangesWithoutTheScreen) {
    clear_cards();
    frames(1);
    run_state run;
    battle_state bs;
    bs.rng.set_seed(5);
    run.hp = 40;
    run.max_hp = 50;
    EXPECT_DOUBLE_EQ(iq_gain(run, 30), 10);
    EXPECT_DOUBLE_EQ(iq_gain_over_deal(run, 20), 9);
    *run.resource_ref(RESOURCE_TYPE::SCORE) = 9;
    resource_gain(run, bs, RESOURCE_TYPE::SCORE, 3);
    EXPECT_EQ(run.resource_get(RESOURCE_TYPE::SCORE), 2);
    EXPECT_EQ(run.total_resource_score, 3);
    bs.mana = 1;
    obj_card* c = card_create_obj(0, 0, CARD_TYPE::DECK_CHARA, 1007);
    mana_use(bs, c);
    EXPECT_EQ(bs.mana, 0);
    run.now_stage = 30;
    EXPECT_EQ(cost_up_calc(run, 60), 90);
    EXPECT_DOUBLE_EQ(iq_use(run, bs, 99), 50);
    EXPECT_TRUE(run.isGameover);
    EXPECT_TRUE(bs.isEnd);

    // The game room's own state and screen were left alone.
    EXPECT_DOUBLE_EQ(gm->run.hp, 50);
    EXPECT_FALSE(gm->run.isGameover);
    EXPECT_EQ(gm->run.resource_get(RESOURCE_TYPE::SCORE), 0);
    EXPECT_EQ(plat::count<obj_resource>(), 0);
}

}  // namespace
}  // namespace battle_test
