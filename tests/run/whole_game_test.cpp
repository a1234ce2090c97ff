// A whole game driven by the player's presses: title, character select, setting, the game
// room and its options, the end of the run, the result screen and back to the title.
#include "run_support.h"

using nlohmann::json;

namespace {

using run_test::game_fixture;

TEST_F(game_fixture, from_the_title_through_a_run_and_back) {
    boot(json{{"isTuto", false}, {"nickname", "라온"}});
    ASSERT_TRUE(until_room(BOOT_ROOM, 1));
    plat::room_goto(RM_TITLE);   // what the program does after its boot room
    frames(55);
    const int64_t seed = vars()->start_seed;
    EXPECT_FALSE(vars()->isLoad);

    press_text("게임시작");
    ASSERT_TRUE(until_room(RM_CHARA_SELECT));
    frames(25);
    obj_ui_but* first = nullptr;
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->sprite_index == meta_char_get(1).sprite) first = b;
    press(first);
    ASSERT_TRUE(until_room(RM_CHARA_SETTING));
    frames(25);
    press_text(meta_diff_get(2).text);
    press_text(meta_diff_get(1).text);
    press_text(text_get(TEXT_SECTION::UI, "ok", "확인"));
    frames(2);
    press_text(text_get(TEXT_SECTION::UI, "game_start", "게임시작"));
    ASSERT_TRUE(until_room(RM_GAME));
    frames(2);
    obj_game_manager* gm = game_manager();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->run.main_char_index, 1);
    EXPECT_EQ(gm->run.diff_type, 1);
    EXPECT_EQ(gm->run.game_seed, seed);
    frames(60);
    // The first turn's hand is dealt before the room takes a press again.
    for (int i = 0; i < 200 && !click_manager()->isClickActive; ++i) frames(1);

    // The game room's options: open and close again.
    press(button_sprite("spr_but_option"));
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::MENU);
    EXPECT_NE(button(text_get(TEXT_SECTION::UI, "restart", "재시작")), nullptr);
    frames(15);
    shot("run_kr_game_options");
    press_text("Back");
    frames(25);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);

    // The last battle is over: the result screen, then the title.
    gm->run.now_stage = gm->run.max_stage;
    game_ui_result_create();
    frames(40);
    EXPECT_EQ(user_file()["top_stage_st"]["1"]["32"], 30);
    press_text(text_get(TEXT_SECTION::UI, "return_main", "메인으로"));
    ASSERT_TRUE(until_room(RM_TITLE));
    frames(55);
    EXPECT_NE(vars()->start_seed, NONE_VALUE);
    // No run to continue after its end.
    EXPECT_EQ(button("이어하기"), nullptr);
    EXPECT_NE(button("게임시작"), nullptr);
}

}  // namespace
