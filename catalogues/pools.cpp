/*
 * Holds the card pools and pack rows as constant tables and builds fresh lists and pack records
 * from them. The tier is the index into the pool tables, and a pack's tier picks the pool its
 * cards come from. A pack is built in two stages: meta_pack_create_ext makes the record with the
 * built-in name, then meta_pack_get_ext replaces the name with the text table's and fills in the
 * class word. The text filler uses the first stage alone.
 */
#include "catalogues/pools.h"

#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "catalogues/card.h"
#include "catalogues/codes.h"
#include "core/text.h"

namespace {

// clang-format off
constexpr int unit_pool_0[] = {1007, 1008, 1018};
constexpr int unit_pool_1[] = {4, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 31,
                               32, 34, 35, 40, 42, 44, 45, 51, 57, 60, 75, 76, 77, 84, 112, 115, 116, 117};
constexpr int unit_pool_2[] = {1, 2, 3, 5, 14, 20, 28, 29, 30, 33, 36, 37, 38, 39, 43, 49, 50, 52, 53, 55,
                               56, 58, 59, 61, 62, 63, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 78, 79, 80, 82,
                               86, 87, 88, 90, 91, 93, 95, 96, 97, 98, 102, 103, 104, 105, 106, 108, 109, 110, 111, 113};
constexpr int unit_pool_3[] = {6, 7, 46, 47, 48, 54, 64, 83, 85, 89, 92, 94, 99, 100, 101, 107, 114, 118, 119};

constexpr int tool_pool_1[] = {1, 2, 5, 7, 9, 15, 34, 35, 36, 37, 40, 44, 47, 48, 49, 50, 51, 57, 59, 66};
constexpr int tool_pool_2[] = {3, 4, 6, 8, 10, 11, 12, 13, 14, 20, 22, 25, 27, 28, 39, 41, 42, 43, 45, 52,
                               55, 56, 60, 62, 64, 65};
constexpr int tool_pool_3[] = {16, 21, 26, 29, 30, 46, 53, 54, 58, 61, 63, 67};
// clang-format on

constexpr std::span<const int> unit_pools[] = {unit_pool_0, unit_pool_1, unit_pool_2, unit_pool_3};
// The empty first entry stands for tier 0, which has no tools, so that the index equals the tier
// here as in `unit_pools`.
constexpr std::span<const int> tool_pools[] = {{}, tool_pool_1, tool_pool_2, tool_pool_3};

struct pack_row {
    int pack_type;
    const char* name;
    int tier;
    int card_type;  // CARD_TYPE of its cards
};

// The class pack's name carries a {class_name} placeholder that meta_pack_get_ext fills. Its tier
// of 1 does not limit its cards, which come from tiers 1 to 3.
constexpr pack_row pack_rows[] = {
    {PACK_TYPE::CHARA_COMMON, "일반 캐릭터 팩", 1, CARD_TYPE::CHARA},
    {PACK_TYPE::TOOL_COMMON, "일반 도구 팩", 1, CARD_TYPE::TOOL},
    {PACK_TYPE::CHARA_BLUE, "파란 캐릭터 팩", 2, CARD_TYPE::CHARA},
    {PACK_TYPE::TOOL_BLUE, "파란 도구 팩", 2, CARD_TYPE::TOOL},
    {PACK_TYPE::CHARA_GOLDEN, "황금 캐릭터 팩", 3, CARD_TYPE::CHARA},
    {PACK_TYPE::TOOL_GOLDEN, "황금 도구 팩", 3, CARD_TYPE::TOOL},
    {PACK_TYPE::CHARA_CLASS, "{class_name} 캐릭터 팩", 1, CARD_TYPE::CHARA},
};

std::vector<int> pool_get(std::span<const std::span<const int>> pools, int tier) {
    if (tier < 0 || tier >= int(pools.size())) return {};
    // Copies the span into a new vector, so a caller's changes cannot reach the constant tables.
    return {pools[tier].begin(), pools[tier].end()};
}

std::vector<int> pool_sum_get(std::span<const std::span<const int>> pools, int first, int last) {
    std::vector<int> out;
    // Both ends are clamped to the table: -2 to 9 joins tiers 0 to 3, and a `first` above `last`
    // gives an empty list. A card listed in two tiers keeps its earliest place.
    for (int tier = std::max(first, 0); tier <= std::min(last, int(pools.size()) - 1); ++tier)
        for (int index : pools[tier])
            if (std::find(out.begin(), out.end(), index) == out.end()) out.push_back(index);
    return out;
}

struct class_word {
    const char* key;
    const char* text;
};
// The order is the class code minus 1, so a new word must go in at the place of its code.
constexpr class_word class_words[] = {
    {"class_type_combat", "전투"},      {"class_type_research", "연구"}, {"class_type_death", "죽음"},
    {"class_type_supporter", "서포터"}, {"class_type_summon", "소환"},
};

}  // namespace

