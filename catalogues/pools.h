#pragma once
// Tier pools and card packs.
//
// The pools are fixed lists of the collectible unit and tool cards per TIER (0 to 3) and of
// the pack kinds (PACK_TYPE) per pack tier; their union over the tiers is the collectible
// set. Every call returns new lists and records, so callers may shuffle what they get. A
// tier outside 0 to 3 gives an empty list; a pack type outside 1 to 7 gives a record
// holding `pack_type` alone.

#include <string>
#include <vector>

#include "core/global.h"

std::vector<int> tier_arr_get(int tier);
std::vector<int> tool_tier_arr_get(int tier);
// The pools from `first` to `last` joined in order, each card once.
std::vector<int> tier_arr_sum_get(int first, int last);
std::vector<int> tool_tier_arr_sum_get(int first, int last);
// Pack kinds of a tier; in the debug build tier 1 offers only the class pack.
std::vector<int> pack_tier_arr_get(int tier);

struct pack_card {
    int card_type = 0;  // CARD_TYPE::CHARA for unit packs, CARD_TYPE::TOOL for tool packs
    int card_index = 0;
    bool operator==(const pack_card&) const = default;
};

struct meta_pack {
    int pack_type = 0;
    std::string name;  // "" for a pack type without a row
    int tier = NONE_VALUE;
    std::vector<pack_card> card_arr;
    // The class pack only: its class and its cards per tier pool.
    int class_type = NONE_VALUE;
    std::vector<pack_card> card_arr_tier1, card_arr_tier2, card_arr_tier3;
};

struct pack_param_st {
    int class_type = NONE_VALUE;  // read by the class pack only
};

meta_pack meta_pack_create_ext(int pack_type, const pack_param_st& param);
meta_pack meta_pack_get_ext(int pack_type, const pack_param_st& param);
meta_pack meta_pack_get(int pack_type);

// The word for a class (text section 1), as pack names and card texts show it; "" for a
// code outside 1 to 5.
std::string class_word_get(int class_type);
