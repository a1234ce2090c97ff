/*
 * Generates one namespace per table by expanding each list macro twice, first into integer
 * constants and then into the rows of an array called `names`. The lookup functions take any such
 * array as a span and scan it from the front, so they work for every table and can also run at
 * compile time. The effect parser and printer go through them in both directions, which makes the
 * spelling of a member part of the card notation.
 */
#pragma once
// The game's code tables: small integer codes with upper-case member names.
//
// Each table is written once, as a list of (member, code) pairs. From that one list come the
// constants (`CARD_TRIGGER_TYPE::BATTLE_START` is 5, a plain int, since cards, saves and the
// engine compare codes with integers and -5 stands for "none" everywhere) and the name table
// that the card notation, debug lines and tests print and parse. A code that a table lacks
// has no name: `code_name_get` answers "" and `code_value_get` answers nothing; neither
// ever fails.

#include <optional>
#include <span>
#include <string_view>

// The view points at a string literal made by the row macro, so a name returned by a lookup stays
// valid for the whole run.
struct code_name {
    int code;
    std::string_view name;
};

// Member name of a code in a table; "" for a code the table lacks.
constexpr std::string_view code_name_get(std::span<const code_name> table, int code) {
    // The first match wins, so a code listed twice in one table would print under its earlier name
    // only.
    for (const auto& row : table)
        if (row.code == code) return row.name;
    return {};
}

// Code of a member name in a table; nothing for an unknown name.
constexpr std::optional<int> code_value_get(std::span<const code_name> table, std::string_view name) {
    // The comparison is exact: lower case or a stray blank finds nothing, so callers trim the text
    // first.
    for (const auto& row : table)
        if (row.name == name) return row.code;
    return std::nullopt;
}

// The highest code of a table: what an array indexed by its codes must hold.
constexpr int code_max_get(std::span<const code_name> table) {
    // The search starts at 0, so an empty table gives 0. For CC_TYPE the result is 33, and an
    // array indexed directly by those codes needs 34 elements, since index 0 counts as well.
    int top = 0;
    for (const auto& row : table) top = row.code > top ? row.code : top;
    return top;
}

// clang-format off
#define SL_CODES_CARD_TRIGGER_TYPE(X) \
    X(NO, 1) X(BATTLE_START, 5) X(KILL_ENEMY, 6) X(DEAD, 8) X(SUMMON_TEAM, 9) X(SUMMON, 10) \
    X(GOLD_MERGE, 11) X(TURN_START, 12) X(HIT, 13) X(DEAD_TEAM, 14) X(HIT_TEAM, 15) \
    X(CC_GRANT, 17) X(TURN_START_TEAM, 18) X(REVIVE_TEAM, 19) X(REVIVE, 20) X(TOOL_USE, 21) \
    X(KILL_ENEMY_CLASS, 22) X(TURN_START_TEAM_CLASS, 23) X(TURN_FIRST_SUMMON, 24) \
    X(DEAD_ENEMY, 25) X(CARD_DRAW, 26) X(SUMMON_ENEMY, 27) X(KILL_ENEMY_TEAM, 28) \
    X(SUMMON_TEAM_CLASS, 29) X(DEAD_TEAM_CC, 30) X(DEAD_TEAM_CLASS, 31) \
    X(TURN_START_TEAM_CC, 32) X(SUMMON_TEAM_CC, 33) X(SUMMON_IN_BATTLE, 34) \
    X(STAGE_START, 35) X(DEAD_IN_BATTLE, 36) X(HIT_CHANCE, 37) X(SUMMON_CHANCE, 38)

