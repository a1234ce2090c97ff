// Layout offsets, damage levels, the tween curve and the array and record helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "core/helpers.h"
#include "platform/random.h"

using nlohmann::json;

namespace {

// A row's offset is (i - (n - 1) / 2) * d, so the row as a whole is centred on zero: 4 items 30
// apart put item 1 at (1 - 1.5) * 30 = -15. A count of 0 is its own case, since the formula would
// give 50 for the first row of the table where 0 is expected.
TEST(term_calc, centres_rows_on_zero) {
    struct row { int n; double d; int i; double want; };
    const row rows[] = {
        {0, 100, 0, 0},    {1, 100, 0, 0},    {2, 100, 0, -50},  {2, 100, 1, 50},
        {3, 100, 0, -100}, {3, 100, 1, 0},    {3, 100, 2, 100},  {4, 100, 0, -150},
        {4, 100, 3, 150},  {7, 130, 6, 390},  {5, 0, 4, 0},      {4, 30, 1, -15},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.n << "," << r.d << "," << r.i);
        EXPECT_DOUBLE_EQ(term_calc(r.n, r.d, r.i), r.want);
    }
}

// Each level includes its upper bound, and fractions count: 20 is still level 1 while 20.5 is
// already 2, and 99.5 is already 3. Zero and negative damage share level 0, and level 5 has no
// upper end.
TEST(damage_level_get, thresholds_are_inclusive) {
    struct row { double dmg; int want; };
    const row rows[] = {{-3, 0},  {0, 0},    {0.5, 1},   {20, 1},    {20.5, 2}, {21, 2},
                        {99, 2},  {99.5, 3}, {100, 3},   {499, 3},   {500, 4},  {999, 4},
                        {1000, 5}, {1e9, 5}};
    for (const auto& r : rows) EXPECT_EQ(damage_level_get(r.dmg), r.want) << r.dmg;
}

// The arguments are time, start value, change and duration. The third is a distance and not the
// end value, so -50 with a change of 50 ends at 0 and stands at -25 halfway.
TEST(ease_out, eases_in_and_out_to_the_exact_end) {
    EXPECT_DOUBLE_EQ(ease_out(0, -50, 50, 11), -50);
    EXPECT_DOUBLE_EQ(ease_out(5.5, -50, 50, 11), -25);
    EXPECT_DOUBLE_EQ(ease_out(11, -50, 50, 11), 0);
    double last = -50;
    // Steps of 0.25 are exact in binary, so the loop really reaches t = 11. Every step must rise
    // strictly, the first one above the start value.
    for (double t = 0.25; t <= 11; t += 0.25) {
        const double v = ease_out(t, -50, 50, 11);
        EXPECT_GT(v, last) << t;
        last = v;
    }
    // slow at both ends, fast in the middle
    EXPECT_LT(ease_out(1, 0, 100, 10) - ease_out(0, 0, 100, 10),
              ease_out(5.5, 0, 100, 10) - ease_out(4.5, 0, 100, 10));
}

// An insert position outside the array is clamped: 5 in a list of two appends, -3 goes to the
// front.
TEST(array_helpers, edit_in_place) {
    json a = {"a", "b"};
    array_insert_no_zero(a, 5, "x");
    EXPECT_EQ(a, json({"a", "b", "x"}));
    a = {"a", "b"};
    array_insert_no_zero(a, -3, "x");
    EXPECT_EQ(a, json({"x", "a", "b"}));
    a = {"a", "b"};
    array_insert_no_zero(a, 1, "x");
    EXPECT_EQ(a, json({"a", "x", "b"}));

    // A delete removes the first match only, so {1, 2, 1} without 1 keeps its last 1. A value that
    // is not there changes nothing.
    json d = {1, 2, 1};
    array_delete_new(d, 1);
    EXPECT_EQ(d, json({2, 1}));
    array_delete_new(d, 7);
    EXPECT_EQ(d, json({2, 1}));
    array_delete_new(d, 2.0);  // numbers compare by value
    EXPECT_EQ(d, json({1}));

    json p = {1, "a"};
    array_push_no_dup(p, 1);
    array_push_no_dup(p, "a");
    array_push_no_dup(p, "1");  // a text is not the number
    EXPECT_EQ(p, json({1, "a", "1"}));
}

