// The user data record, user.dat and the dia sums.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include <sys/stat.h>

#include "core/files.h"
#include "core/global.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "platform/random.h"

using nlohmann::json;

namespace {

// Takes the user record through its round: user_data_start loads user.dat or begins a new record,
// the accessors read and change it in memory, and user_save writes it back. user_data_start
// answers true for a new record and false for a loaded one. A file that cannot be used is moved to
// a name beside user.dat, where set_aside_files finds it. The record and the skill list function
// are shared state, so the fixture resets them together with the files; tests that loop over cases
// call SetUp themselves to get the same clean start.
std::string user_path() { return plat::data_path("user.dat"); }

// Files set aside beside user.dat, by name.
std::vector<std::string> set_aside_files() {
    std::vector<std::string> out;
    const auto dir = std::filesystem::path(user_path()).parent_path();
    // The paths are gathered into a list first, so SetUp can delete them without changing the
    // folder while it is being walked.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // rfind from position 0 matches only at the start of the name: user.dat.bad-1 is listed,
        // user.dat itself is left out.
        if (name.rfind("user.dat", 0) == 0 && name != "user.dat") out.push_back(e.path().string());
    }
    return out;
}

struct user_fixture : ::testing::Test {
    void SetUp() override {
        // remove_all rather than remove, because a case may leave a folder with something inside
        // at this path. It accepts a missing path, and for a link it removes the link, not what it
        // points to.
        std::filesystem::remove_all(user_path());
        for (const auto& f : set_aside_files()) std::filesystem::remove_all(f);
        user_data_st_set(json::object());
        user_chara_skill_list_set({});
    }
    // The function set by the dia test would otherwise still be in force for later tests.
    void TearDown() override { user_chara_skill_list_set({}); }
};

TEST_F(user_fixture, save_writes_compact_json_and_one_zero_byte) {
    // The user id is 2^53 + 1, the first whole number a double cannot hold; a detour through
    // double would give 9007199254740992.
    user_data_st_set(json{{"nickname", "Pelk12345"}, {"isBgm", false}, {"user_id", 9007199254740993LL},
                          {"clear_diff_st", {{"1:32", 3}}}, {"chara_find_arr", {1, 2}}});
    ASSERT_TRUE(user_save());
    auto bytes = plat::file_read(user_path());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->back(), '\0');
    // The first zero byte found is also the last byte of the file, so there is exactly one.
    EXPECT_EQ(bytes->find('\0'), bytes->size() - 1);
    const std::string text = bytes->substr(0, bytes->size() - 1);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // No value in this record contains a colon followed by a space, so finding one would mean
    // spaced-out JSON.
    EXPECT_EQ(text.find(": "), std::string::npos);
    const json before = user_data_st();

    // The record in memory is emptied so that what is compared next can only have come from the
    // file.
    user_data_st_set(json::object());
    EXPECT_FALSE(user_data_start("en"));
    EXPECT_EQ(user_data_st(), before);
    // the server's user id stays exact beyond the range of a double
    EXPECT_EQ(user_var_get("user_id", NONE_VALUE).get<int64_t>(), 9007199254740993LL);
    EXPECT_TRUE(set_aside_files().empty());
}