// The numbers are written out and have gaps (15, 16 and 20 here), so a new member must bring its
// own code and leave the others unchanged. Effect text refers to a function by name: renaming a
// member makes rows with the old spelling fail to parse, while a changed number would go unnoticed
// there.
#define SL_CODES_CARD_FUNC_TYPE(X) \
    X(STAT_UP, 5) X(SUMMON, 6) X(COST_DOWN, 7) X(DAMAGE_ATK_PERCENT, 8) X(CC_ADD, 9) \
    X(CC_ADD_MULTI, 10) X(STAT_DOWN, 11) X(DAMAGE, 12) X(DAMAGE_TIMES, 13) X(IQ_GAIN, 14) \
    X(STAT_UP_PER_CLASS, 17) X(STAT_COPY, 18) X(IQ_PLUS_ONE, 19) X(KILL_IQ_GAIN, 21) \
    X(CARD_COPY, 22) X(CARD_DRAW, 23) X(KILL_CARD_DRAW, 24) X(KILL_STAT_UP, 25) \
    X(RESOURCE_GAIN, 26) X(IQ_GAIN_PER_RESOURCE, 27) X(STAT_UP_PLUS_RESOURCE, 28) \
    X(SACRIFICE_STAT_UP_PLUS_RESOURCE, 29) X(SACRIFICE_RESOURCE_GAIN, 30) \
    X(STAT_UP_PER_RESOURCE, 31) X(DAMAGE_PER_RESOURCE, 32) X(DAMAGE_PLUS_RESOURCE, 33) \
    X(RESOURCE_GAIN_CHANCE, 34) X(STAT_DOWN_PLUS_RESOURCE, 35) X(SACRIFICE_SUMMON, 36) \
    X(SACRIFICE_STAT_UP_PER_RESOURCE, 37) X(STAT_UP_GROWING, 38) \
    X(SACRIFICE_CLASS_GIVE_STAT, 39) X(SACRIFICE_CLASS_ALL_CARD_DRAW, 40) \
    X(DAMAGE_GROWING, 41) X(SUMMON_WITH_STATS, 42) X(SUMMON_LEFT_WITH_STATS, 43) \
    X(SACRIFICE_CC_GIVE_STAT, 44) X(SUMMON_CHANCE, 45) X(SUMMON_LEFT, 46) X(SUMMON_RANGE, 47)

// Members may share names across tables, because each table gets its own namespace, but a name can
// only be resolved together with its table. SUMMON, for example, is 10 as a trigger, 6 as a
// function and 5 as a class.
#define SL_CODES_TARGET_TYPE(X) \
    X(PLAYER, 1) X(PLAYER_ALL, 2) X(PLAYER_REMAIN, 3) X(PLAYER_SUMMON, 4) \
    X(HAND_CHARA_RANDOM, 5) X(HAND_CHARA_ALL, 6) X(ENEMY_RANDOM, 7) X(ENEMY_CNT, 8) \
    X(PLAYER_NEAR, 9) X(PLAYER_RANDOM, 10) X(ENEMY_ALL, 11) X(PLAYER_CC, 12) \
    X(PLAYER_TARGET, 13) X(PLAYER_CLASS, 14) X(ALL, 15) X(HAND_CHARA_CLASS, 16) \
    X(HAND_TOOL_RANDOM, 17) X(PLAYER_HP_MAX, 18) X(PLAYER_ATK_MAX, 19) X(PLAYER_HP_MIN, 20) \
    X(PLAYER_ATK_MIN, 21) X(PLAYER_TIER_RANDOM, 22) X(PLAYER_TIER_EACH, 23) \
    X(HAND_TOOL_ALL, 24) X(PLAYER_TIER, 25) X(ENEMY_FIRST, 26) X(PLAYER_LEFT, 27) \
    X(PLAYER_RIGHT, 28) X(PLAYER_REVIVE, 29) X(ENEMY, 30) X(PLAYER_LAST, 31) \
    X(PLAYER_SUMMON_RIGHT, 32) X(ENEMY_LAST, 33) X(PLAYER_SUMMON_NEAR, 34) \
    X(PLAYER_TARGET_RIGHT, 35) X(PLAYER_RANDOM_CNT, 36)

