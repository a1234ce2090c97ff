// The save file, the starting deck, the score and the game-over causes.

#include <filesystem>
#include <fstream>

#include "room_support.h"
#include "catalogues/chars.h"
#include "catalogues/codes.h"
#include "core/files.h"
#include "platform/internal.h"
#include "support/file_size_limit.h"

namespace run_test {
namespace {

using SaveTest = run_fixture;

// The file is read in binary mode so that the closing NUL and every other byte arrive unchanged. A
// file that cannot be opened gives an empty string.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An existing file is replaced. The stream closes when the function returns, so the bytes are in
// the file before the caller lets the game read it.
void file_put(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The search goes through the whole tree below dir and returns full paths in no fixed order, so
// callers look for a path in the list and do not rely on its position.
std::vector<std::string> set_aside_files(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().filename().string().rfind("save.dat.bad-", 0) == 0) out.push_back(e.path().string());
    return out;
}

// A unit card whose effect uses a resource other than SKULL, so that it can be changed.
int resource_unit_get() {
    // SKULL is ruled out because run_advance changes the card to it, and a card that already used
    // it would not show the change. If no tier 1 unit fits, the result is NONE_VALUE.
    for (int index : tier_arr_get(1)) {
        const int t = card_resource_type_get_meta(CARD_TYPE::CHARA, index);
        if (t != NONE_VALUE && t != RESOURCE_TYPE::SKULL) return index;
    }
    return NONE_VALUE;
}

// A run that has moved on: counters, resources, a changed card and an upgraded skill.
void run_advance(obj_game_manager& gm) {
    run_state& r = gm.run;
    r.now_stage = 12;
    r.hp = 77;
    r.max_hp = 130;
    r.max_mana = 4;
    // The seed needs more than 32 bits (2^32 is 4294967296), so a save or load that cut it down
    // would show.
    r.game_seed = 987654321012LL;
    r.shop_mana_cnt = 1;
    r.shop_reward_up_cnt = 2;
    r.shop_card_draw_up_cnt = 1;
    *r.resource_ref(RESOURCE_TYPE::BOOK) = 3;
    *r.resource_ref(RESOURCE_TYPE::TARVISH) = 2;
    r.total_iq_gain = 410;
    r.total_delete_card_cnt = 2;
    r.delete_cost_dc_stack = 1;
    // Two of the lists are filled and the rest left as they are, so the position of each list has
    // to survive along with its contents.
    r.enemy_dup_arr_arr[0] = {3, 1, 0, 5};
    r.enemy_dup_arr_arr[2] = {4};
    r.buff_st[3] = 7;
    // The keys of this map join card type and card index with a colon.
    r.total_card_use_cnt_st["1:1007"] = 5;
    r.diff_type = 5;
    r.isOptionCardpack = false;
    // This card carries a changed resource and the tool below does not, so the save has to handle
    // both forms of a deck entry.
    card_inst_st* c = card_create(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::DECK_CHARA, resource_unit_get());
    card_resource_type_change(*c, RESOURCE_TYPE::SKULL);
    card_create(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::TOOL, tool_tier_arr_get(1).front());
}

TEST_F(SaveTest, ARunWrittenAndLoadedIsTheSameRunAndWritesTheSameBytes) {
    run_advance(*gm);
    // The result converts to true when the save succeeded and also holds the record that was
    // written, which the loaded run is compared with further down.
    const auto written = game_save_write();
    ASSERT_TRUE(written);
    const std::string bytes = file_text(save_path());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\0');
    // Exactly one NUL is allowed, as the last byte; an earlier one would cut the text short for a
    // reader that stops there.
    EXPECT_EQ(bytes.find('\0'), bytes.size() - 1);
    // A result of 0 from rfind with start 0 means that the file begins with this text, so both the
    // order of the first keys and the form of the numbers are fixed.
    EXPECT_EQ(bytes.rfind("{\"stage\":12,\"hp\":77,\"max_hp\":130,\"mana\":4,\"game_seed\":987654321012,", 0), 0u);
    EXPECT_LT(bytes.find("\"isOptionCardpack\":false,\"deck_arr\":"), bytes.find("\"skill_arr\":"));
    // In the file 16 is the type DECK_CHARA and 4 the resource SKULL. Changing those constants
    // would change what an existing save means.
    EXPECT_NE(bytes.find("{\"card_type\":16,\"card_index\":" + std::to_string(resource_unit_get()) +
                         ",\"rt_change_type\":4}"),
              std::string::npos);
    EXPECT_EQ(user_var_get("dict_tab_type", 0), 1);

    // A fresh game room that loads the file.
    auto* l = plat::create<handover_vars>(0, 0, 0);
    // The flag tells the next game room to load the save instead of starting a new run, so it has
    // to be set before the restart.
    l->isLoad = true;
    plat::room_restart();
    frames(1);
    // The restart replaces the game manager, and the old pointer must not be used after it.
    gm = game_manager();
    ASSERT_NE(gm, nullptr);
    const game_data_st again = game_data_get(*gm);
    EXPECT_EQ(game_data_text(again), game_data_text(written.record));
    EXPECT_EQ(gm->run.now_stage, 12);
    EXPECT_EQ(gm->run.max_mana, 4);
    EXPECT_EQ(gm->battle.deck_arr.size(), written.record.deck_arr.size());
    // The position inside a battle is not restored: the draw pile starts out with the whole deck.
    EXPECT_EQ(gm->battle.draw_arr.size(), gm->battle.deck_arr.size());
    ASSERT_EQ(gm->battle.skill_arr.size(), 1u);
    EXPECT_EQ(gm->battle.skill_arr.front().get()->card_index, written.record.run.skill_index);
    EXPECT_EQ(gm->battle.skill_arr.front().get()->card_scale, 0.3);
    const obj_card* changed = nullptr;
    for (const card_ref& h : gm->battle.deck_arr)
        if (h.get()->rt_change_type != NONE_VALUE) changed = h.get();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->rt_change_type, RESOURCE_TYPE::SKULL);
    // The change has to take effect as well as be stored, so the resource is also asked for
    // through the game's own lookup.
    EXPECT_EQ(card_resource_type_get(*changed), RESOURCE_TYPE::SKULL);

