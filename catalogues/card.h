#pragma once
// The card catalogue: every unit, token, tool and skill card of the game.
//
// A lookup takes a card type, a card index and the gold and enemy flags and builds a new
// `meta_card` each time; nothing is cached, so a caller may change any part of what it gets
// (the card factory copies it onto one card instance, whose effect counters then move on
// their own). The card type picks the family (unit, tool, skill) and only decides where the
// card lives; the enemy flag picks the variant of a unit row; the gold flag picks nothing.
//
// Any integers are accepted. A card type outside the families or an index without a row
// gives a frame-only record: `card_type`, `card_index`, `isEnemy`, `passive_effect` none, and
// nothing else (no name, tier NONE_VALUE, no picture, no stats). A unit record without a
// side's variant (the enemy side of a player-only row, the player side of an enemy-only
// token) keeps name, tier, class and picture and has atk 0, hp 0, no statuses, no effect.
//
// The rows themselves are tables (card_rows.cpp) in the compact effect notation, read once
// on first use by a small interpreter (card.cpp). A malformed row is logged and left out.

#include <optional>
#include <string>
#include <vector>

#include "catalogues/codes.h"
#include "catalogues/effect.h"
#include "core/global.h"

// One unlock condition; which fields count depends on `unlock_type` (UNLOCK_TYPE).
struct unlock_st {
    int unlock_type = NONE_VALUE;
    int stage = 0;       // STAGE_ANY, STAGE_CHAR
    int char_index = 0;  // STAGE_CHAR
    int count = 0;       // CHARA_FIND, TOOL_FIND
    int diff_type = 0;   // DIFF_CLEAR
    int score = 0;       // SCORE
    bool operator==(const unlock_st&) const = default;
};

// "CHARA_FIND (count 20)", "STAGE_CHAR (char_index 2, stage 30)".
std::string unlock_notation_get(const unlock_st& unlock);
std::optional<unlock_st> unlock_parse(std::string_view text);

struct meta_card {
    int card_type = NONE_VALUE;
    int card_index = NONE_VALUE;
    std::optional<effect_st> passive_effect;  // nothing: NONE_VALUE, the card has none
    bool isEnemy = false;
    int tier = NONE_VALUE;                     // TIER; NONE_VALUE on a frame-only record
    std::string name;                          // "" on a frame-only record
    std::string spr_card;                      // picture name; "" on a frame-only record
    int atk = 0;
    int hp = 0;                                // 0 where the record holds no variant
    int class_type = NONE_VALUE;               // CLASS_TYPE, unit rows
    std::vector<int> cc_arr;                   // CC_TYPE codes in stored order
    bool isBoss = false;
    std::optional<effect_st> use_effect;       // tool rows; its trigger is NONE_VALUE
    std::optional<effect_st> passive_effect_gold;  // no row has one: a gold copy keeps passive_effect
    std::vector<unlock_st> unlock_arr;         // start skills that open later
    bool isGold = false;
    bool operator==(const meta_card&) const = default;
};

// A card's catalogue fields plus the live fields that `meta_card_init` sets. The battle
// engine's card instance derives from it.
struct card_st : meta_card {
    int cost = 0;
    int cost_origin = 0;
    int atk_bonus = 0;
    int hp_bonus = 0;
    int atk_origin = 0;
    int hp_origin = 0;
    int total_atk = 0;
    int total_hp = 0;
    bool isLive = false;
    bool isDead = false;
    bool isControllable = true;
};

// Family of a card type.
enum class card_family { none, unit, tool, skill };
card_family card_family_get(int card_type);

// Builds a new record with the built-in name.
meta_card meta_card_create(int card_type, int card_index, bool isGold, bool isEnemy);

// `meta_card_create`, then the localised name (text sections 2, 3, 4 by family; silhouettes
// keep the built-in name) and `isGold`.
meta_card meta_card_get(int card_type, int card_index, bool isGold = false, bool isEnemy = false);

// Copies `meta_card_get` onto a card and sets the run-time fields of its card type.
void meta_card_init(card_st& card, int card_type, int card_index, bool isGold, bool isEnemy);

// The next level of a skill; the same index for a last level and for any other index.
int skill_upgrade_get(int card_index);

// Every card index that has a row in a family, in ascending order (tokens after 119).
std::vector<int> card_index_list_get(card_family family);
