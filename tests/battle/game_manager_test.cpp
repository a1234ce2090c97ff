// The game-room manager: its starting run, the speed button and the action gate.

#include "battle_support.h"
#include "core/global_vars.h"
#include "core/widgets.h"

namespace battle_test {
namespace {

// The settings object with the run hand-over only, without the start-up it runs in the game.
class handover_vars : public obj_global_vars {
public:
    // Persistence keeps the object alive through plat::room_restart, so one instance can feed
    // every restart in a loop. Whoever creates it must destroy it and clear global.vars again, as
    // a room change does not remove it.
    void on_create() override {
        persistent = true;
        global.vars = plat::handle_base(this);
    }
};

using ManagerTest = room_fixture;

TEST_F(ManagerTest, ANewRunStartsWithTheFirstCharactersDeckAndSkill) {
    EXPECT_EQ(global.manager.id(), gm->id());
    EXPECT_EQ(gm->run.now_stage, 1);
    EXPECT_DOUBLE_EQ(gm->run.hp, 50);
    EXPECT_DOUBLE_EQ(gm->run.max_hp, 100);
    EXPECT_EQ(gm->battle.mana, 3);
    EXPECT_EQ(gm->run.enemy_dup_arr_arr.size(), 6u);

    const meta_char chara = meta_char_get(1);
    size_t deck = 0;
    // A deck entry stands for several equal cards, so the deck size is the sum of the counts:
    // entries of 3 and 2 make 5 cards, not 2.
    for (const deck_entry& e : chara.deck_arr) deck += size_t(e.count);
    EXPECT_EQ(gm->battle.deck_arr.size(), deck);
    // The draw pile is a shuffled copy of the deck; nothing is in the hand yet.
    EXPECT_EQ(gm->battle.draw_arr.size(), deck);
    // The draw pile refers to the deck's own card objects, so membership is tested by instance and
    // not by card index.
    for (const card_ref& h : gm->battle.draw_arr) EXPECT_TRUE(card_list_contains(gm->battle.deck_arr, h.get()));
    EXPECT_EQ(gm->draw_cnt, int(deck));
    ASSERT_EQ(gm->battle.skill_arr.size(), 1u);
    EXPECT_EQ(gm->battle.skill_arr.front().get()->card_index, chara.skill_index_arr.front());
    EXPECT_EQ(gm->run.start_skill_index, gm->run.skill_index);
    // The fixed widgets of the screen.
    EXPECT_NE(gm->inst_chara_field.get(), nullptr);
    EXPECT_EQ(gm->inst_hand_field.get()->card_type, CARD_TYPE::DECK_CHARA);
    EXPECT_NE(gm->ui_label_iq.get(), nullptr);
    EXPECT_NE(gm->ui_but_draw.get(), nullptr);
    EXPECT_NE(gm->ui_but_discard.get(), nullptr);
}

TEST_F(ManagerTest, ANewRunTakesTheHandOverAndScalesMaximumIqByDifficulty) {
    auto* vars = plat::create<handover_vars>(0, 0, 0);
    vars->main_char_index = 2;
    vars->skill_index = 36;
    vars->start_seed = 4242;
    // The values sit on the edges of the difficulty bands: 1 doubles the maximum of 100, 2 to 5
    // keep it, and 6 and above lower it to 80. The starting IQ stays 50 in each of them.
    const std::pair<int, double> cases[] = {{1, 200}, {2, 100}, {5, 100}, {6, 80}, {9, 80}};
    for (const auto& [diff, max_hp] : cases) {
        SCOPED_TRACE(diff);
        vars->diff_type = diff;
        plat::room_restart();
        frames(1);
        // The restart replaces the manager, so the pointer kept by the fixture is stale until it
        // is fetched again.
        gm = game_manager();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->run.diff_type, diff);
        EXPECT_DOUBLE_EQ(gm->run.max_hp, max_hp);
        EXPECT_DOUBLE_EQ(gm->run.hp, 50);
        EXPECT_EQ(gm->run.main_char_index, 2);
        EXPECT_EQ(gm->run.skill_index, 36);
        EXPECT_EQ(gm->run.start_skill_index, 36);
        EXPECT_EQ(gm->run.game_seed, 4242);
        ASSERT_EQ(gm->battle.skill_arr.size(), 1u);
        EXPECT_EQ(gm->battle.skill_arr.front().get()->card_index, 36);
        EXPECT_EQ(plat::count<obj_game_manager>(), 1);
    }
    // The object would outlive this test. Destroying it and emptying the handle lets a later test
    // start its run without these choices.
    vars->destroy();
    global.vars = plat::handle_base();
}

TEST_F(ManagerTest, TheSpeedButtonCyclesAndStaysOne) {
    frames(60);   // input comes on
    const int start = gm->battle.battle_speed;
    // Indexed by the speed itself, which runs from 1 to 3; entry 0 only fills the gap.
    const double drag[] = {0, 0.2, 0.3, 0.4};
    for (int press = 1; press <= 3; ++press) {
        // The button is looked up anew for each press, because a press may leave a different
        // instance behind the handle.
        plat::instance* b = gm->ui_but_battle_speed.get();
        ASSERT_NE(b, nullptr);
        plat::harness::click(b->x, b->y);
        frames(10);
        // Speeds wrap from 3 to 1. With a start of 3 the presses give (3 - 1 + 1) % 3 + 1 = 1,
        // then 2, then 3.
        EXPECT_EQ(gm->battle.battle_speed, (start - 1 + press) % 3 + 1);
        EXPECT_EQ(user_var_get("battle_speed", 0), gm->battle.battle_speed);
        EXPECT_DOUBLE_EQ(click_manager()->drag_speed_factor, drag[gm->battle.battle_speed]);
        int buttons = 0;
        // rfind with position 0 is a prefix test, so the button counts whichever speed its sprite
        // shows.
        for (obj_ui_but* u : plat::all<obj_ui_but>())
            if (u->sprite_index.rfind("spr_but_play", 0) == 0) ++buttons;
        EXPECT_EQ(buttons, 1);
    }
    EXPECT_EQ(gm->battle.battle_speed, start);
}

TEST_F(ManagerTest, PlayerActionsWaitForAnIdleQueue) {
    frames(60);
    EXPECT_TRUE(game_click_ok());
    // Each condition is broken alone and restored before the next. No frame runs in between, so
    // the queue cannot consume the entry before the gate is asked.
    gm->battle.turn_arr.push_back(turn_st{});
    EXPECT_FALSE(game_click_ok());
    gm->battle.turn_arr.clear();
    gm->battle.isTurnProd = true;
    EXPECT_FALSE(game_click_ok());
    gm->battle.isTurnProd = false;
    click_set_active(false);
    EXPECT_FALSE(game_click_ok());
}

}  // namespace
}  // namespace battle_test