// Code 4 is unused, so a loop from 1 to the highest code meets one value without a name. The
// status texts in cc.cpp are matched to these codes.
#define SL_CODES_CC_TYPE(X) \
    X(PROTECT, 1) X(TAUNT, 2) X(REVIVE, 3) X(WIND, 5) X(POISON, 6) X(SMASH, 7) \
    X(SACRIFICE, 8) X(EXHAUST, 9) X(OFFERING, 10) X(BULLETPROOF, 11) \
    X(TEAM_BATTLE_START_PLUS, 12) X(TEAM_SUMMON_PLUS, 13) X(GENIUS, 14) X(DRAW_PLUS, 15) \
    X(SKILL_DAMAGE_DOUBLE, 16) X(IRON_WALL, 17) X(DEATH_SUMMON, 18) \
    X(DEATH_SUMMON_PLUS1, 19) X(DEATH_SUMMON_PLUS2, 20) X(DEAD_PLUS, 21) X(BRAND, 22) \
    X(CHARGE, 23) X(POVERTY, 24) X(RECYCLE, 25) X(ICE, 26) X(DECOMPO, 27) X(GROWTH, 28) \
    X(GROWTH_PLUS1, 29) X(GROWTH_PLUS2, 30) X(REINCARNATION, 31) X(NO_ABILITY, 32) \
    X(EXPLOSION, 33)

// Code 2 is unused, so the codes cannot serve as consecutive positions.
#define SL_CODES_STAT_TYPE(X) X(ATK, 1) X(HP, 3) X(ATK_HP, 4) X(ATK_HP_PAIR, 5)

#define SL_CODES_RESOURCE_TYPE(X) \
    X(GOLD, 1) X(BOOK, 2) X(FAITH, 3) X(SKULL, 4) X(POWER, 5) X(HEART, 6) X(SCORE, 7) \
    X(SOUL, 8) X(TARVISH, 9)

#define SL_CODES_CLASS_TYPE(X) X(COMBAT, 1) X(RESEARCH, 2) X(DEATH, 3) X(SUPPORTER, 4) X(SUMMON, 5)

// Zero is a real tier here, so a missing tier must be tested against NONE_VALUE and not against 0
// or as a truth value.
#define SL_CODES_TIER(X) X(BASE, 0) X(COMMON, 1) X(BLUE, 2) X(GOLDEN, 3)

// The same unit index can appear under several card types. The starting decks in chars.cpp list
// unit cards as DECK_CHARA, while the character's name is looked up with CHARA.
#define SL_CODES_CARD_TYPE(X) \
    X(CHARA, 1) X(ENEMY, 8) X(TOOL, 13) X(SKILL, 14) X(DECK_CHARA, 16) X(HAND, 18) \
    X(EVENT_CHARA, 19) X(EVENT_TOOL, 20) X(VIEW_CHARA, 21) X(LOCK_CHARA, 22) \
    X(VIEW_SKILL, 23) X(LOCK_TOOL, 24) X(VIEW_TOOL, 25) X(EVENT_SKILL, 26)

#define SL_CODES_PACK_TYPE(X) \
    X(CHARA_COMMON, 1) X(TOOL_COMMON, 2) X(CHARA_BLUE, 3) X(TOOL_BLUE, 4) \
    X(CHARA_GOLDEN, 5) X(TOOL_GOLDEN, 6) X(CHARA_CLASS, 7)

#define SL_CODES_DIFF_TYPE(X) \
    X(EASY, 1) X(NORMAL, 2) X(HARD, 3) X(VELMARK, 4) X(VELMARK_PLUS_1, 5) \
    X(VELMARK_PLUS_2, 6) X(VELMARK_PLUS_3, 7) X(VELMARK_PLUS_4, 8) X(VELMARK_PLUS_5, 9)

// These names also open the unlock notation, as in "STAGE_ANY (stage 15)" in the character table.
#define SL_CODES_UNLOCK_TYPE(X) \
    X(STAGE_ANY, 1) X(STAGE_CHAR, 2) X(CHARA_FIND, 3) X(TOOL_FIND, 4) X(DIFF_CLEAR, 5) X(SCORE, 6)

#define SL_CODES_CARD_LIST_TYPE(X) \
    X(DECK, 1) X(DRAW, 2) X(DISCARD, 3) X(EXHAUST, 4) X(HAND, 5) X(SKILL, 6)

#define SL_CODES_TURN_TYPE(X) \
    X(PLAYER_TURN, 1) X(ENEMY_TURN, 2) X(TRIGGER, 3) X(DEAD, 4) X(STAT_UP, 5) \
    X(CARD_DESTROY, 6) X(SUMMON, 7) X(COST_DOWN, 8) X(SKILL_ATTACK, 9) X(GOLD_MERGE, 10) \
    X(CC_ADD, 11) X(CC_ADD_MULTI, 12) X(TURN_START, 13) X(REVIVE, 14) X(IQ_GAIN, 15) \
    X(STAT_COPY, 16) X(CARD_DRAW, 17) X(SACRIFICE, 18) X(RESOURCE_GAIN, 19) \
    X(DEAD_DRAW, 20) X(DEAD_CC_FUNC, 21) X(DECOMPO, 22) X(DEAD_EXPLOSION, 23)