    ASSERT_TRUE(game_save_write());
    // Saving the loaded run again must give the same bytes, which shows that loading neither loses
    // nor alters anything the file holds.
    EXPECT_EQ(file_text(save_path()), bytes);
    l->destroy();
    global.vars = plat::handle_base();
}

// The smallest file a load accepts: every required key and nothing else.
nlohmann::json minimal_save() {
    // Nested lists are built with parse and json::array because plain braces are ambiguous here: a
    // braced list of pairs that each begin with a string becomes an object, not an array.
    nlohmann::json o = {{"stage", 7}, {"hp", 40}, {"max_hp", 100}, {"mana", 3}, {"game_seed", 5},
                        {"reroll_cnt", 0}, {"shop_mana_cnt", 0}, {"shop_reward_up_cnt", 0},
                        {"enemy_dup_arr_arr", nlohmann::json::parse("[[1],[],[],[],[],[]]")},
                        {"resource_power", 0}, {"resource_heart", 0}, {"resource_gold", 0},
                        {"resource_faith", 0}, {"resource_book", 0}, {"resource_skull", 0},
                        {"resource_score", 0}, {"resource_soul", 0}, {"resource_tarvish", 0},
                        {"deck_arr", nlohmann::json::array({{{"card_type", 16}, {"card_index", 1007}}})},
                        {"skill_arr", nlohmann::json::array({{{"card_type", 14}, {"card_index", 36}}})}};
    return o;
}

TEST_F(SaveTest, MissingOptionalKeysTakeTheirDefaults) {
    nlohmann::json o = minimal_save();
    o["main_char_index"] = 2;
    auto r = game_data_read(o.dump());
    ASSERT_TRUE(r);
    // Without its key the difficulty is 2, not the lowest.
    EXPECT_EQ(r->run.diff_type, 2);
    EXPECT_TRUE(r->run.isOptionCardpack);
    EXPECT_EQ(r->run.shop_card_draw_up_cnt, 0);
    EXPECT_EQ(r->run.shop_skill_upgrade_cnt, 0);
    EXPECT_EQ(r->run.start_skill_index, NONE_VALUE);
    EXPECT_EQ(r->run.best_atk_card_index, NONE_VALUE);
    EXPECT_EQ(r->run.best_total_atk, 0);
    EXPECT_EQ(r->run.total_iq_gain, 0);
    EXPECT_TRUE(r->run.buff_st.empty());
    EXPECT_EQ(r->run.delete_cost_dc_stack, 0);
    // No skill key: the character's first starting skill, not 1.
    EXPECT_EQ(r->run.skill_index, meta_char_get(2).skill_index_arr.front());
    o["start_skill_index"] = 37;
    // A missing skill index is first filled from the starting skill, and only if that is missing
    // too from the character's list.
    EXPECT_EQ(game_data_read(o.dump())->run.skill_index, 37);
    // Without a character either: character 1.
    o.erase("main_char_index");
    o.erase("start_skill_index");
    EXPECT_EQ(game_data_read(o.dump())->run.main_char_index, 1);
    EXPECT_EQ(game_data_read(o.dump())->run.skill_index, meta_char_get(1).skill_index_arr.front());
}

// A number outside its range is no reason to refuse a save; it is moved to the nearest bound.
// Stage 99 becomes 30, difficulty 0 becomes 1, character 7 becomes 3, and 500 IQ drops to the
// file's own maximum of 100.
TEST_F(SaveTest, OutOfRangeNumbersAreClamped) {
    nlohmann::json o = minimal_save();
    o["stage"] = 99;
    o["diff_type"] = 0;
    o["main_char_index"] = 7;
    o["hp"] = 500;
    o["shop_reward_up_cnt"] = 40;
    auto r = game_data_read(o.dump());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->run.now_stage, 30);
    EXPECT_EQ(r->run.diff_type, 1);
    EXPECT_EQ(r->run.main_char_index, 3);
    EXPECT_EQ(r->run.hp, 100);
    EXPECT_EQ(r->run.shop_reward_up_cnt, 2);
    // The other ends of the ranges: stage -3 becomes 1 and difficulty 12 becomes 9.
    o["stage"] = -3;
    o["diff_type"] = 12;
    EXPECT_EQ(game_data_read(o.dump())->run.now_stage, 1);
    EXPECT_EQ(game_data_read(o.dump())->run.diff_type, 9);
}

