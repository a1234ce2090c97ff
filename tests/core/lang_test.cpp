// The built-in Korean table, its file, and overlaying language files on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/global.h"
#include "core/lang.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "support/file_size_limit.h"

using nlohmann::json;

namespace {

// Accepts a key only if the number uses up all of it: "37" gives 37, while "12_game" stops after
// two characters and gives -1. A key with no leading digits makes stoi throw, which fails the
// test.
int int_key(const std::string& k) {
    size_t used = 0;
    int v = std::stoi(k, &used);
    return used == k.size() ? v : -1;
}

TEST(builtin_table, holds_the_literal_sections) {
    const json t = lang_builtin_table();
    // Sections are keyed by decimal strings, not array positions, hence to_string.
    for (int s = 1; s <= 11; ++s) EXPECT_TRUE(t.contains(std::to_string(s))) << s;
    EXPECT_EQ(t["1"]["game_start"], "게임시작");
    EXPECT_EQ(t["1"]["iq"], "지능");
    EXPECT_EQ(t["1"]["not_enough_iq"], "지능이 부족합니다");
    EXPECT_EQ(t["1"]["reward_max_bonus"], "남은 턴 보너스 - 최대 지능 +(5x{left_turn}) = {max_value}");
    EXPECT_EQ(t["1"]["char_stop_think"], "{name}{josa} 이내 생각을 그만두었다.");
    EXPECT_EQ(t["5"]["37"], "피해 입을 시 {chance}% 확률로");
    EXPECT_EQ(t["8"]["6"], "[c_teal][[{card_name}][/c] {count}장 소환");
    EXPECT_EQ(t["9"]["36"], "무작위 아군 {target_cnt}명");
    EXPECT_EQ(t["10"]["2"], "[c_green][[{name}][/c]로 아무 난이도 스테이지 {stage}단계 클리어");

    // keys callers look up that the table must not hold
    for (const char* k : {"next_stage", "ok", "tutorial", "orlip_say7"}) EXPECT_FALSE(t["1"].contains(k)) << k;
    // Callers pass their own default for this key; the shipped language files do hold it, as the
    // language walk below checks.
    EXPECT_FALSE(t["5"].contains("24"));
    for (const char* k : {"5", "6", "16", "17", "24"}) EXPECT_FALSE(t["9"].contains(k)) << k;
    // Expects orlip_say0 to orlip_say18 with 7 as the single gap; the comparison with i != 7
    // checks presence and absence in one line.
    for (int i = 0; i <= 18; ++i)
        EXPECT_EQ(t["1"].contains("orlip_say" + std::to_string(i)), i != 7) << i;
    // the two two-line mascot lines hold one line break each
    for (const char* k : {"orlip_say16", "orlip_say17"}) {
        const std::string s = t["1"][k];
        EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << k;
    }
}

// Every interface key a screen looks up with a Korean default, and that default: the built-in
// text must be the same words, or a language file that lacks the key would show one wording
// and the Korean table another.
TEST(builtin_table, holds_the_defaults_its_callers_give) {
    struct row { const char* key; const char* text; };
    const row rows[] = {
        // title, options and menus
        {"game_start", "게임시작"}, {"continue", "이어하기"}, {"dict", "백과사전"}, {"game_end", "게임종료"},
        {"language", "언어"}, {"sound", "소리"}, {"game", "게임"}, {"option_cardpack", "카드팩 활성화"},
        {"option_cardpack_off_desc", "새로운 게임부터 카드팩이 등장하지 않습니다."},
        {"success_input", "입력 성공"}, {"wrong_format", "잘못된 형식입니다"}, {"restart", "재시작"},
        {"return_main", "메인으로"}, {"close", "닫기"}, {"chara_select", "캐릭터 선택"},
        {"unlock_cond", "해금조건"}, {"skill_select", "능력 선택"}, {"difficulty", "난이도"},
        {"clear_before_diff", "이전 난이도를 클리어해야 해금됩니다"}, {"chara", "캐릭터"}, {"tools", "도구"},
        {"skill", "능력"}, {"times_get", "{times}회 획득"},
        // game room
        {"draw", "드로우"}, {"grave", "묘지"}, {"battle_start", "전투시작"}, {"turn_end", "턴 종료"},
        {"full_field", "필드가 가득찼습니다"}, {"full_hand", "패가 가득찼습니다"}, {"iq", "지능"},
        {"rt_change_type", "속성변경"}, {"next", "다음"},
        {"reward_iq_up", "지능 상승 +{value}"}, {"reward_win_bonus", "승리 보너스 +{value}"},
        {"reward_draw_bonus", "무승부 보너스 +{value}"},
        {"reward_max_bonus", "남은 턴 보너스 - 최대 지능 +(5x{left_turn}) = {max_value}"},
        // reward screen
        {"reroll", "새로고침"}, {"deck", "덱"}, {"card_delete", "카드 삭제"}, {"iq_cost", "지능 소모 {cost}"},
        {"iq_dc", "(할인 {dc_per}%)"}, {"my_iq", "보유 {iq} {value}%"}, {"study_hint", "최대 {iq} +200%"},
        {"not_enough_iq", "지능이 부족합니다"}, {"resource_gain", "자원 획득"}, {"pack_open", "개봉"},
        {"pack_card_list", "등장카드 목록"}, {"skip", "넘기기"}, {"upgrade", "강화"},
        // result screen and game over
        {"result", "결과"}, {"win", "승리"}, {"lose", "패배"}, {"score", "점수"},
        {"char_stop_think", "{name}{josa} 이내 생각을 그만두었다."},
    };
    const json ui = lang_builtin_table()["1"];
    // The fallback text turns a missing key into a readable mismatch that names the key.
    for (const row& r : rows) EXPECT_EQ(ui.value(r.key, std::string("(absent)")), r.text) << r.key;
}

TEST(builtin_table, effect_suffixes) {
    const json s8 = lang_builtin_table()["8"];
    for (auto it = s8.begin(); it != s8.end(); ++it) {
        const std::string k = it.key();
        // Picks keys that end in "_game" without "_cf_text", so "31_cf_text_game" is passed over
        // and "12_game" is the one allowed. The size test keeps the subtraction from wrapping
        // below zero.
        if (k.size() > 5 && k.substr(k.size() - 5) == "_game" && k.find("_cf_text") == std::string::npos) {
            EXPECT_EQ(k, "12_game");
        }
    }
    // These codes exist only in their suffixed forms; a lookup of the bare code finds nothing in
    // the table.
    for (const char* code : {"31", "32", "38", "41"}) {
        EXPECT_FALSE(s8.contains(code)) << code;
        EXPECT_TRUE(s8.contains(std::string(code) + "_cf_text")) << code;
        EXPECT_TRUE(s8.contains(std::string(code) + "_cf_text_game")) << code;
    }
    // every text is a text, and every section's numeric keys are whole decimals
    const json t = lang_builtin_table();
    for (int s = 5; s <= 10; ++s)
        for (auto it = t[std::to_string(s)].begin(); it != t[std::to_string(s)].end(); ++it) {
            EXPECT_TRUE(it->is_string());
            // Section 8 is left out because its suffixed keys, such as "12_game", are no whole
            // numbers and int_key returns -1 for them.
            if (s != 8) {
                EXPECT_GT(int_key(it.key()), 0) << s << ":" << it.key();
            }
        }
}

TEST(builtin_table, is_built_without_a_visible_table_and_restores_it) {
    // Makes a different text visible first, so the test can tell whether the build reads it.
    text_st_set(json{{"1", {{"iq", "IQ"}}}});
    // The provider runs during the build and looks up a key that the visible table has as "IQ". It
    // must get its own default instead, or built-in texts would depend on the language shown at
    // the time.
    lang_builtin_provider_add([](json& t) { t["11"]["1"] = text_get(1, "iq", "built-in"); });
    const json t = lang_builtin_table();
    EXPECT_EQ(t["11"]["1"], "built-in");
    // The visible table is back once the build is done.
    EXPECT_EQ(text_get(1, "iq"), "IQ");
    text_st_clear();
}

TEST(lang_file_name, maps_codes) {
    struct row { int code; const char* want; };
    // Codes 1 to 6 have files of their own; 7, 0 and -5 stand for codes outside that range and
    // fall back to English.
    const row rows[] = {{1, "lang/lang_kr.json"},  {2, "lang/lang_en.json"}, {3, "lang/lang_jp.json"},
                        {4, "lang/lang_cns.json"}, {5, "lang/lang_cnt.json"}, {6, "lang/lang_tr.json"},
                        {7, "lang/lang_en.json"},  {0, "lang/lang_en.json"}, {-5, "lang/lang_en.json"}};
    for (const auto& r : rows) EXPECT_EQ(lang_file_name(r.code), r.want) << r.code;
}

// A started table (the built-in one read back) and language files in the data dir.
struct lang_fixture : ::testing::Test {
    json builtin;
    void SetUp() override {
        // Files written by an earlier test would otherwise be picked up as the player's copies and
        // change what a switch loads.
        for (const char* f : {"lang/lang_en.json", "lang/lang_jp.json", "lang/lang_tr.json"})
            plat::file_delete(plat::data_path(f));
        // Creating comes before loading: this call writes the Korean file that the next line
        // reads, and returns the same table for comparison.
        builtin = lang_json_create();
        lang_load("lang/lang_kr.json", builtin);
        // Starts with no saved language, so a lang_type found later was stored by the switch under
        // test.
        user_data_st_set(json::object());
    }
    // A language switch changes the visible table and these globals, which outlive the fixture, so
    // they are put back to Korean.
    void TearDown() override {
        text_st_clear();
        global.lang_type = 1;
        global.iq_text = "지능";
    }
    // A failed ASSERT inside a helper leaves only the helper: the test is marked as failed, but
    // its body carries on.
    static void write(const char* name, const std::string& bytes) {
        ASSERT_TRUE(plat::file_write(plat::data_path(name), bytes));
    }
};

TEST_F(lang_fixture, korean_file_is_indented_with_one_trailing_zero) {
    auto bytes = plat::file_read(plat::data_path("lang/lang_kr.json"));
    ASSERT_TRUE(bytes);
    ASSERT_FALSE(bytes->empty());
    EXPECT_EQ(bytes->back(), '\0');
    // The first zero byte is also the last byte, so there is exactly one.
    EXPECT_EQ(bytes->find('\0'), bytes->size() - 1);
    // A line break followed by four spaces and a quote shows the indent of the top-level keys.
    EXPECT_NE(bytes->find("\n    \""), std::string::npos);
    // The closing zero is cut off, so only the JSON text is parsed and compared.
    EXPECT_EQ(json::parse(bytes->substr(0, bytes->size() - 1)), builtin);
    EXPECT_EQ(text_get(1, "game_start", "x"), "게임시작");
}

TEST_F(lang_fixture, a_korean_file_that_cannot_be_written_never_brings_back_an_older_one) {
    const std::string path = plat::data_path("lang/lang_kr.json");
    // Plants a readable older file; falling back to it would show "OLD" below.
    write("lang/lang_kr.json", R"({"1":{"game_start":"OLD"}})");
    // A file size limit far below the table's size fails the write, as a full disk would.
    bool written = true;
    // Declared outside the block so that it outlives the size limit.
    json table;
    {
        // The limit lasts as long as this object, so the braces confine it to the one write that
        // has to fail.
        const test_support::file_size_limit full(4096);
        table = lang_json_create(&written);
    }
    EXPECT_FALSE(written);
    // With written false the table in memory has to be used, as whatever the file holds can't be
    // relied on.
    lang_start_table(table, written);
    EXPECT_EQ(text_get(1, "game_start", "x"), "게임시작");
    EXPECT_EQ(text_get(1, "continue", "x"), "이어하기");
    plat::file_delete(path);
}

TEST_F(lang_fixture, chosen_file_overlays_key_by_key) {
    // Mixes the cases an overlay must tell apart: known keys, a new key in a known section, a
    // section the built-in table lacks, and a number where a text belongs.
    write("lang/lang_en.json", R"({"1":{"game_start":"Start","iq":"IQ","extra":"E"},
                                   "8":{"12":"Deal {value} to {target_name}"},
                                   "99":{"x":"ignored"},"9":{"1":5}})");
    // The false leaves the language file as it is; passing true also writes the merged table back
    // to it.
    lang_switch_ext(LANG_TYPE::EN, false);
    EXPECT_EQ(text_get(1, "game_start"), "Start");
    EXPECT_EQ(text_get(1, "extra"), "E");
    EXPECT_EQ(text_get(1, "continue"), "이어하기");   // missing in the file: Korean stays
    EXPECT_EQ(text_get(9, "1"), "자신");              // a value that is no text is skipped
    EXPECT_EQ(text_get(8, "12"), "Deal {value} to {target_name}");
    // Unknown sections are dropped, whereas an unknown key in a known section, such as "extra", is
    // added.
    EXPECT_FALSE(text_st().contains("99"));
    // The cached word for iq has to follow the table on each switch, since labels read the global
    // and not the table.
    EXPECT_EQ(global.iq_text, "IQ");
    EXPECT_EQ(global.lang_type, 2);
    // The choice is also stored in the user data, apart from the global.
    EXPECT_EQ(user_var_get("lang_type", 0), 2);
}

