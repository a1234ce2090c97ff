// The title: its main column, the wait before input, the name change, quitting, languages,
// and the dictionary it opens.
#include "run_support.h"

#include "core/sound_manager.h"
#include "platform/dialog.h"

using nlohmann::json;

namespace {

using run_test::game_fixture;

std::vector<std::string> column() {
    std::vector<std::pair<double, std::string>> slots;
    for (obj_ui_but* b : plat::all<obj_ui_but>())
        if (b->vars.count("title_slot")) slots.push_back({b->y, b->text});
    std::sort(slots.begin(), slots.end());
    std::vector<std::string> out;
    for (const auto& s : slots) out.push_back(s.second);
    return out;
}

TEST_F(game_fixture, the_main_column_offers_continue_only_for_a_readable_save) {
    boot();
    struct row { const char* name; std::optional<std::string> save; bool offered; };
    // Every key a continue needs (the save file's required keys).
    const json good = {{"stage", 3}, {"hp", 50}, {"max_hp", 100}, {"mana", 3}, {"game_seed", 7},
                       {"reroll_cnt", 0}, {"shop_mana_cnt", 0}, {"shop_reward_up_cnt", 0},
                       {"enemy_dup_arr_arr", json::parse("[[],[],[],[],[],[]]")}, {"resource_power", 0},
                       {"resource_heart", 0}, {"resource_gold", 0}, {"resource_faith", 0}, {"resource_book", 0},
                       {"resource_skull", 0}, {"resource_score", 0}, {"resource_soul", 0}, {"resource_tarvish", 0},
                       {"deck_arr", json::array()}, {"skill_arr", json::array()}};
    const std::vector<row> rows = {
        {"no save", std::nullopt, false},
        {"a run", good.dump(), true},
        {"not json", std::string("{\"stage\":"), false},
        {"json but no run", std::string("[1,2,3]"), false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        plat::file_delete(plat::data_path("save.dat"));
        if (r.save) plat::file_write(plat::data_path("save.dat"), *r.save + std::string(1, '\0'));
        enter(RM_TITLE, 2);
        const std::vector<std::string> expect = r.offered
            ? std::vector<std::string>{"게임시작", "이어하기", "백과사전", "게임종료"}
            : std::vector<std::string>{"게임시작", "백과사전", "게임종료"};
        EXPECT_EQ(column(), expect);
        // Input waits for the fade-in.
        press_text("백과사전");
        frames(30);
        EXPECT_EQ(plat::room_current(), RM_TITLE);
        frames(20);
        if (r.offered) {
            press_text("이어하기");
            EXPECT_TRUE(until_room(RM_GAME));
            EXPECT_TRUE(vars()->isLoad);
        }
    }
}

TEST_F(game_fixture, a_new_name_is_checked_and_kept_through_quit) {
    boot(json{{"nickname", "라온"}}, true);
    enter(RM_TITLE);
    struct row { const char* name; std::string typed; bool confirm; const char* toast; std::string kept; };
    const std::string k11 = "가나다라마바사아자차카", k12 = k11 + "타";
    const std::vector<row> rows = {
        {"11 Korean characters", k11, true, "입력 성공", k11},
        {"12 Korean characters", k12, true, "잘못된 형식입니다", k11},
        {"markup is a name like any", "[c_red]x", true, "입력 성공", "[c_red]x"},
        {"empty", "", true, nullptr, "[c_red]x"},
        {"cancelled", "라온", false, nullptr, "[c_red]x"},
    };
    option_ui_create();
    frames(25);
    press_text("게임");
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (auto* m : plat::all<obj_msg>()) m->destroy();
        press_text("Name Change");
        ASSERT_TRUE(plat::dialog_is_open());
        for (int i = 0; i < 16; ++i) {
            plat::harness::key_press(8);
            plat::harness::key_release(8);
        }
        if (!r.typed.empty()) plat::harness::text_input(r.typed);
        plat::harness::key_press(r.confirm ? 13 : 27);
        plat::harness::key_release(r.confirm ? 13 : 27);
        frames(3);
        ASSERT_FALSE(plat::dialog_is_open());
        EXPECT_EQ(toasts(), r.toast ? std::vector<std::string>{r.toast} : std::vector<std::string>{});
        EXPECT_EQ(user_var_get("nickname", ""), r.kept);
    }
    // What the dialog itself never lets through is refused as well.
    for (const std::string& bad : {std::string("a\nb"), std::string("a\x07") + "b", std::string("a\xC3"),
                                   std::string("\xE2\x80\xA8")})
        EXPECT_FALSE(nickname_check(bad)) << bad;

    // The footer shows the name as typed, not as markup.
    shot("run_kr_title_markup_name");

    // Quit writes the name first.
    press_text("Back");
    frames(30);
    press_text("게임종료");
    EXPECT_EQ(user_file()["nickname"], "[c_red]x");
}

TEST_F(game_fixture, a_language_choice_restarts_the_title_in_it_and_is_stored) {
    boot();
    enter(RM_TITLE);
    option_ui_create();
    frames(25);
    press_text("English");
    frames(3);
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
    EXPECT_EQ(user_file()["lang_type"], 2);
    EXPECT_EQ(column().front(), text_get(TEXT_SECTION::UI, "game_start", "게임시작"));
    EXPECT_NE(column().front(), "게임시작");

    // Toggles show their state and change the settings at once.
    frames(50);
    option_ui_create();
    frames(25);
    press_text(text_get(TEXT_SECTION::UI, "sound", "소리"));
    obj_ui_but* bgm = button("BGM");
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->image_blend, plat::c_white);
    press(bgm);
    EXPECT_EQ(user_var_get("isBgm", true), false);
    EXPECT_FALSE(sound_manager()->isBgm);
    EXPECT_NE(button("BGM")->image_blend, plat::c_white);
    press_text("Back");
    EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
    EXPECT_FALSE(click_manager()->isClickActive);
    frames(21);
    EXPECT_TRUE(click_manager()->isClickActive);
}