TEST_F(SaveTest, AnUnusableSaveIsRefusedAndKeptAside) {
    std::string first_why;
    // The unchanged base has to be readable first; otherwise every case below would be refused for
    // a reason other than its own.
    ASSERT_TRUE(game_data_read(minimal_save().dump(), &first_why)) << first_why;
    std::vector<std::pair<std::string, std::string>> cases;
    // Each of the 20 required keys gives two cases, one without the key and one with the wrong
    // type, and six more follow, 46 in all.
    for (const char* key : {"stage", "hp", "max_hp", "mana", "game_seed", "reroll_cnt", "shop_mana_cnt",
                            "shop_reward_up_cnt", "enemy_dup_arr_arr", "resource_power", "resource_heart",
                            "resource_gold", "resource_faith", "resource_book", "resource_skull",
                            "resource_score", "resource_soul", "resource_tarvish", "deck_arr", "skill_arr"}) {
        nlohmann::json missing = minimal_save();
        missing.erase(key);
        cases.emplace_back(std::string("without ") + key, missing.dump());
        nlohmann::json mistyped = minimal_save();
        // The text holds a number, but a string is not accepted in place of one, nor in place of a
        // list.
        mistyped[key] = "12";
        cases.emplace_back(std::string("mistyped ") + key, mistyped.dump());
    }
    nlohmann::json unknown = minimal_save();
    // One unknown card makes the whole save unusable; it is not dropped from the deck, which would
    // quietly change the run.
    unknown["deck_arr"].push_back({{"card_type", 16}, {"card_index", 999999}});
    cases.emplace_back("an unknown deck card", unknown.dump());
    nlohmann::json bad_skill = minimal_save();
    bad_skill["skill_arr"][0]["card_index"] = 1;
    cases.emplace_back("an unknown skill", bad_skill.dump());
    nlohmann::json short_dup = minimal_save();
    // This removes the last of the six lists, and the file needs all six.
    short_dup["enemy_dup_arr_arr"].erase(5);
    cases.emplace_back("five formation lists", short_dup.dump());
    nlohmann::json float_stage = minimal_save();
    float_stage["stage"] = 7.5;
    cases.emplace_back("a fractional stage", float_stage.dump());
    cases.emplace_back("garbage", "{\"stage\":7,");
    // This is valid JSON, so only the check that the top level is an object can refuse it.
    cases.emplace_back("an array", "[1,2,3]");

    int n = 0;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_FALSE(game_data_read(text, &why));
        EXPECT_FALSE(why.empty());
        file_put(save_path(), text + std::string(1, '\0'));
        // The question has a side effect: an unusable save is moved away under a new name, so
        // afterwards nothing is left at the save path.
        EXPECT_FALSE(game_save_exists());
        EXPECT_FALSE(plat::file_exists(save_path()));
        ++n;
        const auto aside = set_aside_files(data_dir);
        ASSERT_EQ(int(aside.size()), n);
        // The suffix counts up from 1, so the third refused file becomes save.dat.bad-3 and the
        // two before it are not overwritten.
        EXPECT_NE(std::find(aside.begin(), aside.end(), save_path() + ".bad-" + std::to_string(n)), aside.end());
        // The file set aside keeps the exact bytes, including the closing NUL.
        EXPECT_EQ(file_text(save_path() + ".bad-" + std::to_string(n)), text + std::string(1, '\0'));
    }
    // A usable one is offered and stays where it is.
    file_put(save_path(), minimal_save().dump() + std::string(1, '\0'));
    EXPECT_TRUE(game_save_exists());
    EXPECT_TRUE(plat::file_exists(save_path()));
}