TEST_F(lang_fixture, switching_twice_leaves_nothing_of_the_language_before) {
    write("lang/lang_en.json", R"({"1":{"game_start":"Start","continue":"Continue"}})");
    // Leaves out "continue", the key that would still read "Continue" if the overlay went on top
    // of the English table rather than the built-in one.
    write("lang/lang_jp.json", R"({"1":{"game_start":"スタート"}})");
    lang_switch_ext(LANG_TYPE::EN, false);
    lang_switch_ext(LANG_TYPE::JP, false);
    EXPECT_EQ(text_get(1, "game_start"), "スタート");
    EXPECT_EQ(text_get(1, "continue"), "이어하기");   // not the English text
    EXPECT_EQ(global.iq_text, "지능");
    lang_switch_ext(LANG_TYPE::KR, false);
    EXPECT_EQ(text_get(1, "game_start"), "게임시작");
    // Compares the whole table, so an added key left behind would show as well as a changed text.
    EXPECT_EQ(text_st(), builtin);
    // A language whose file cannot be used shows the built-in texts, as a start in it would.
    lang_switch_ext(LANG_TYPE::EN, false);
    // Valid JSON but an array, so it can't serve as a language file.
    write("lang/lang_jp.json", "[1]");
    // Points the shipped folder at a place without files, which rules out the second source too.
    // The override is global and has to be put back right after the switch.
    plat::shipped_dir_override(plat::data_dir() + "no-shipped-files/");
    lang_switch_ext(LANG_TYPE::JP, false);
    plat::shipped_dir_override(SEVENLINE_BINARY_DIR);
    EXPECT_EQ(text_st(), builtin);
    // The unusable copy was set aside under this name, so it is deleted here to keep it from later
    // tests.
    plat::file_delete(plat::data_path("lang/lang_jp.json.bad-1"));
}

