// Every menu room and overlay as the player sees it, in Korean and in English.
#include "run_support.h"

#include "core/lang.h"
#include "run/result.h"

namespace {

using run_test::game_fixture;

// One run of the test: lang goes into the screenshot and test names, lang_type into user.dat, and
// group (0 to 3) picks the branch of screens taken.
struct screens_case { const char* lang; int lang_type; int group; };

class screens : public game_fixture, public ::testing::WithParamInterface<screens_case> {};

// Nothing here compares pixels: a case fails when a widget to press is missing, the game manager
// is absent or a screenshot comes back without a name.
TEST_P(screens, of_the_menus) {
    const screens_case c = GetParam();
    // The system language stays "ko" for each case, so lang_type in user.dat is what tells the
    // English runs from the Korean ones. The full window is for the screenshots.
    boot(nlohmann::json{{"lang_type", c.lang_type}, {"nickname", "[c_red]라온"}, {"isTuto", false},
                        {"top_stage_st", {{"1", {{"32", 15}}}}}, {"chara_find_arr", {1007, 1008, 1}},
                        {"total_card_gain_st", {{"16:1007", 3}}}},
         true);
    // Keeps the two languages' pictures apart, such as run_kr_title and run_en_title.
    const std::string p = std::string("run_") + c.lang + "_";
    if (c.group == 0) {
        enter(RM_TITLE);
        shot(p + "title");
        option_ui_create();
        frames(20);
        shot(p + "options_lang");
        // Buttons are found by their shown text, so the label is looked up in the current
        // language; "Back" is the same literal in both.
        press_text(text_get(TEXT_SECTION::UI, "sound", "소리"));
        shot(p + "options_sound");
        press_text(text_get(TEXT_SECTION::UI, "game", "게임"));
        shot(p + "options_game");
        press_text("Back");
        frames(30);
        credit_ui_create();
        frames(20);
        shot(p + "credits");
    } else if (c.group == 1) {
        enter(RM_CHARA_SELECT);
        shot(p + "chara_select");
        unlock_ui_create(meta_char_get(3).unlock_arr);
        frames(20);
        shot(p + "unlock_popup");
        // The setting room is entered directly, with no press on the select screen, so the
        // character is set by hand first.
        vars()->main_char_index = 1;
        enter(RM_CHARA_SETTING);
        shot(p + "chara_setting");
        press(button(meta_diff_get(2).text));
        frames(20);
        shot(p + "diff_picker");
    } else if (c.group == 3) {
        enter(RM_GAME, 5);
        obj_game_manager* gm = game_manager();
        ASSERT_NE(gm, nullptr);
        vars()->isTest = true;
        gm->run.isGameover = true;
        gm->run.now_stage = 12;
        gm->run.death_cause_arr = {1};
        gm->run.best_total_card_index = 18;
        gm->run.total_card_use_cnt_st = {{"1:1007", 6}, {"13:15", 2}};
        // Nothing is pressed between the next two shots: the result screen has to follow from the
        // game over by frames alone.
        plat::create<obj_game_over>(0, 0, -290);
        frames(200);
        shot(p + "game_over");
        frames(100);
        shot(p + "result");
        press_text(text_get(TEXT_SECTION::UI, "deck", "덱"));
        frames(20);
        shot(p + "deck_viewer");
        enter(RM_TITLE);
        const std::string save = nlohmann::json{{"stage", 30}, {"hp", 1}, {"max_hp", 1}, {"mana", 3}, {"game_seed", 1},
                                                {"diff_type", 5}, {"deck_arr", nlohmann::json::array()},
                                                {"skill_arr", nlohmann::json::array()}}.dump();
        nlohmann::json rows = nlohmann::json::array();
        // Seven rows with falling scores, 9000 down to 4800; the second has a nickname with a
        // colour tag in it.
        for (int i = 0; i < 7; ++i)
            rows.push_back({{"rank", i + 1}, {"nickname", i == 1 ? "[c_red]라온" : "Pelk" + std::to_string(i)},
                            {"char_index", 1 + i % 3}, {"skill_index", 32 + i}, {"total_dia", 20 - i},
                            {"stage", 30 - i}, {"score", 9000 - 700 * i}, {"version", 225}, {"save", save}});
        // The reply is handed straight to the overlay, so no server is needed.
        rank_ui_list_create({{"ret_code", 0}, {"rank_list", rows}});
        frames(20);
        shot(p + "ranking");
    } else {
        enter(RM_DICT);
        shot(p + "dict_units");
        press_text(text_get(TEXT_SECTION::UI, "chara", "캐릭터"));
        frames(20);
        shot(p + "dict_tools");
    }
}

// Indexed by group, not by branch order: {"en", 2, 3} gives "en_run_end". A new group needs an
// entry here, or the read runs past the array.
std::string screens_name(const ::testing::TestParamInfo<screens_case>& info) {
    static const char* groups[] = {"title", "select_setting", "dict", "run_end"};
    return std::string(info.param.lang) + "_" + groups[info.param.group];
}

INSTANTIATE_TEST_SUITE_P(rooms, screens,
                         ::testing::Values(screens_case{"kr", 1, 0}, screens_case{"kr", 1, 1}, screens_case{"kr", 1, 2},
                                           screens_case{"kr", 1, 3}, screens_case{"en", 2, 0}, screens_case{"en", 2, 1},
                                           screens_case{"en", 2, 2}, screens_case{"en", 2, 3}),
                         screens_name);

}  // namespace