// How many fields an aggregate has: the most initialisers it takes.
struct any_field {
    // The conversion has no body because it is never called: it is used only inside a requires
    // expression, which checks whether code compiles and does not run it.
    template <class T>
    operator T() const;
};
// This adds one initialiser at a time for as long as T{...} still compiles. With three fields,
// one, two and three initialisers are accepted and a fourth is not, so the result is 3. T has to
// be an aggregate.
template <class T, class... A>
constexpr size_t field_count(A... a) {
    if constexpr (requires { T{a..., any_field{}}; }) return field_count<T>(a..., any_field{});
    else return sizeof...(A);
}

// The keys of save.dat in the order written; saves already on players' disks have them so.
const std::vector<std::string> SAVE_KEYS = {
    "stage", "hp", "max_hp", "mana", "game_seed", "reroll_cnt", "shop_mana_cnt", "shop_reward_up_cnt",
    "shop_card_draw_up_cnt", "shop_skill_upgrade_cnt", "main_char_index", "skill_index", "enemy_dup_arr_arr",
    "resource_power", "resource_heart", "resource_gold", "resource_faith", "resource_book", "resource_skull",
    "resource_score", "resource_soul", "resource_tarvish", "total_iq_gain", "total_iq_use", "total_iq_lose",
    "total_gain_card_cnt", "total_delete_card_cnt", "total_reroll_cnt", "total_turn_end_cnt",
    "total_resource_score", "best_atk_card_index", "best_atk_atk", "best_atk_hp", "best_hp_card_index",
    "best_hp_atk", "best_hp_hp", "best_total_card_index", "best_total_atk", "best_total_hp",
    "total_card_use_cnt_st", "delete_cost_dc_stack", "buff_st", "diff_type", "start_skill_index",
    "isOptionCardpack", "deck_arr", "skill_arr"};

