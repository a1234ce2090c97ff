#pragma once
// The playable characters (1 to 3) and the difficulties (1 to 9).
//
// Every lookup builds a new record. A character takes its name from its own unit card
// (text section 2), so it follows the language like the card. A difficulty's label is fixed
// in every language; its effect lines are localised and filled when the record is built.
// Any integer is accepted: a character outside 1 to 3 gives a record with `char_index` alone,
// a difficulty outside 1 to 9 one with `diff_type` alone (empty label, colour 0, no lines).

#include <string>
#include <vector>

#include "catalogues/card.h"

struct deck_entry {
    int card_type = 0;  // CARD_TYPE::DECK_CHARA for unit cards, CARD_TYPE::TOOL for tools
    int card_index = 0;
    int count = 0;
    bool operator==(const deck_entry&) const = default;
};

struct meta_char {
    int char_index = 0;
    std::string name;
    std::string sprite;         // portrait
    std::string sprite_border;  // outline drawn over the portrait while IQ is low
    std::vector<int> skill_index_arr;
    std::vector<deck_entry> deck_arr;
    std::vector<unlock_st> unlock_arr;  // empty: open from the first run
};

// The unit card whose name the character carries; 0 for an index outside 1 to 3.
int char_card_index_get(int char_index);

meta_char meta_char_create(int char_index);
meta_char meta_char_get(int char_index);

struct meta_diff {
    int diff_type = 0;
    std::string text;      // "EASY" ... "VELMARK+5"
    int line_color = 0;    // outline of the label, blue in the high byte
    std::vector<std::string> diff_desc_arr;
};

meta_diff meta_diff_create(int diff_type);
meta_diff meta_diff_get(int diff_type);
