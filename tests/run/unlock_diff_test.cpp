// Unlock conditions with their hints, and the difficulty picker's list and starting choice.
#include "run_support.h"

#include "platform/text.h"

using nlohmann::json;

namespace {

using run_test::game_fixture;

unlock_st cond(int type, int a = 0, int b = 0) {
    unlock_st u;
    u.unlock_type = type;
    switch (type) {
    case UNLOCK_TYPE::STAGE_ANY: u.stage = a; break;
    case UNLOCK_TYPE::STAGE_CHAR: u.char_index = a; u.stage = b; break;
    case UNLOCK_TYPE::CHARA_FIND:
    case UNLOCK_TYPE::TOOL_FIND: u.count = a; break;
    case UNLOCK_TYPE::DIFF_CLEAR: u.diff_type = a; break;
    case UNLOCK_TYPE::SCORE: u.score = a; break;
    }
    return u;
}

TEST_F(game_fixture, unlock_conditions_hold_on_the_records_and_say_what_they_need) {
    boot();
    json ten = json::array();
    for (int i = 0; i < 20; ++i) ten.push_back(i);
    struct row { const char* name; json user; unlock_st c; bool holds; const char* hint; };
    const std::vector<row> rows = {
        {"no records", json::object(), cond(UNLOCK_TYPE::STAGE_ANY, 15), false, "아무 난이도 스테이지 15단계 클리어"},
        {"stage 15 of another character", {{"top_stage_st", {{"3", {{"38", 15}}}}}}, cond(UNLOCK_TYPE::STAGE_ANY, 15), true, nullptr},
        {"stage 14", {{"top_stage_st", {{"1", {{"32", 14}, {"33", 3}}}}}}, cond(UNLOCK_TYPE::STAGE_ANY, 15), false, nullptr},
        {"character 1 alone", {{"top_stage_st", {{"1", {{"32", 30}}}}}}, cond(UNLOCK_TYPE::STAGE_CHAR, 2, 30), false,
         "[c_green][[엘리][/c]로 아무 난이도 스테이지 30단계 클리어"},
        {"character 2 reached 30", {{"top_stage_st", {{"2", {{"36", 30}}}}}}, cond(UNLOCK_TYPE::STAGE_CHAR, 2, 30), true, nullptr},
        {"damaged stage record", {{"top_stage_st", {{"2", "thirty"}}}}, cond(UNLOCK_TYPE::STAGE_CHAR, 2, 1), false, nullptr},
        {"20 units found", {{"chara_find_arr", ten}}, cond(UNLOCK_TYPE::CHARA_FIND, 20), true, "캐릭터 카드 20 종류 수집"},
        {"no tools found", json::object(), cond(UNLOCK_TYPE::TOOL_FIND, 20), false, "도구 카드 20 종류 수집"},
        {"normal cleared", {{"top_diff", 2}}, cond(UNLOCK_TYPE::DIFF_CLEAR, 2), true, "[c_green][[NORMAL][/c] 난이도 클리어"},
        {"easy cleared", {{"top_diff", 1}}, cond(UNLOCK_TYPE::DIFF_CLEAR, 2), false, nullptr},
        {"score reached", {{"top_score", 5000}}, cond(UNLOCK_TYPE::SCORE, 5000), true, "점수 5000 달성 후 클리어"},
        {"no score", json::object(), cond(UNLOCK_TYPE::SCORE, 5000), false, nullptr},
        {"a record kept with a fraction", {{"top_score", 5000.0}}, cond(UNLOCK_TYPE::SCORE, 5000), true, nullptr},
        {"just short, with a fraction", {{"top_score", 4999.0}}, cond(UNLOCK_TYPE::SCORE, 5000), false, nullptr},
        {"unknown kind", {{"top_diff", 9}}, cond(77), false, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        user_data_st_set(r.user);
        EXPECT_EQ(unlock_check(r.c), r.holds);
        EXPECT_EQ(unlock_arr_check({r.c}), r.holds);
        if (r.hint) {
            EXPECT_EQ(unlock_text_get(r.c), r.hint);
        }
    }

    // A list holds when every condition does; empty holds; the debug flag opens everything.
    user_data_st_set({{"top_diff", 3}});
    EXPECT_TRUE(unlock_arr_check({}));
    EXPECT_FALSE(unlock_arr_check({cond(UNLOCK_TYPE::DIFF_CLEAR, 2), cond(UNLOCK_TYPE::SCORE, 1)}));
    vars()->isTest = true;
    EXPECT_TRUE(unlock_arr_check({cond(UNLOCK_TYPE::SCORE, 1)}));
}

TEST_F(game_fixture, character_select_shows_locks_dia_and_the_unlock_popup) {
    boot(json{{"clear_diff_st", {{"1:32", 3}, {"1:33", 2}}}});
    enter(RM_CHARA_SELECT, 40);
    // Character 1 shows dia 5 (3 + 2); the others 0.
    std::vector<std::string> dia;
    for (obj_ui_label* l : plat::all<obj_ui_label>())
        if (l->text.size() == 1 && std::isdigit(static_cast<unsigned char>(l->text[0]))) dia.push_back(l->text);
    EXPECT_EQ(dia, (std::vector<std::string>{"5", "0", "0"}));

    // A locked portrait opens the conditions; any press closes them again.
    std::vector<obj_ui_but*> portraits;
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->sprite_index.rfind("spr_main_char_", 0) == 0) portraits.push_back(b);
    ASSERT_EQ(portraits.size(), 3u);
    EXPECT_EQ(portraits[2]->image_blend, plat::c_black);
    press(portraits[2]);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::POPUP);
    int rows = 0;
    for (obj_ui_label* l : plat::all<obj_ui_label>()) rows += l->text.find("30") != std::string::npos;
    EXPECT_EQ(rows, 1);
    plat::harness::click(100, 1000);
    frames(2);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);

    // An open one hands the character over.
    press(portraits[0]);
    EXPECT_TRUE(until_room(RM_CHARA_SETTING));
    EXPECT_EQ(vars()->main_char_index, 1);
}