// A full round trip of the record: every field gets a value unlike a fresh run's, the record is
// written and read back, and each field is compared. The values stay inside the ranges a load
// allows, since clamping would change them.
TEST_F(SaveTest, EveryFieldOfTheRunIsWrittenUnderItsKeyAndReadBack) {
    // A field added to run_state changes this count: give it a row in the save's field table
    // (or count it among the fields the file leaves out) and a value below.
    constexpr size_t SAVED = 37, LEFT_OUT = 6;
    // 37 saved and 6 left out make 43 fields. The file has 47 keys all the same: the resource
    // array is one field but is written as nine keys, and the deck and skill lists lie outside
    // run_state.
    EXPECT_EQ(field_count<run_state>(), SAVED + LEFT_OUT);

    game_data_st rec;
    run_state& r = rec.run;
    r.now_stage = 17;
    r.hp = 321;
    r.max_hp = 654;
    r.max_mana = 6;
    // A negative seed checks that the sign survives.
    r.game_seed = -77;
    r.reroll_cnt = 3;
    r.shop_mana_cnt = 1;
    r.shop_reward_up_cnt = 2;
    r.shop_card_draw_up_cnt = 1;
    r.shop_skill_upgrade_cnt = 4;
    r.main_char_index = 3;
    r.skill_index = 40;
    r.start_skill_index = 38;
    r.diff_type = 7;
    r.isOptionCardpack = false;
    // Empty lists stand between filled ones, so dropping an empty one would shift the others and
    // show.
    r.enemy_dup_arr_arr = {{1, 2}, {3}, {}, {4, 5, 6}, {}, {7}};
    // Resource t holds 10 + t, so no two are equal and two exchanged keys could not go unnoticed.
    for (int t = 1; t <= RESOURCE_TYPE_CNT; ++t) *r.resource_ref(t) = 10 + t;
    r.buff_st = {{1, 3}, {4, 9}};
    // From here to best_total_hp every value is different, for the same reason as with the
    // resources.
    r.total_iq_gain = 1001;
    r.total_iq_use = 1002;
    r.total_iq_lose = 1003;
    r.total_gain_card_cnt = 11;
    r.total_delete_card_cnt = 12;
    r.total_reroll_cnt = 13;
    r.total_turn_end_cnt = 14;
    r.total_resource_score = 15;
    r.best_atk_card_index = 21;
    r.best_atk_atk = 22;
    r.best_atk_hp = 23;
    r.best_hp_card_index = 24;
    r.best_hp_atk = 25;
    r.best_hp_hp = 26;
    r.best_total_card_index = 27;
    r.best_total_atk = 28;
    r.best_total_hp = 29;
    r.total_card_use_cnt_st = {{"16:1007", 5}, {"13:15", 2}};
    r.delete_cost_dc_stack = 2;
    // What the file leaves out: the room's own state, and what the result screen makes.
    r.max_stage = 29;
    // These fields are moved from their start values too; only then does finding the start value
    // after the load prove that the file did not carry them.
    r.isTuto = false;
    r.isGameover = true;
    r.total_score = 5;
    r.death_cause_arr = {DEATH_CAUSE::DECK_TOO_LARGE};
    r.result_top_use_cnt_arr = {nlohmann::json{{"card_index", 1007}}};
    rec.deck_arr = {{CARD_TYPE::DECK_CHARA, 1007, NONE_VALUE},
                    {CARD_TYPE::DECK_CHARA, resource_unit_get(), RESOURCE_TYPE::SKULL},
                    {CARD_TYPE::TOOL, 15, NONE_VALUE}};
    rec.skill_arr = {{CARD_TYPE::SKILL, 40, NONE_VALUE}};

    const std::string text = game_data_text(rec);
    std::vector<std::string> keys;
    // The ordered variant keeps the keys in the order of the text. The plain json type sorts them
    // by name, which would make the comparison with SAVE_KEYS meaningless.
    const auto written = nlohmann::ordered_json::parse(text);
    for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, SAVE_KEYS);

    std::string why;
    const auto back = game_data_read(text, &why);
    ASSERT_TRUE(back) << why;
    // An untouched run supplies the start values, both to prove that each field was moved and as
    // the expected value of those left out.
    const run_state fresh;
    const run_state& b = back->run;
    // Every field moved from its start value; the saved ones come back as written, the others
    // as a fresh run has them.