// Elements are read in pairs of key and value. A repeated key takes the later value, and an empty
// array or a value that is no array gives an empty object.
TEST(array_helpers, to_struct_keeps_the_last_pair_and_drops_a_trailing_key) {
    EXPECT_EQ(array_to_struct(json{"a", 1, "b", 2}), json({{"a", 1}, {"b", 2}}));
    EXPECT_EQ(array_to_struct(json{"a", 1, "b"}), json({{"a", 1}}));
    EXPECT_EQ(array_to_struct(json{"a", 1, "a", 3}), json({{"a", 3}}));
    EXPECT_EQ(array_to_struct(json::array()), json::object());
    EXPECT_EQ(array_to_struct(json(-5)), json::object());
}

TEST(array_helpers, random_element_follows_the_seed) {
    plat::rng rng(77);
    EXPECT_TRUE(array_random(rng, json::array()).is_null());
    const json arr = {10, 20, 30, 40};
    std::vector<json> first;
    for (int i = 0; i < 20; ++i) first.push_back(array_random(rng, arr));
    // The recorded picks came after the call with the empty array, yet they must match a fresh
    // seed of 77. So an empty array must not use up a random number.
    rng.set_seed(77);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(array_random(rng, arr), first[size_t(i)]);
    for (const auto& v : first) EXPECT_TRUE(array_contains(arr, v));
}

TEST(random_check, is_a_draw_below_the_percent) {
    plat::rng rng(1234);
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(random_check(rng, 0));
        EXPECT_TRUE(random_check(rng, 100));
    }
    rng.set_seed(1234);
    std::vector<int64_t> draws;
    for (int i = 0; i < 300; ++i) draws.push_back(rng.irandom_range(0, 99));
    // Replaying the seed pairs each check with one recorded draw from 0 to 99: with 20 percent a
    // draw of 19 passes and 20 fails. This holds only while a check takes exactly one draw; a
    // second one would shift all later pairs.
    rng.set_seed(1234);
    for (int64_t r : draws) EXPECT_EQ(random_check(rng, 20), r < 20) << r;
}

TEST(struct_helpers, defaults_counters_and_lists) {
    json rec = {{"a", 1}, {"n", nullptr}};
    EXPECT_EQ(struct_get_default(rec, "a", 9), 1);
    EXPECT_EQ(struct_get_default(rec, "n", 9), 9);       // null holds nothing
    EXPECT_EQ(struct_get_default(rec, "zz", 9), 9);
    EXPECT_EQ(struct_get_default(json(-5), "a", 9), 9);  // NONE_VALUE is no holder
    EXPECT_EQ(struct_get_default(json(), "a", 9), 9);

    // A missing or null field counts as 0 before the addition, so "n" becomes 1.5.
    struct_set_add(rec, "a", 2);
    struct_set_add(rec, "new", 3);
    struct_set_add(rec, "n", 1.5);
    EXPECT_EQ(rec["a"], 3);
    // Checked apart from the value because json compares 3 and 3.0 as equal; a sum of integers
    // must stay an integer.
    EXPECT_TRUE(rec["a"].is_number_integer());
    EXPECT_EQ(rec["new"], 3);
    EXPECT_DOUBLE_EQ(rec["n"].get<double>(), 1.5);

    json r2 = json::object();
    struct_array_push_no_dup(r2, "list", 5);
    struct_array_push_no_dup(r2, "list", 5);
    struct_array_push(r2, "list", 5);
    EXPECT_EQ(r2["list"], json({5, 5}));
    struct_array_push_no_dup(r2, "empty", 1);
    EXPECT_EQ(r2["empty"], json({1}));

    json target = {{"keep", 1}, {"over", 1}};
    struct_copy_vars(json{{"over", 2}, {"add", {1, 2}}}, target);
    EXPECT_EQ(target, json({{"keep", 1}, {"over", 2}, {"add", {1, 2}}}));
}

// The separator keeps pairs apart that would otherwise run together: 1 and 23 give "1:23", 12 and
// 3 give "12:3".
TEST(key_two, joins_two_codes) {
    EXPECT_EQ(key_two(3, 45), "3:45");
    EXPECT_EQ(key_two(16, 7), "16:7");
}

}  // namespace