// A walk through the shipped languages: after every switch the table is the one a fresh start
// in that language builds, including the keys only the language files hold.
TEST_F(lang_fixture, every_switch_leaves_the_table_of_a_fresh_start_in_that_language) {
    // Together with the three files SetUp deletes, this leaves no copy in the data folder, so each
    // switch reads the shipped file.
    for (const char* f : {"lang/lang_cns.json", "lang/lang_cnt.json"}) plat::file_delete(plat::data_path(f));
    struct key { int section; const char* name; const char* korean; };
    const key only_in_files[] = {{1, "next_stage", "다음 스테이지"}, {1, "ok", "확인"}, {1, "tutorial", "튜토리얼"},
                                 {5, "24", "매 턴 처음 소환 시"}};
    // Visits each of the six languages at least once and returns to Korean from three different
    // ones, where keys held only by language files would be seen to linger.
    const int walk[] = {LANG_TYPE::TR, LANG_TYPE::KR, LANG_TYPE::EN, LANG_TYPE::JP, LANG_TYPE::CNS,
                        LANG_TYPE::KR, LANG_TYPE::CNT, LANG_TYPE::TR, LANG_TYPE::EN, LANG_TYPE::KR};
    for (const int lang : walk) {
        SCOPED_TRACE(lang);
        // Rebuilt from the built-in table at every stop, so nothing carries over from the stop
        // before.
        json fresh = builtin;
        if (lang != LANG_TYPE::KR) {
            // A missing file becomes empty text, which doesn't parse to an object, so the
            // assertion below catches both a missing and a broken file.
            const auto file = json_parse_object(json_load_path(plat::shipped_path(lang_file_name(lang))).value_or(""));
            ASSERT_TRUE(file);
            lang_overlay(fresh, *file);
        }
        lang_switch_ext(lang, false);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole tables.
        EXPECT_TRUE(text_st() == fresh);
        for (const key& k : only_in_files) {
            // The Korean table lacks these keys, so there the default passed in has to come back;
            // a text from the previous language would mean a leak.
            const std::string shown = text_get(k.section, k.name, k.korean);
            if (lang == LANG_TYPE::KR) EXPECT_EQ(shown, k.korean) << k.name;
            else EXPECT_EQ(shown, fresh[std::to_string(k.section)][k.name]) << k.name;
        }
        EXPECT_EQ(global.iq_text, fresh["1"]["iq"]);
    }
}