// Türkçe, then 한국어 from the options: the screens show the Korean words again, also those
// only the language files hold (the callers' Korean defaults).
TEST_F(game_fixture, a_switch_back_to_korean_leaves_nothing_of_the_language_before) {
    boot();
    enter(RM_TITLE);
    for (const char* lang : {"Türkçe", "한국어"}) {
        SCOPED_TRACE(lang);
        option_ui_create();
        frames(25);
        press_text(lang);
        frames(3);
        EXPECT_EQ(focus_type_get(), FOCUS_TYPE::BASE);
        frames(50);   // the restarted title takes input again
    }
    EXPECT_EQ(global.lang_type, LANG_TYPE::KR);
    EXPECT_EQ(column().front(), "게임시작");
    option_ui_create();
    frames(25);
    press_text("게임");
    EXPECT_NE(button("튜토리얼"), nullptr);
    EXPECT_EQ(text_get(TEXT_SECTION::UI, "next_stage", "다음 스테이지"), "다음 스테이지");
    EXPECT_EQ(text_get(TEXT_SECTION::UI, "ok", "확인"), "확인");
    EXPECT_EQ(text_get(TEXT_SECTION::TRIGGER, "24", "매 턴 처음 소환 시"), "매 턴 처음 소환 시");
}

// A ranking row shows "-" for every field that failed its check, the name included.
TEST_F(game_fixture, a_ranking_row_shows_a_dash_for_a_name_that_fails_its_check) {
    boot();
    enter(RM_TITLE);
    const json reply = {{"rank_list", json::array({
        {{"rank", 1}, {"nickname", "라온"}},
        {{"rank", 2}, {"nickname", "twelve chars"}},   // 12 code points: one too many
        {{"rank", 3}, {"nickname", 12}},
        {{"rank", 4}},
        {{"rank", 5}, {"nickname", "bad\x01"}},
    })}};
    rank_ui_list_create(reply);
    frames(2);
    std::vector<std::string> names;
    for (obj_ui_label* l : plat::all<obj_ui_label>())
        if (l->text.rfind(" Rank.", 0) == 0) names.push_back(l->text);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{" Rank.1\n라온", " Rank.2\n-", " Rank.3\n-", " Rank.4\n-", " Rank.5\n-"}));
}