TEST_F(user_fixture, unusable_files_start_a_new_record_and_keep_the_bytes) {
    std::string big(10 * 1024 * 1024, 'x');
    // Overwrites each 97th byte with values running through 0 to 250, so the garbage holds zero
    // bytes, control bytes and bytes above 127, starting with a zero at index 0.
    for (size_t i = 0; i < big.size(); i += 97) big[i] = char(i % 251);
    // The array, number and text cases are valid JSON but not objects. The nested case is a
    // well-formed object and must still be refused for its depth.
    const struct { const char* what; std::string bytes; } cases[] = {
        {"empty", ""},
        {"only the zero byte", std::string(1, '\0')},
        {"truncated", "{\"nickname\":\"Pelk1\",\"lang_ty"},
        {"array", "[1,2,3]"},
        {"number", "42"},
        {"text", "\"user\""},
        {"10 MB garbage", big},
        {"nested 20000 deep", "{\"lang_type\":1,\"a\":" + std::string(20000, '[') +
                                  std::string(20000, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework runs SetUp once per test, not per case. Without this call the file set
        // aside by the previous case would still be there and the count of one below would fail.
        SetUp();
        ASSERT_TRUE(plat::file_write(user_path(), c.bytes));
        EXPECT_TRUE(user_data_start("ko"));
        EXPECT_EQ(user_var_get("lang_type", 0), 1);
        EXPECT_TRUE(user_var_get("nickname", "").get<std::string>().rfind("Pelk", 0) == 0);
        // The unusable file is moved away, not copied, so its old place is free for the next save.
        EXPECT_FALSE(plat::file_exists(user_path()));
        auto aside = set_aside_files();
        // An assert, because aside[0] is read right after it.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(plat::file_read(aside[0]), c.bytes);
        // the next save writes a fresh file and leaves the kept bytes alone
        ASSERT_TRUE(user_save());
        // A failed load becomes an empty text, which does not parse as an object, so it fails here
        // as well.
        EXPECT_TRUE(json_parse_object(json_load("user.dat").value_or("")));
        EXPECT_EQ(plat::file_read(aside[0]), c.bytes);
    }
}

TEST_F(user_fixture, the_log_says_in_one_line_what_was_wrong_and_where_it_went) {
    // The number is 1 in each case because SetUp has removed the files set aside before.
    const std::string aside = user_path() + ".bad-1";
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the path as their
        // argument.
        void (*arrange)(const std::string& path);
        std::string says;
    } cases[] = {
        {"missing", [](const std::string&) {}, "no " + user_path() + ", starting a new record"},
        {"garbage", [](const std::string& p) { plat::file_write(p, "nope"); },
         user_path() + " is not a JSON object; kept as " + aside + ", starting a new record"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); },
         user_path() + " cannot be read (it is a folder); kept as " + aside + ", starting a new record"},
        {"a link to itself", [](const std::string& p) { std::filesystem::create_symlink("user.dat", p); },
         user_path() + " cannot be read (Too many levels of symbolic links); kept as " + aside +
             ", starting a new record"},
        // Special files are refused without being waited on or read: a pipe nobody writes
        // into would hold the start, an endless device would fill the memory.
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         user_path() + " cannot be read (it is not a regular file); kept as " + aside + ", starting a new record"},
        {"a link to an endless device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         user_path() + " cannot be read (it is not a regular file); kept as " + aside + ", starting a new record"},
        {"larger than any record", [](const std::string& p) {
             // The wrapping adds ten bytes to JSON_FILE_MAX letters, so the file is valid JSON but
             // just over the limit.
             plat::file_write(p, "{\"pad\":\"" + std::string(JSON_FILE_MAX, 'x') + "\"}");
         },
         user_path() + " cannot be read (it is larger than " + std::to_string(JSON_FILE_MAX) + " bytes); kept as " +
             aside + ", starting a new record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.arrange(user_path());
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(user_data_start("en"));
        const std::string log = ::testing::internal::GetCapturedStderr();
        // Compares the whole captured output, so a second line or a stray message fails the case
        // too.
        EXPECT_EQ(log, "user data: " + c.says + "\n");
        // Whatever stood there no longer stops the saves.
        ::testing::internal::CaptureStderr();
        // This save has to work where a folder, link or pipe stood a moment ago, and without
        // logging anything.
        EXPECT_TRUE(user_save());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(json_parse_object(json_load("user.dat").value_or("")));
    }
}

TEST_F(user_fixture, missing_file_starts_a_new_record_without_setting_anything_aside) {
    EXPECT_TRUE(user_data_start("de"));
    // "de" has no language number of its own and falls back to 2, as "en" does.
    EXPECT_EQ(user_var_get("lang_type", 0), 2);
    EXPECT_TRUE(set_aside_files().empty());
}

TEST_F(user_fixture, wrong_typed_values_read_as_absent) {
    // The file ends in a zero byte, as user_save writes it.
    ASSERT_TRUE(plat::file_write(user_path(),
        std::string(R"({"isBgm":"yes","battle_speed":"fast","nickname":7,"lang_type":"en",)"
                    R"("clear_diff_st":[1],"chara_find_arr":{"a":1},"isSfx":false})") + '\0'));
    // False: the file is a JSON object, so it is loaded and kept even though many of its values
    // have the wrong kind.
    EXPECT_FALSE(user_data_start("ko"));
    // The kind of the default decides what is accepted: a text stored where a bool is asked for
    // gives the default back.
    EXPECT_EQ(user_var_get("isBgm", true), true);
    EXPECT_EQ(user_var_get("battle_speed", 1), 1);
    EXPECT_EQ(user_var_get("lang_type", 1), 1);
    EXPECT_EQ(user_var_get("chara_find_arr", json::array()), json::array());
    EXPECT_EQ(user_var_get("isSfx", true), false);      // a stored false is not the default
    EXPECT_EQ(user_clear_diff_get(1, 32), NONE_VALUE);
    // clear_diff_st was loaded as an array; setting a clear puts a proper map in its place, which
    // the direct writes below rely on.
    EXPECT_EQ(user_clear_diff_set(1, 32, 2), 2);         // replaces the broken map
    user_data_st()["clear_diff_st"]["2:40"] = 1e300;     // out of range: no clear
    user_data_st()["clear_diff_st"]["2:41"] = "9";
    // A whole number stored as a float still counts, so 4.0 reads as 4, while the text "9" does
    // not.
    user_data_st()["clear_diff_st"]["2:42"] = 4.0;
    EXPECT_EQ(user_clear_diff_get(2, 40), NONE_VALUE);
    EXPECT_EQ(user_clear_diff_get(2, 41), NONE_VALUE);
    EXPECT_EQ(user_clear_diff_get(2, 42), 4);
    EXPECT_EQ(user_clear_diff_get(1, 32), 2);
    // a nickname that is no text gets the default form
    EXPECT_TRUE(std::regex_match(user_var_get("nickname", "").get<std::string>(), std::regex("Pelk[0-9]{5}")));
}