#define FIELD_READ_AS(m, want)                                             \
    EXPECT_NE(r.m, fresh.m) << #m " must move from its start value here"; \
    EXPECT_EQ(b.m, want.m) << #m
    FIELD_READ_AS(now_stage, r);
    FIELD_READ_AS(hp, r);
    FIELD_READ_AS(max_hp, r);
    FIELD_READ_AS(max_mana, r);
    FIELD_READ_AS(game_seed, r);
    FIELD_READ_AS(reroll_cnt, r);
    FIELD_READ_AS(shop_mana_cnt, r);
    FIELD_READ_AS(shop_reward_up_cnt, r);
    FIELD_READ_AS(shop_card_draw_up_cnt, r);
    FIELD_READ_AS(shop_skill_upgrade_cnt, r);
    FIELD_READ_AS(main_char_index, r);
    FIELD_READ_AS(skill_index, r);
    FIELD_READ_AS(start_skill_index, r);
    FIELD_READ_AS(diff_type, r);
    FIELD_READ_AS(isOptionCardpack, r);
    FIELD_READ_AS(enemy_dup_arr_arr, r);
    FIELD_READ_AS(resource_arr, r);
    FIELD_READ_AS(buff_st, r);
    FIELD_READ_AS(total_iq_gain, r);
    FIELD_READ_AS(total_iq_use, r);
    FIELD_READ_AS(total_iq_lose, r);
    FIELD_READ_AS(total_gain_card_cnt, r);
    FIELD_READ_AS(total_delete_card_cnt, r);
    FIELD_READ_AS(total_reroll_cnt, r);
    FIELD_READ_AS(total_turn_end_cnt, r);
    FIELD_READ_AS(total_resource_score, r);
    FIELD_READ_AS(best_atk_card_index, r);
    FIELD_READ_AS(best_atk_atk, r);
    FIELD_READ_AS(best_atk_hp, r);
    FIELD_READ_AS(best_hp_card_index, r);
    FIELD_READ_AS(best_hp_atk, r);
    FIELD_READ_AS(best_hp_hp, r);
    FIELD_READ_AS(best_total_card_index, r);
    FIELD_READ_AS(best_total_atk, r);
    FIELD_READ_AS(best_total_hp, r);
    FIELD_READ_AS(total_card_use_cnt_st, r);
    FIELD_READ_AS(delete_cost_dc_stack, r);
    // Left out of the file.
    FIELD_READ_AS(max_stage, fresh);
    // In this group the expected value comes from fresh and not from r: the load must leave these
    // fields at their start values.
    FIELD_READ_AS(isTuto, fresh);
    FIELD_READ_AS(isGameover, fresh);
    FIELD_READ_AS(total_score, fresh);
    FIELD_READ_AS(death_cause_arr, fresh);
    FIELD_READ_AS(result_top_use_cnt_arr, fresh);
#undef FIELD_READ_AS
    EXPECT_EQ(back->deck_arr, rec.deck_arr);
    EXPECT_EQ(back->skill_arr, rec.skill_arr);
    // Writing the loaded record again gives the same text, which also covers anything the
    // comparisons by field do not look at.
    EXPECT_EQ(game_data_text(*back), text);
}