std::vector<int> tier_arr_get(int tier) { return pool_get(unit_pools, tier); }
std::vector<int> tool_tier_arr_get(int tier) { return pool_get(tool_pools, tier); }
std::vector<int> tier_arr_sum_get(int first, int last) { return pool_sum_get(unit_pools, first, last); }
std::vector<int> tool_tier_arr_sum_get(int first, int last) { return pool_sum_get(tool_pools, first, last); }

std::vector<int> pack_tier_arr_get(int tier) {
    switch (tier) {
    case 1:
#if SEVENLINE_DEBUG
        return {PACK_TYPE::CHARA_CLASS};
#else
        return {PACK_TYPE::CHARA_COMMON, PACK_TYPE::TOOL_COMMON, PACK_TYPE::CHARA_CLASS};
#endif
    case 2: return {PACK_TYPE::CHARA_BLUE, PACK_TYPE::TOOL_BLUE};
    case 3: return {PACK_TYPE::CHARA_GOLDEN, PACK_TYPE::TOOL_GOLDEN};
    default: return {};
    }
}

std::string class_word_get(int class_type) {
    // Codes start at 1, so NONE_VALUE (-5) and 0 both end here and give an empty word.
    if (class_type < 1 || class_type > int(std::size(class_words))) return "";
    const auto& w = class_words[class_type - 1];
    return text_get(TEXT_SECTION::UI, w.key, w.text);
}

meta_pack meta_pack_create_ext(int pack_type, const pack_param_st& param) {
    meta_pack r;
    r.pack_type = pack_type;
    const pack_row* row = nullptr;
    for (const auto& p : pack_rows)
        if (p.pack_type == pack_type) row = &p;
    // The name is still empty at this point, which is how callers recognise a pack type without a
    // row.
    if (!row) return r;
    r.name = row->name;
    r.tier = row->tier;
    if (pack_type != PACK_TYPE::CHARA_CLASS) {
        const auto pool = row->card_type == CARD_TYPE::TOOL ? tool_tier_arr_get(row->tier) : tier_arr_get(row->tier);
        for (int index : pool) r.card_arr.push_back({row->card_type, index});
        return r;
    }
    r.class_type = param.class_type;
    // Without a class the record keeps its name, placeholder included, and its tier, but holds no
    // cards.
    if (r.class_type == NONE_VALUE) return r;
    // Points at the record's own lists so that the loop can choose one by tier: tier 2 goes to
    // lists[1].
    std::vector<pack_card>* lists[] = {&r.card_arr_tier1, &r.card_arr_tier2, &r.card_arr_tier3};
    for (int tier = 1; tier <= 3; ++tier)
        for (int index : tier_arr_get(tier))
            if (meta_card_get(CARD_TYPE::CHARA, index).class_type == r.class_type)
                lists[tier - 1]->push_back({CARD_TYPE::CHARA, index});
    // Joined only once all three lists are filled, so `card_arr` runs through tier 1, then 2, then
    // 3. Tier 0 cards do not enter a class pack.
    for (auto* list : lists) r.card_arr.insert(r.card_arr.end(), list->begin(), list->end());
    return r;
}

meta_pack meta_pack_get_ext(int pack_type, const pack_param_st& param) {
    meta_pack r = meta_pack_create_ext(pack_type, param);
    if (r.name.empty()) return r;
    // The text is fetched before the class word goes in, because the fetched name may hold the
    // placeholder as well.
    r.name = text_get(TEXT_SECTION::PACK_NAME, std::to_string(pack_type), r.name);
    if (pack_type == PACK_TYPE::CHARA_CLASS && r.class_type != NONE_VALUE)
        r.name = text_value_create(r.name, nlohmann::json{{"class_name", class_word_get(r.class_type)}});
    return r;
}

// Passes no class, so the class pack comes back without cards and with its placeholder unfilled.
meta_pack meta_pack_get(int pack_type) { return meta_pack_get_ext(pack_type, {}); }