TEST_F(user_fixture, reference_reads_change_the_record) {
    // Nothing is stored under this name yet, so the call puts the default into the record and
    // returns a reference to it; the push_back then changes the record itself.
    json& list = user_var_ref("chara_find_arr", json::array());
    list.push_back(5);
    EXPECT_EQ(user_var_get("chara_find_arr", json::array()), json({5}));
    user_var_set("isBgm", false);
    EXPECT_EQ(user_var_get("isBgm", true), false);
    EXPECT_EQ(user_var_get("absent", "d"), "d");
    EXPECT_EQ(user_var_get("top_stage_st", NONE_VALUE), NONE_VALUE);
    user_var_set("top_stage_st", json{{"1", {{"32", 5}}}});
    EXPECT_TRUE(user_var_get("top_stage_st", NONE_VALUE).is_object());  // NONE_VALUE takes any kind
}

// Only a typed name is checked as it is typed: a name read from the file that the same rule
// refuses (of any length: one of millions of letters crashed the title) is a new user's name.
TEST_F(user_fixture, a_stored_nickname_the_typing_rule_refuses_is_replaced) {
    // Length is counted in letters, not bytes: the eleven Korean letters take 33 bytes in UTF-8
    // and are kept, one letter more is refused.
    const struct { const char* what; json name; bool kept; } cases[] = {
        {"Korean", "펠크", true},
        {"eleven letters", "가나다라마바사아자차카", true},
        {"twelve letters", "가나다라마바사아자차카타", false},
        {"empty", "", false},
        {"a new line", "a\nb", false},
        {"a control letter", "a\ab", false},
        {"fifty thousand letters", std::string(50000, 'a'), false},
        {"a number", 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(plat::file_write(user_path(), json_text(json{{"lang_type", 2}, {"nickname", c.name}}) + '\0'));
        ::testing::internal::CaptureStderr();
        // Still false: a refused nickname replaces that one value and does not turn the file into
        // a new record.
        EXPECT_FALSE(user_data_start("en"));
        const std::string log = ::testing::internal::GetCapturedStderr();
        const json nick = user_var_get("nickname", "");
        if (c.kept) {
            EXPECT_EQ(nick, c.name);
            EXPECT_EQ(log, "");
        } else {
            EXPECT_TRUE(std::regex_match(nick.get<std::string>(), std::regex("Pelk[0-9]{5}"))) << nick;
            EXPECT_EQ(log, "user data: the nickname in " + user_path() +
                               " is not 1 to 11 letters of text; a new name is given\n");
        }
        // The rest of the record is the player's, kept as it was.
        EXPECT_EQ(user_var_get("lang_type", 0), 2);
    }
}

TEST_F(user_fixture, nickname_default_and_kept_after_save) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        // Removes file and record on each round, so each start has to draw a name afresh.
        SetUp();
        user_data_start("en");
        const std::string nick = user_var_get("nickname", "").get<std::string>();
        ASSERT_TRUE(std::regex_match(nick, std::regex("Pelk[0-9]{5}"))) << nick;
        // Skips the four letters of "Pelk". The range 10000 to 60000 keeps the number at five
        // digits.
        const int n = std::stoi(nick.substr(4));
        EXPECT_GE(n, 10000);
        EXPECT_LE(n, 60000);
        seen.insert(nick);
    }
    // Fifty draws from about fifty thousand numbers practically cannot all agree, so a single name
    // would mean the draw is stuck.
    EXPECT_GT(seen.size(), 1u);
    const std::string nick = user_var_get("nickname", "").get<std::string>();
    user_save();
    // With the record emptied, the same name can only come back from the saved file.
    user_data_st_set(json::object());
    user_data_start("en");
    EXPECT_EQ(user_var_get("nickname", ""), nick);
}