TEST_F(game_fixture, the_dictionary_counts_finds_and_shows_the_rest_as_silhouettes) {
    boot(json{{"chara_find_arr", {1007, 18, 99999}}, {"tool_find_arr", json::array()},
              {"total_card_gain_st", {{"16:1007", 4}}}});
    enter(RM_DICT);
    auto count_label = [] {
        for (obj_ui_label* l : plat::all<obj_ui_label>())
            if (l->text.find('/') != std::string::npos) return l->text;
        return std::string();
    };
    struct tally { int found = 0, lock = 0; std::vector<std::string> gains; };
    auto tally_now = [] {
        tally t;
        for (obj_card* c : plat::all<obj_card>()) {
            t.found += c->card_type == CARD_TYPE::VIEW_CHARA || c->card_type == CARD_TYPE::VIEW_TOOL;
            t.lock += c->card_type == CARD_TYPE::LOCK_CHARA || c->card_type == CARD_TYPE::LOCK_TOOL;
        }
        for (obj_ui_label* l : plat::all<obj_ui_label>())
            if (l->text.find("회 획득") != std::string::npos) t.gains.push_back(l->text);
        return t;
    };
    tally units = tally_now();
    EXPECT_EQ(count_label(), "2/120");   // the unknown index is no card of the set
    EXPECT_EQ(units.found, 2);
    EXPECT_EQ(units.lock, 118);
    EXPECT_EQ(units.gains, (std::vector<std::string>{"4회 획득", "0회 획득"}));

    press_text("캐릭터");
    tally tools = tally_now();
    EXPECT_EQ(count_label(), "0/58");
    EXPECT_EQ(tools.found, 0);
    EXPECT_EQ(tools.lock, 58);
    EXPECT_TRUE(tools.gains.empty());

    // Far cards are not drawn; a tab switch back starts the strip at its start.
    frames(8);
    int out = 0;
    for (obj_card* c : plat::all<obj_card>()) out += c->isRoomOut;
    EXPECT_GT(out, 0);
    press_text("도구");
    double first_x = 1e9;
    for (obj_card* c : plat::all<obj_card>()) first_x = std::min(first_x, c->x);
    EXPECT_EQ(first_x, 128);
}

}  // namespace

namespace {

// Without a data folder that can be made the game still opens on the title and says once, in
// a system message, that it saves nothing; the current folder gains nothing.
TEST_F(game_fixture, without_a_data_folder_the_title_says_once_that_nothing_is_saved) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    const std::string base = std::filesystem::temp_directory_path() / ("sl_nodata_" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base + "/cwd");
    ASSERT_TRUE(plat::file_write(base + "/a_file", "not a folder"));
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(base + "/cwd");
    setenv("XDG_DATA_HOME", (base + "/a_file").c_str(), 1);
    ::testing::internal::CaptureStderr();
    start_program();
    enter(RM_TITLE);
    ::testing::internal::GetCapturedStderr();
    auto said = [] {
        int n = 0;
        for (auto* m : plat::all<obj_msg_sys>()) n += m->text == SAVE_OFF_TEXT;
        return n;
    };
    EXPECT_EQ(plat::room_current(), RM_TITLE);
    EXPECT_EQ(said(), 1);
    plat::room_goto(RM_DICT);
    frames(30);
    EXPECT_EQ(said(), 0);   // once, not at every room
    EXPECT_TRUE(std::filesystem::is_empty(base + "/cwd"));
    std::filesystem::current_path(cwd);
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
    std::filesystem::remove_all(base);
}

}  // namespace