TEST_F(lang_fixture, a_file_with_one_section_leaves_the_others) {
    write("lang/lang_jp.json", R"({"1":{"game_start":"スタート"}})");
    lang_switch_ext(LANG_TYPE::JP, false);
    // The file has section 1 alone; these sections must equal the built-in ones exactly.
    for (const char* s : {"5", "8", "9", "10"}) EXPECT_EQ(text_st()[s], builtin[s]) << s;
}

TEST_F(lang_fixture, a_broken_data_folder_copy_gives_way_to_the_shipped_file) {
    const std::string data = plat::data_path("lang/lang_tr.json");
    const std::string shipped = plat::shipped_path("lang/lang_tr.json");
    const auto shipped_file = json_parse_object(json_load_path(shipped).value_or(""));
    ASSERT_TRUE(shipped_file);
    json want = builtin;
    lang_overlay(want, *shipped_file);
    // If the shipped file changed nothing, the checks below could not tell it from the built-in
    // table.
    ASSERT_NE(want, builtin);
    // Empty, cut off, wrong type, no JSON at all, and a leading zero byte. The last one states its
    // length of 3 because a plain C string would end at that zero.
    const std::string cases[] = {"", "{\"1\":{\"game_start\":", "[1,2,3]", "garbage\xff", std::string("\0{}", 3)};
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        // Clears the copy kept in the previous round, as each round expects the same name, ending
        // in .bad-1.
        std::filesystem::remove(data + ".bad-1");
        // Each case starts from the Korean table, so a pass can't rest on texts loaded in the
        // round before.
        text_st_set(builtin);
        write("lang/lang_tr.json", bytes);
        ::testing::internal::CaptureStderr();
        lang_switch_ext(LANG_TYPE::TR, true);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(text_st() == want);
        EXPECT_EQ(global.lang_type, 6);
        // The message is matched whole: it names the bad file, where it was kept and which file is
        // used instead.
        EXPECT_EQ(log, "lang: " + data + " is not a JSON object; kept as " + data + ".bad-1; using " +
                           shipped + "\n");
        // The broken bytes are kept, not overwritten by the merged table.
        EXPECT_EQ(plat::file_read(data + ".bad-1"), bytes);
    }
    // Neither copy usable: the built-in texts, as a start in that language would show.
    std::filesystem::remove(data + ".bad-1");
    // A visible table with one foreign text; if the switch merely left the table alone, "Start"
    // would remain and the check against builtin would fail.
    json english = builtin;
    english["1"]["game_start"] = "Start";
    text_st_set(english);
    write("lang/lang_tr.json", "[1]");
    plat::shipped_dir_override(plat::data_dir() + "no-shipped-files/");
    lang_switch_ext(LANG_TYPE::TR, true);
    plat::shipped_dir_override(SEVENLINE_BINARY_DIR);
    EXPECT_EQ(text_st(), builtin);
    EXPECT_EQ(global.iq_text, "지능");
    EXPECT_EQ(plat::file_read(data + ".bad-1"), "[1]");
    // The broken file was moved aside and nothing was written in its place, although the switch
    // asked for a rewrite.
    EXPECT_FALSE(plat::file_exists(data));
    std::filesystem::remove(data + ".bad-1");
}