TEST(lang_type_from_os, maps_two_letter_codes) {
    struct row { const char* code; int want; };
    // Codes are matched exactly, in lower case: "KO", the empty code and languages without a
    // number all give 2.
    const row rows[] = {{"ko", 1}, {"ja", 3}, {"zh", 4}, {"tr", 6}, {"en", 2}, {"de", 2}, {"", 2}, {"KO", 2}};
    for (const auto& r : rows) EXPECT_EQ(lang_type_from_os(r.code), r.want) << r.code;
}

TEST_F(user_fixture, clear_diff_is_raised_never_lowered) {
    EXPECT_EQ(user_clear_diff_get(1, 32), NONE_VALUE);
    EXPECT_EQ(user_dia_char_skill_get(1, 32), 0);
    EXPECT_EQ(user_dia_get(), 0);
    // The reads above must answer from an empty record without creating the map they looked for.
    EXPECT_FALSE(user_data_st().contains("clear_diff_st"));
    EXPECT_EQ(user_clear_diff_set(2, 40, 3), 3);
    // The call returns the difficulty it was given, 1, while the stored 3 stays, as the next read
    // shows.
    EXPECT_EQ(user_clear_diff_set(2, 40, 1), 1);
    EXPECT_EQ(user_clear_diff_get(2, 40), 3);
    user_clear_diff_set(3, 45, 9);
    // Clears are stored under character and skill joined by a colon, so character 2 with skill 40
    // is "2:40".
    EXPECT_EQ(user_data_st()["clear_diff_st"], json({{"2:40", 3}, {"3:45", 9}}));
    user_save();
    EXPECT_NE(json_load("user.dat").value_or("").find("\"3:45\":9"), std::string::npos);
}

TEST_F(user_fixture, dia_sums_over_the_characters_starting_skills) {
    // Stands in for the game's list of starting skills, which decides which clears count.
    // Characters it does not know get an empty list and add nothing.
    user_chara_skill_list_set([](int c) -> std::vector<int> {
        switch (c) {
        case 1: return {32, 33};
        case 2: return {40, 41};
        case 3: return {45};
        default: return {};
        }
    });
    user_clear_diff_set(1, 32, 9);
    user_clear_diff_set(1, 33, 2);
    user_clear_diff_set(1, 99, 5);   // not a starting skill of character 1
    user_clear_diff_set(4, 32, 5);   // no such character
    user_clear_diff_set(2, 40, 0);   // difficulty 0 gives no dia
    user_clear_diff_set(3, 45, 4);
    // 9 for skill 32 plus 2 for skill 33; the 5 stored for skill 99 is left out. With 0 and 4 from
    // the other two characters the total is 15.
    EXPECT_EQ(user_dia_char_get(1), 11);
    EXPECT_EQ(user_dia_char_get(2), 0);
    EXPECT_EQ(user_dia_char_get(3), 4);
    EXPECT_EQ(user_dia_get(), 15);
}

TEST_F(user_fixture, backup_request_only_on_mobile_with_a_key) {
    user_data_st_set(json{{"nickname", "Pelk20000"}, {"user_id", 77}});
    EXPECT_FALSE(user_backup_request(VERSION_TYPE::DESKTOP, "key", "{}"));
    EXPECT_FALSE(user_backup_request(VERSION_TYPE::DESKTOP, "", "{}"));
    EXPECT_FALSE(user_backup_request(VERSION_TYPE::MOBILE, "", "{}"));
    auto req = user_backup_request(VERSION_TYPE::MOBILE, "key", "{\"a\":1}");
    ASSERT_TRUE(req);
    // The key travels as order_id and the user data as unparsed text. total_dia is 0 because this
    // record holds no clears.
    EXPECT_EQ(*req, json({{"php_func_name", "user_data_save"}, {"user_id", 77}, {"order_id", "key"},
                          {"nickname", "Pelk20000"}, {"total_dia", 0}, {"user_data", "{\"a\":1}"}}));
    user_data_st_set(json::object());
    req = user_backup_request(VERSION_TYPE::MOBILE, "key", "{}");
    ASSERT_TRUE(req);
    // Without a stored id or nickname the request is still built, with NONE_VALUE and "error" in
    // their places.
    EXPECT_EQ((*req)["user_id"], NONE_VALUE);
    EXPECT_EQ((*req)["nickname"], "error");
}

}  // namespace
