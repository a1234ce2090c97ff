// The pictures of the README: the title, a stage with a full hand and the reward screen, in
// English, reached as a player would from a fixed seed with the clock held, so the same game
// gives the same pictures. They are written at half size with a palette under the
// screens dir; tools/readme_shots.sh points that dir at docs/.
#include "run_support.h"

#include "battle/battle_end.h"
#include "battle/hand.h"
#include "platform/system.h"
#include "run/event_choice.h"
#include "support/run_player.h"

using nlohmann::json;

namespace {

struct readme_pictures : run_test::game_fixture {
    void SetUp() override { plat::clock_override(0); }
    void TearDown() override {
        plat::clock_override(-1);
        game_fixture::TearDown();
    }
    // A few drawn frames, so what was just painted shows, then the picture.
    static void picture(const std::string& name) {
        frames(30);
        const plat::image screen = plat::harness::screenshot();
        ASSERT_EQ(screen.width(), 1920);
        EXPECT_TRUE(screen.halved().save_png_indexed(plat::harness::screens_dir() + "/" + name + ".png")) << name;
    }
    static bool ready() { return run_player::player::base_ready() && click_manager()->isClickActive; }
};

TEST_F(readme_pictures, the_title_a_stage_and_the_reward_screen) {
    boot(json{{"lang_type", 2}, {"isTuto", false}, {"nickname", "Player"}}, true, "en");
    plat::window_set_size(1920, 1080);   // the room at its own size, halved for the picture
    plat::room_goto(RM_TITLE);
    ASSERT_TRUE(run_player::until_room(RM_TITLE) && run_player::until_input());
    ASSERT_NE(button("Start Game"), nullptr);
    picture("readme_title");

    ASSERT_TRUE(run_player::title_to_run(1, 1, 82));
    obj_game_manager* gm = game_manager();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(run_player::until(ready, 2000));

    // Two units onto the line, then a new turn deals a full hand again.
    for (int n = 0; n < 2; ++n) {
        obj_card* unit = nullptr;
        for (const card_ref& h : gm->battle.hand_arr)
            if (obj_card* c = h.get(); c && c->card_type == CARD_TYPE::DECK_CHARA && !c->isCcSacrifice) unit = c;
        if (!unit) break;
        plat::harness::mouse_move(700 + 260.0 * n, 560);
        run_player::steps(1);
        ASSERT_TRUE(hand_card_summon(unit));
        ASSERT_TRUE(run_player::until(ready, 2000));
    }
    const size_t line = gm->battle.chara_arr.size();
    EXPECT_EQ(line, 2u);
    turn_end();
    ASSERT_TRUE(run_player::until([&] { return ready() && gm->battle.hand_arr.size() == 5; }, 2000));
    plat::harness::mouse_move(40, 600);   // the pointer away from every card: no tooltip
    EXPECT_EQ(gm->battle.left_turn, gm->battle.max_turn - 1);
    EXPECT_EQ(gm->battle.mana, gm->run.max_mana);
    EXPECT_EQ(gm->battle.chara_arr.size(), line);
    EXPECT_FALSE(gm->battle.enemy_arr.empty());
    picture("readme_stage");

    // The battle plays itself, at the fastest speed since it is not pictured; the "Get IQ"
    // panel, then the reward screen.
    gm->battle.battle_speed = 3;
    battle_start();
    ASSERT_TRUE(run_player::until([&] {
        if (focus_type_get() == FOCUS_TYPE::EVENT_CHOICE && plat::count<obj_event_choice>() > 0) return true;
        if (click_manager()->isClickActive && focus_type_get() == FOCUS_TYPE::EVENT_CHOICE) {
            if (obj_ui_but* next = run_player::button_on(FOCUS_TYPE::EVENT_CHOICE, "Next")) run_player::tap(next);
        }
        return false;
    }, 20000));
    ASSERT_TRUE(run_player::until_input());
    plat::harness::mouse_move(40, 600);
    run_player::steps(150);   // the tiles settle
    // This seed's first offer holds a unit card, a tool card and a pack.
    EXPECT_EQ(plat::count<obj_event_choice>(), 3);
    EXPECT_EQ(plat::count<obj_event_choice_card>(), 2);
    EXPECT_NE(run_player::button_on(FOCUS_TYPE::EVENT_CHOICE, "Next Stage"), nullptr);
    picture("readme_reward");
}

}  // namespace
