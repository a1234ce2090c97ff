// Every menu room and overlay as the player sees it, in Korean and in English.
#include "run_support.h"

#include "core/lang.h"

namespace {

using run_test::game_fixture;

struct screens_case { const char* lang; int lang_type; int group; };

class screens : public game_fixture, public ::testing::WithParamInterface<screens_case> {};

TEST_P(screens, of_the_menus) {
    const screens_case c = GetParam();
    boot(nlohmann::json{{"lang_type", c.lang_type}, {"nickname", "[c_red]라온"}, {"isTuto", false},
                        {"top_stage_st", {{"1", {{"32", 15}}}}}, {"chara_find_arr", {1007, 1008, 1}},
                        {"total_card_gain_st", {{"16:1007", 3}}}});
    const std::string p = std::string("run_") + c.lang + "_";
    if (c.group == 0) {
        enter(RM_TITLE);
        shot(p + "title");
        option_ui_create();
        frames(20);
        shot(p + "options_lang");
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
        vars()->main_char_index = 1;
        enter(RM_CHARA_SETTING);
        shot(p + "chara_setting");
        press(button(meta_diff_get(2).text));
        frames(20);
        shot(p + "diff_picker");
    } else {
        enter(RM_DICT);
        shot(p + "dict_units");
        press_text(text_get(TEXT_SECTION::UI, "chara", "캐릭터"));
        frames(20);
        shot(p + "dict_tools");
    }
}

std::string screens_name(const ::testing::TestParamInfo<screens_case>& info) {
    static const char* groups[] = {"title", "select_setting", "dict"};
    return std::string(info.param.lang) + "_" + groups[info.param.group];
}

INSTANTIATE_TEST_SUITE_P(rooms, screens,
                         ::testing::Values(screens_case{"kr", 1, 0}, screens_case{"kr", 1, 1}, screens_case{"kr", 1, 2},
                                           screens_case{"en", 2, 0}, screens_case{"en", 2, 1}, screens_case{"en", 2, 2}),
                         screens_name);

}  // namespace