#define SL_CODES_BATTLE_RESULT(X) X(WIN, 1) X(LOSE, 2) X(DRAW, 3)

#define SL_CODES_DEATH_CAUSE(X) X(BASIC_HINT, 1) X(NO_GOLDEN_CARD, 4) X(DECK_TOO_LARGE, 5)

// The kinds of reward a tile of the reward screen offers (the codes between are unused).
#define SL_CODES_EC_TYPE(X) \
    X(CHARA_CARD, 4) X(TOOL_CARD, 5) X(CHARA_CARD_TIER3, 7) X(TOOL_CARD_TIER3, 8) \
    X(RESOURCE_SMALL, 10) X(DIA_UP, 12) X(REWARD_UP, 13) X(STUDY, 14) X(CARD_DRAW_UP, 15) \
    X(SKILL_UPGRADE, 17) X(CARD_PACK, 18) X(CARD_PACK_TIER3, 19)
// clang-format on

#define SL_CODE_CONST(member, code) inline constexpr int member = code;
// The name is the member's own spelling turned into a string, so constant and name cannot drift
// apart. The comma after the last row is allowed in an initialiser list.
#define SL_CODE_ROW(member, code) code_name{code, #member},
// Pasting the table name onto SL_CODES_ selects the list, so the two spellings must agree exactly.
// The constants and the array are inline, which lets every source file that includes this header
// share one definition of each.
#define SL_CODE_TABLE(table_name)                                                        \
    namespace table_name {                                                               \
    SL_CODES_##table_name(SL_CODE_CONST)                                                 \
    inline constexpr code_name names[] = {SL_CODES_##table_name(SL_CODE_ROW)};           \
    }

// A new table needs its list above, a line here and an #undef below. The helper macros must still
// be defined at this point, because the lists are expanded only now; removing them afterwards
// keeps them out of the files that include this header.
SL_CODE_TABLE(CARD_TRIGGER_TYPE)
SL_CODE_TABLE(CARD_FUNC_TYPE)
SL_CODE_TABLE(TARGET_TYPE)
SL_CODE_TABLE(CC_TYPE)
SL_CODE_TABLE(STAT_TYPE)
SL_CODE_TABLE(RESOURCE_TYPE)
SL_CODE_TABLE(CLASS_TYPE)
SL_CODE_TABLE(TIER)
SL_CODE_TABLE(CARD_TYPE)
SL_CODE_TABLE(PACK_TYPE)
SL_CODE_TABLE(DIFF_TYPE)
SL_CODE_TABLE(UNLOCK_TYPE)
SL_CODE_TABLE(CARD_LIST_TYPE)
SL_CODE_TABLE(TURN_TYPE)
SL_CODE_TABLE(BATTLE_RESULT)
SL_CODE_TABLE(DEATH_CAUSE)
SL_CODE_TABLE(EC_TYPE)

#undef SL_CODE_TABLE
#undef SL_CODE_ROW
#undef SL_CODE_CONST
#undef SL_CODES_CARD_TRIGGER_TYPE
#undef SL_CODES_CARD_FUNC_TYPE
#undef SL_CODES_TARGET_TYPE
#undef SL_CODES_CC_TYPE
#undef SL_CODES_STAT_TYPE
#undef SL_CODES_RESOURCE_TYPE
#undef SL_CODES_CLASS_TYPE
#undef SL_CODES_TIER
#undef SL_CODES_CARD_TYPE
#undef SL_CODES_PACK_TYPE
#undef SL_CODES_DIFF_TYPE
#undef SL_CODES_UNLOCK_TYPE
#undef SL_CODES_CARD_LIST_TYPE
#undef SL_CODES_TURN_TYPE
#undef SL_CODES_BATTLE_RESULT
#undef SL_CODES_DEATH_CAUSE
#undef SL_CODES_EC_TYPE