TEST_F(SaveTest, ListsLongerThanAnyRunMakesMakeTheFileUnusable) {
    auto cards = [](size_t n, int type, int index) {
        nlohmann::json a = nlohmann::json::array();
        for (size_t i = 0; i < n; ++i) a.push_back({{"card_type", type}, {"card_index", index}});
        return a;
    };
    // Only the fourth list is filled, with the numbers 0 to 9 repeating, so the bound is tested
    // for a single list and not for the total of all six.
    auto formations = [](size_t n) {
        nlohmann::json lists = nlohmann::json::parse("[[],[],[],[],[],[]]");
        for (size_t i = 0; i < n; ++i) lists[3].push_back(int(i % 10));
        return lists;
    };
    struct list_case {
        const char* name;
        const char* key;
        nlohmann::json list;
        bool usable;
    };
    // Each list is tried at its bound and one entry beyond it: 2000 and 2001 deck cards, 10 and 11
    // skills, 30 and 31 formations. Unlike a number out of range, a list that is too long is
    // refused and not shortened.
    const list_case cases[] = {
        {"a deck at its bound", "deck_arr", cards(2000, CARD_TYPE::DECK_CHARA, 1007), true},
        {"a deck one card longer", "deck_arr", cards(2001, CARD_TYPE::TOOL, 15), false},
        {"a deck of 30,000 cards", "deck_arr", cards(30000, CARD_TYPE::DECK_CHARA, 1007), false},
        {"skills at their bound", "skill_arr", cards(10, CARD_TYPE::SKILL, 36), true},
        {"one skill more", "skill_arr", cards(11, CARD_TYPE::SKILL, 36), false},
        {"a formation list at its bound", "enemy_dup_arr_arr", formations(30), true},
        {"a formation list one longer", "enemy_dup_arr_arr", formations(31), false},
    };
    int aside = 0;
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json o = minimal_save();
        o[c.key] = c.list;
        const std::string text = o.dump();
        std::string why;
        const auto rec = game_data_read(text, &why);
        EXPECT_EQ(rec.has_value(), c.usable) << why;
        if (!c.usable) {
            // The reason has to name the list at fault; otherwise a refusal for something else in
            // the file would pass as well.
            EXPECT_NE(why.find(c.key), std::string::npos) << why;
        }

        file_put(save_path(), text + std::string(1, '\0'));
        EXPECT_EQ(game_save_exists(), c.usable);
        EXPECT_EQ(plat::file_exists(save_path()), c.usable);
        // A usable save stays at the save path and is simply overwritten by the next case, so it
        // does not count towards the numbered files.
        if (c.usable) continue;
        ++aside;
        EXPECT_EQ(file_text(save_path() + ".bad-" + std::to_string(aside)), text + std::string(1, '\0'));
    }
    EXPECT_EQ(int(set_aside_files(data_dir).size()), aside);
}

TEST_F(SaveTest, AFailedWriteKeepsTheOldSaveAndIsNeverReportedDone) {
    // As in the game (saves written behind by the writer thread) and as in headless runs.
    for (const bool behind : {true, false}) {
        SCOPED_TRACE(behind ? "written behind" : "written at once");
        // The mode is a global setting. The loop takes true first and so ends on false, leaving
        // saves written at once for whatever runs next.
        plat::detail::set_write_behind(behind);
        gm->run.now_stage = 3;
        ASSERT_TRUE(game_save_write());
        // These are the bytes every failed attempt below has to leave in place.
        const std::string before = file_text(save_path());
        // A file size limit far below the save's size fails the write, as a full disk would;
        // several save points in a row fail, and none of them says it was done.
        for (int stage = 4; stage <= 8; ++stage) {
            gm->run.now_stage = stage;
            // The limit is made anew in each round and lasts until the end of that round, so the
            // comparison of the old file is done while it still holds.
            const test_support::file_size_limit full(256);
            // The result is that of the write itself in both modes: a save handed to the writer
            // thread may not be reported as done before it is.
            EXPECT_FALSE(game_save_write()) << stage;
            EXPECT_EQ(file_text(save_path()), before);
        }
        // The next save point with room writes the whole run again.
        gm->run.now_stage = 9;
        const game_save_st save = game_save_write();
        EXPECT_TRUE(save);
        // The earlier failures must leave nothing behind that blocks or mixes with this save: the
        // file is exactly the new record followed by its NUL.
        EXPECT_EQ(file_text(save_path()), game_data_text(save.record) + std::string(1, '\0'));
        EXPECT_EQ(game_load_record()->run.now_stage, 9);
        game_save_delete();
        EXPECT_FALSE(plat::file_exists(save_path()));
        // With the file deleted, loading gives an empty result and not the record last written.
        EXPECT_FALSE(game_load_record());
    }
}

