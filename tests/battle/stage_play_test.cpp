// A stage played on the real battle screen with the pointer, from its first draw to its
// reward, and the outcomes of a battle with the IQ they pay. Screens are written to look at.

#include <algorithm>

#include "battle/battle_end.h"
#include "battle/drop.h"
#include "battle/hand.h"
#include "battle/resource.h"
#include "battle/stage.h"
#include "battle_support.h"
#include "core/float_text.h"
#include "core/widgets.h"
#include "platform/harness.h"

namespace battle_test {
namespace {

struct StagePlayTest : room_fixture {
    stage_flow_default flow;

    void SetUp() override {
        room_fixture::SetUp();
        game_room_flow_set(&flow);
    }
    // Frames until the stage's first turn has dealt its hand and the player may act.
    bool until_dealt(int n = 600) {
        for (int i = 0; i < n; ++i) {
            if (gm->battle.hand_arr.size() == 5 && game_click_ok()) return true;
            frames(1);
        }
        return false;
    }
    // Frames until the player may act again (at most n); answers whether that came.
    bool until_idle(int n = 600) {
        for (int i = 0; i < n; ++i) {
            if (game_click_ok()) return true;
            frames(1);
        }
        return game_click_ok();
    }
    void drag(double fx, double fy, double tx, double ty, const std::string& shot = "") {
        plat::harness::mouse_move(fx, fy);
        plat::harness::mouse_press(fx, fy);
        frames(10);
        for (int i = 1; i <= 12; ++i) {
            plat::harness::mouse_move(fx + (tx - fx) * i / 12, fy + (ty - fy) * i / 12);
            frames(1);
        }
        frames(8);
        if (!shot.empty()) {
            EXPECT_FALSE(plat::harness::save_screen(shot).empty());
        }
        plat::harness::mouse_release(tx, ty);
        frames(2);
    }
    obj_card* hand_find(int card_type) const {
        for (const card_ref& h : gm->battle.hand_arr)
            if (obj_card* c = h.get(); c && c->card_type == card_type && !c->isCcSacrifice) return c;
        return nullptr;
    }
    obj_ui_but* layer_button(int layer) const {
        for (obj_ui_but* b : plat::all<obj_ui_but>())
            if (b->focus_type == layer) return b;
        return nullptr;
    }
    void click_widget(const plat::handle_base& h) {
        plat::instance* w = h.get();
        ASSERT_NE(w, nullptr);
        plat::harness::click(w->x, w->y);
        frames(1);
    }
    // Summons unit cards onto the line while dia lasts.
    void summon_all(bool first_shot) {
        while (gm->battle.mana > 0 && gm->battle.chara_arr.size() < 6) {
            obj_card* c = hand_find(CARD_TYPE::DECK_CHARA);
            if (!c) return;
            const size_t before = gm->battle.chara_arr.size();
            drag(c->x, c->y, 760 + 90.0 * double(before), 530, first_shot ? "stage_play_drag_over_line" : "");
            first_shot = false;
            EXPECT_EQ(gm->battle.chara_arr.size(), before + 1);
            ASSERT_TRUE(until_idle());
        }
    }
    obj_ui_but* panel_wait() {
        for (int i = 0; i < 6000; ++i) {
            if (obj_ui_but* next = layer_button(FOCUS_TYPE::EVENT_CHOICE); next && click_manager()->isClickActive) return next;
            frames(1);
        }
        return nullptr;
    }
};

TEST_F(StagePlayTest, AStageIsPlayedFromItsFirstDrawToItsReward) {
    gm->battle.battle_speed = 2;
    ASSERT_TRUE(until_dealt());
    ASSERT_EQ(gm->battle.hand_arr.size(), 5u);
    ASSERT_EQ(gm->battle.enemy_arr.size(), 7u);
    frames(30);
    EXPECT_FALSE(plat::harness::save_screen("stage_play_start").empty());

    // Units onto the line; turn ends until a tool comes, then the tool on the first unit.
    card_ref victim;
    bool first = true;
    for (int turn = 0; turn < 5 && !victim.get(); ++turn) {
        if (turn > 0) {
            click_widget(gm->ui_but_turn_end);
            ASSERT_TRUE(until_idle());
        }
        obj_card* tool = hand_find(CARD_TYPE::TOOL);
        if (tool && gm->battle.chara_arr.empty() && gm->battle.mana > 1) {
            obj_card* c = hand_find(CARD_TYPE::DECK_CHARA);
            if (c) {
                drag(c->x, c->y, 760, 530, first ? "stage_play_drag_over_line" : "");
                first = false;
                ASSERT_TRUE(until_idle());
            }
        }
        tool = hand_find(CARD_TYPE::TOOL);
        if (tool && !gm->battle.chara_arr.empty() && gm->battle.mana > 0) {
            victim = gm->battle.chara_arr.front();
            drag(tool->x, tool->y, victim.get()->x, victim.get()->y);
            frames(6);
            EXPECT_FALSE(plat::harness::save_screen("stage_play_tool_on_unit").empty());
            ASSERT_TRUE(until_idle());
        }
        ASSERT_NO_FATAL_FAILURE(summon_all(first));
        first = false;
    }
    ASSERT_FALSE(victim.id() == plat::NOONE) << "no tool was drawn in five turns";
    EXPECT_FALSE(card_list_contains(gm->battle.chara_arr, victim.get()));   // the golem took its place
    EXPECT_EQ(gm->battle.chara_arr.front().get()->card_index, 1017);

    click_widget(gm->ui_but_battle_start);
    EXPECT_TRUE(gm->battle.isBattle);
    EXPECT_FALSE(click_manager()->isClickActive);
    bool shot = false;
    for (int i = 0; i < 8000 && !gm->battle.isEnd; ++i) {
        frames(1);
        if (!shot && plat::count<obj_damage_new>() >= 2) {
            EXPECT_FALSE(plat::harness::save_screen("stage_play_mid_battle").empty());
            shot = true;
        }
    }
    ASSERT_TRUE(gm->battle.isEnd);
    EXPECT_TRUE(shot);

    obj_ui_but* next = panel_wait();
    ASSERT_NE(next, nullptr);
    frames(40);
    EXPECT_FALSE(plat::harness::save_screen("stage_play_get_iq").empty());
    const double hp = gm->run.hp;
    plat::harness::click(next->x, next->y);
    frames(2);
    EXPECT_GT(gm->run.hp, hp);
    // Without a reward screen the next stage follows.
    frames(120);
    EXPECT_EQ(gm->run.now_stage, 2);
    EXPECT_EQ(gm->battle.enemy_arr.size(), 7u);
}

TEST_F(StagePlayTest, ALostBattleSendsTheSurvivorsAttackToTheIq) {
    gm->run.hp = 100;
    gm->run.max_hp = 200;
    ASSERT_TRUE(until_dealt());
    int owed = 0;
    for (const card_ref& h : gm->battle.enemy_arr) owed += std::max(1, h.get()->total_atk);
    click_widget(gm->ui_but_battle_start);   // nobody on the line: lost at once
    bool shot = false;
    for (int i = 0; i < 600 && !shot; ++i) {
        frames(1);
        if (plat::count<obj_battle_lose_damage>() == 7) {
            frames(12);
            EXPECT_FALSE(plat::harness::save_screen("stage_play_loss_to_iq").empty());
            shot = true;
        }
    }
    ASSERT_TRUE(shot);
    obj_ui_but* next = panel_wait();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(gm->battle.battle_result, BATTLE_RESULT::LOSE);
    EXPECT_DOUBLE_EQ(gm->run.hp, 100 - owed);
    plat::harness::click(next->x, next->y);
    frames(2);
    EXPECT_DOUBLE_EQ(gm->run.hp, 100 - owed + iq_calc(20));
}

TEST_F(StagePlayTest, EachOutcomePaysItsIqAndTheFirstDecisionStands) {
    struct outcome_case {
        void (*decide)();
        int result;
        double hp_after;
        double max_after;
    };
    // Difficulty 2: the amounts as written. Three turn ends left on a win: +15 maximum first.
    const outcome_case cases[] = {
        {func_player_win, BATTLE_RESULT::WIN, 90, 115},
        {func_player_draw, BATTLE_RESULT::DRAW, 70, 100},
        {func_player_lose, BATTLE_RESULT::LOSE, 60, 100},
    };
    game_room_flow_set(nullptr);
    for (const outcome_case& c : cases) {
        SCOPED_TRACE(c.result);
        battle_end();   // the stage that followed the last panel
        gm->run.hp = 40;
        gm->run.max_hp = 100;
        gm->run.diff_type = 2;
        gm->battle.left_turn = 3;
        gm->battle.isEnd = false;
        gm->battle.isBattle = true;
        c.decide();
        func_player_lose();   // a later decision only shortens the wait
        EXPECT_EQ(gm->battle.battle_result, c.result);
        EXPECT_EQ(gm->battle.delay, 5);
        func_end();
        EXPECT_FALSE(gm->battle.isBattle);
        obj_ui_but* next = panel_wait();
        ASSERT_NE(next, nullptr);
        plat::harness::click(next->x, next->y);
        frames(2);
        EXPECT_DOUBLE_EQ(gm->run.max_hp, c.max_after);
        EXPECT_DOUBLE_EQ(gm->run.hp, c.hp_after);
        frames(200);   // the panel's layer fades and the next stage starts
        EXPECT_EQ(gm->run.now_stage, 2);
        gm->run.now_stage = 1;
    }
}

}  // namespace
}  // namespace battle_test