TEST_F(lang_fixture, unknown_code_uses_english_and_keeps_the_code) {
    write("lang/lang_en.json", R"({"1":{"game_start":"Start"}})");
    // Code 7 has no file of its own: the texts come from the English one, yet 7 itself is kept in
    // the global and in the user data.
    lang_switch_ext(7, false);
    EXPECT_EQ(text_get(1, "game_start"), "Start");
    EXPECT_EQ(global.lang_type, 7);
    EXPECT_EQ(user_var_get("lang_type", 0), 7);
}

TEST_F(lang_fixture, rewrite_fills_the_keys_a_file_lacks) {
    write("lang/lang_en.json", R"({"1":{"game_start":"Start"}})");
    // True writes the merged table back, so the file on disk gains the Korean text for keys it
    // lacked.
    lang_switch_ext(LANG_TYPE::EN, true);
    auto text = json_load("lang/lang_en.json");
    ASSERT_TRUE(text);
    auto file = json_parse_object(*text);
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)["1"]["skip"], "넘기기");
    // Filling in must not replace what the file already had.
    EXPECT_EQ((*file)["1"]["game_start"], "Start");
}

TEST_F(lang_fixture, korean_file_that_cannot_be_read_back_uses_the_built_table) {
    // Cut-off JSON stands in for a damaged file.
    write("lang/lang_kr.json", "{broken");
    // With the visible table emptied first, the match below can only come from lang_load falling
    // back to the table it was handed.
    text_st_clear();
    lang_load("lang/lang_kr.json", builtin);
    EXPECT_EQ(text_st(), builtin);
}

}  // namespace