TEST_F(SaveTest, StartingDeckAndIqByDifficulty) {
    for (int chara = 1; chara <= 3; ++chara) {
        std::vector<deck_card_st> base;
        // The catalogue stores each card once with a count, while the starting deck lists every
        // copy, so the entries are spread out before comparing.
        for (const deck_entry& e : meta_char_get(chara).deck_arr)
            for (int i = 0; i < e.count; ++i) base.push_back({e.card_type, e.card_index});
        for (int diff = 1; diff <= 9; ++diff) {
            SCOPED_TRACE(::testing::Message() << "character " << chara << " difficulty " << diff);
            std::vector<deck_card_st> want = base;
            // From difficulty 8 on one more unit, 1018, is added at the end of every character's
            // deck; the position is checked because the lists are compared in order.
            if (diff >= 8) want.push_back({CARD_TYPE::DECK_CHARA, 1018});
            EXPECT_EQ(start_deck_get(chara, diff, false), want);
        }
    }
    // With the last argument true the same deck gets ten more cards, the last of them unit 109.
    EXPECT_EQ(start_deck_get(1, 2, true).size(), start_deck_get(1, 2, false).size() + 10);
    EXPECT_EQ(start_deck_get(1, 2, true).back(), (deck_card_st{CARD_TYPE::DECK_CHARA, 109}));
    // Difficulties begin at 1, so entry 0 only fills the place. The maximum is 200 on the first,
    // 100 from 2 to 5 and 80 from 6 on.
    const int max_hp[] = {0, 200, 100, 100, 100, 100, 80, 80, 80, 80};
    for (int diff = 1; diff <= 9; ++diff) EXPECT_EQ(start_max_hp_get(diff), max_hp[diff]) << diff;
}

TEST_F(SaveTest, ANewRunOnDifficulty8EndsItsDeckWithUnit1018) {
    auto* v = plat::create<handover_vars>(0, 0, 0);
    // The choices are stored in the handover object before the restart, because the new room takes
    // them up while it starts.
    v->main_char_index = 3;
    v->diff_type = 8;
    v->start_seed = 31;
    plat::room_restart();
    frames(1);
    gm = game_manager();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->battle.deck_arr.back().get()->card_index, 1018);
    EXPECT_EQ(gm->battle.deck_arr.size(), start_deck_get(3, 8, false).size());
    // The run does not begin at full IQ: on this difficulty it has 50 of a maximum of 80.
    EXPECT_DOUBLE_EQ(gm->run.hp, 50);
    EXPECT_DOUBLE_EQ(gm->run.max_hp, 80);
    EXPECT_EQ(gm->run.skill_index, meta_char_get(3).skill_index_arr.front());
    v->destroy();
    global.vars = plat::handle_base();
}

// These functions work on plain numbers and lists, so the test needs no game room and does without
// the fixture.
TEST(RunTables, ScoreAndDeathCauses) {
    EXPECT_DOUBLE_EQ(game_score_calc(400, 2, 150, 5), 3000);
    // Entry 0 is unused, since difficulties run from 1 to 9. The weight is 1 for the first three
    // and then rises by one with each step, up to 7.
    const int weight[] = {0, 1, 1, 1, 2, 3, 4, 5, 6, 7};
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(diff_weight_get(d), weight[d]) << d;

    // A deck of 31 entries, all of value 1, earns two causes at once, and the missing golden card
    // is listed before the size.
    std::vector<int> big(31, 1);
    EXPECT_EQ(death_cause_arr_get(big), (std::vector<int>{DEATH_CAUSE::NO_GOLDEN_CARD, DEATH_CAUSE::DECK_TOO_LARGE}));
    // A single entry of value 3 counts as a golden card and removes that cause, while the size
    // still stands.
    big[4] = 3;
    EXPECT_EQ(death_cause_arr_get(big), (std::vector<int>{DEATH_CAUSE::DECK_TOO_LARGE}));
    // The general hint appears only when no other cause applies: this deck is small and has a 3 in
    // it.
    EXPECT_EQ(death_cause_arr_get({0, 3, 1}), (std::vector<int>{DEATH_CAUSE::BASIC_HINT}));
    // An empty deck is allowed and counts as one without a golden card.
    EXPECT_EQ(death_cause_arr_get({}), (std::vector<int>{DEATH_CAUSE::NO_GOLDEN_CARD}));
}

}  // namespace
}  // namespace run_test
