// Lookups and placeholder filling over a small table.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"

using nlohmann::json;

namespace {

// Checks lookups by section number and key, the filling of {name} placeholders, and the ordered
// list of builtin table providers. The fixture installs a small table with text_st_set before each
// of its tests and clears it afterwards, because the table is shared state that would outlast the
// test. The filling tests pass template and values directly and need no table; the effect template
// test joins both halves by filling a text it has just looked up.
struct text_table_fixture : ::testing::Test {
    void SetUp() override {
        // Sections are text keys here while text_get takes an int, so section 8 is found under
        // "8". The number in num is there for the lookup that must refuse it.
        text_st_set(json{{"1", {{"game_start", "게임시작"}, {"iq", "지능"}, {"num", 3}}},
                         {"8", {{"12", "{target_name}에게 피해 {value}"}}},
                         {"9", {{"1", "자신"}}}});
    }
    void TearDown() override { text_st_clear(); }
};

TEST(text_get_without_table, answers_the_default) {
    // Cleared first so the answer does not depend on which test ran before.
    text_st_clear();
    EXPECT_EQ(text_get(1, "game_start", "x"), "x");
    EXPECT_EQ(text_get(1, "game_start"), "missing");
}

TEST_F(text_table_fixture, lookups) {
    struct row { int section; const char* key; const char* def; const char* want; };
    const row rows[] = {
        {1, "game_start", "x", "게임시작"},
        {1, "no_such_key", nullptr, "missing"},
        {1, "no_such_key", "기본", "기본"},
        {12, "game_start", "d", "d"},       // no such section
        {0, "game_start", "d", "d"},
        {9, "24", nullptr, "missing"},
        {1, "num", "not a text", "not a text"},  // a value that is no text reads as absent
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " in " + std::to_string(r.section));
        // A null def selects the two-argument call, whose answer for an absent text is "missing".
        std::string got = r.def ? text_get(r.section, r.key, r.def) : text_get(r.section, r.key);
        EXPECT_EQ(got, r.want);
    }
}

TEST(text_value_create_cases, fills_left_to_right) {
    struct row { const char* text; json values; const char* want; };
    // An unknown name fills as nothing, while a brace that is not closed stays as written.
    // Rounding comes before trimming: 2.999 becomes 3.00 and then 3, and -0.001 becomes zero and
    // must lose its minus sign too.
    const row rows[] = {
        {"{target_name}에게 피해 {value}", json{{"target_name", "자신"}, {"value", 3}}, "자신에게 피해 3"},
        {"{value}+{value}", json{{"value", 2}}, "2+2"},
        {"a{missing}b", json{{"value", 2}}, "ab"},
        {"{}x", json{{"", "E"}}, "Ex"},
        {"{}x", json::object(), "x"},
        {"tail {", json{{"value", 1}}, "tail {"},
        {"{value} then {open", json{{"value", 1}}, "1 then {open"},
        {"no braces", json{{"value", 1}}, "no braces"},
        {"}{value}", json{{"value", 5}}, "}5"},
        // a filled value that itself holds braces is not filled again
        {"{a}{b}", json{{"a", "{b}"}, {"b", "B"}}, "{b}B"},
        {"{a}", json{{"a", "x{"}}, "x{"},
        // numbers: whole without fraction, otherwise two decimals at most, no trailing zeros
        {"{v}", json{{"v", 3.0}}, "3"},
        {"{v}", json{{"v", 2.5}}, "2.5"},
        {"{v}", json{{"v", 1.0 / 3.0}}, "0.33"},
        {"{v}", json{{"v", 2.999}}, "3"},
        {"{v}", json{{"v", -1.25}}, "-1.25"},
        {"{v}", json{{"v", -0.001}}, "0"},
        {"{v}", json{{"v", -5}}, "-5"},
        {"{v}", json{{"v", 1234567890123LL}}, "1234567890123"},
        {"{v}", json{{"v", nullptr}}, ""},
        {"{v}", json(nullptr), ""},          // no values at all
        {"{v}", json(-5), ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(text_value_create(r.text, r.values), r.want);
    }
}

TEST(text_value_create_cases, list_and_record_give_the_same_text) {
    const char* text = "{target_name} {stat_name} +{value}";
    json record{{"target_name", "아군 전체"}, {"stat_name", "공격력"}, {"value", 4}};
    // Names and values alternate, so these six entries are three pairs.
    json list = json::array({"target_name", "아군 전체", "stat_name", "공격력", "value", 4});
    EXPECT_EQ(text_value_create(text, record), text_value_create(text, list));
    EXPECT_EQ(text_value_create(text, list), "아군 전체 공격력 +4");
    // a later pair wins, a trailing key without a value is ignored
    EXPECT_EQ(text_value_create("{a}{b}", json::array({"a", 1, "a", 2, "b"})), "2");
}

TEST_F(text_table_fixture, effect_template_keeps_the_rest) {
    std::string tpl = text_get(8, "12", "");
    EXPECT_EQ(text_value_create(tpl, json::array({"target_name", "무작위 적", "value", 3})),
              "무작위 적에게 피해 3");
}

TEST(lang_builtin_provider, providers_are_kept_in_order) {
    // The provider list is shared by the whole program, so the test counts from what is already
    // there.
    const size_t before = lang_builtin_providers().size();
    lang_builtin_provider_add([](json& t) { t["2"]["1"] = "a"; });
    lang_builtin_provider_add({});  // an empty provider is not kept
    lang_builtin_provider_add([](json& t) { t["2"]["1"] = "b"; });
    ASSERT_EQ(lang_builtin_providers().size(), before + 2);
    json t = json::object();
    // Runs just the two providers added above. Both write the same entry, so "b" remains only if
    // they run in the order they were added.
    for (size_t i = before; i < lang_builtin_providers().size(); ++i) lang_builtin_providers()[i](t);
    EXPECT_EQ(t["2"]["1"], "b");
}

}  // namespace