TEST_F(game_fixture, the_picker_lists_and_starts_at_unlocked_difficulties) {
    boot();
    struct row { const char* name; json user; std::vector<int> listed; std::vector<int> open; int start; };
    const std::vector<row> rows = {
        {"new user", json::object(), {1, 2, 3, 4}, {1, 2}, 2},
        {"normal cleared", {{"clear_diff_st", {{"1:32", 2}}}}, {1, 2, 3, 4}, {1, 2, 3}, 2},
        {"velmark cleared", {{"clear_diff_st", {{"1:32", 4}}}}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, 2},
        {"all cleared", {{"clear_diff_st", {{"1:32", 8}}}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 2},
        {"remembered easy", {{"before_diff_st", {{"1:32", 1}}}}, {1, 2, 3, 4}, {1, 2}, 1},
        {"remembered but locked", {{"before_diff_st", {{"1:32", 4}}}, {"clear_diff_st", {{"1:32", 2}}}},
         {1, 2, 3, 4}, {1, 2, 3}, 3},
        {"remembered out of range", {{"before_diff_st", {{"1:32", 42}}}}, {1, 2, 3, 4}, {1, 2}, 2},
        {"remembered of another type", {{"before_diff_st", {{"1:32", "hard"}}}}, {1, 2, 3, 4}, {1, 2}, 2},
        {"another skill's clear", {{"clear_diff_st", {{"1:33", 8}}}}, {1, 2, 3, 4}, {1, 2}, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        user_data_st_set(r.user);
        std::vector<int> listed, open;
        for (const cs_diff_entry& e : cs_diff_list_get(1, 32)) {
            listed.push_back(e.diff_type);
            if (e.isUnlock) open.push_back(e.diff_type);
        }
        EXPECT_EQ(listed, r.listed);
        EXPECT_EQ(open, r.open);
        EXPECT_EQ(cs_diff_start_get(1, 32), r.start);
    }
    // The description: easy's own lines, none for normal, and hard and up stack downwards.
    EXPECT_EQ(cs_diff_desc_get(1), meta_diff_get(1).diff_desc_arr);
    EXPECT_TRUE(cs_diff_desc_get(2).empty());
    std::vector<std::string> five = meta_diff_get(5).diff_desc_arr;
    for (int d : {4, 3})
        for (const auto& l : meta_diff_get(d).diff_desc_arr) five.push_back(l);
    EXPECT_EQ(cs_diff_desc_get(5), five);
}

TEST_F(game_fixture, the_picker_remembers_a_choice_per_skill_and_refuses_locked_ones) {
    boot(json{{"top_diff", 3}});   // skill 34 opens after a cleared NORMAL
    vars()->main_char_index = 1;
    enter(RM_CHARA_SETTING, 40);
    const std::string normal = meta_diff_get(2).text, easy = meta_diff_get(1).text;
    // The heading of the skill panel, which the list of four reaches down to.
    obj_ui_label* heading = nullptr;
    for (obj_ui_label* l : plat::all<obj_ui_label>())
        if (l->text == text_get(TEXT_SECTION::UI, "skill_select", "능력 선택")) heading = l;
    ASSERT_NE(heading, nullptr);
    press_text(normal);
    ASSERT_EQ(focus_type_get(), FOCUS_TYPE::CARD_LIST);
    // Nothing of the skill panel shows under the list while it is open. The heading's words
    // start at the left of its box.
    const double left = heading->x - inst_width(*heading) / 2;
    const double th = plat::text_height(heading->text, heading->text_scale);
    const plat::rect h{left, heading->y - th / 2, left + plat::text_width(heading->text, heading->text_scale),
                       heading->y + th / 2};
    bool reaches = false;
    for (const obj_ui_but* e : plat::all<obj_ui_but>()) {
        const plat::rect r = e->bbox();
        reaches |= e->text == meta_diff_get(4).text && r.x1 < h.x2 && h.x1 < r.x2 && r.y1 < h.y2 && h.y1 < r.y2;
    }
    EXPECT_TRUE(reaches);
    EXPECT_FALSE(heading->visible);
    for (auto* v : plat::all<ui_card_view_kind>()) EXPECT_FALSE(v->visible);
    // Locked: the toast, nothing chosen.
    press_text(meta_diff_get(4).text);
    EXPECT_EQ(toasts(), std::vector<std::string>{"이전 난이도를 클리어해야 해금됩니다"});
    press_text(easy);
    EXPECT_EQ(user_var_get("before_diff_st", json())["1:32"], 1);
    press_text(text_get(TEXT_SECTION::UI, "ok", "확인"));
    frames(2);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
    ASSERT_NE(button(easy), nullptr);
    EXPECT_TRUE(heading->visible);
    for (auto* v : plat::all<ui_card_view_kind>()) EXPECT_TRUE(v->visible);

    // Another skill shows its own remembered difficulty (none: NORMAL), and coming back shows EASY.
    std::vector<plat::instance*> skills;
    for (auto* v : plat::all<ui_card_view_kind>()) skills.push_back(v);
    ASSERT_GE(skills.size(), 2u);
    press(skills[1]);
    EXPECT_NE(button(normal), nullptr);
    skills.clear();
    for (auto* v : plat::all<ui_card_view_kind>()) skills.push_back(v);
    press(skills[0]);
    EXPECT_NE(button(easy), nullptr);

    // The start hands the run over and writes the choice to user.dat.
    press_text(text_get(TEXT_SECTION::UI, "game_start", "게임시작"));
    EXPECT_TRUE(until_room(RM_GAME));
    EXPECT_EQ(vars()->skill_index, 32);
    EXPECT_EQ(vars()->diff_type, 1);
    EXPECT_EQ(user_file()["before_diff_st"]["1:32"], 1);
}

}  // namespace
