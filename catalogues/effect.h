#pragma once
// The effect record of a card and the compact notation the card tables are written in.
//
// `effect_st` is the passive effect of a unit or skill card and the use effect of a tool: when
// it fires (`card_trigger_type`), what it does (`card_func_type`), on whom (`target_type`) and
// its parameters. A record is a plain value: every card instance holds its own copy, and the
// engine writes only `trigger_times` (the use counter) and `resource_type` of that copy.
//
// A key that a record does not set reads as its default: codes, `trigger_limit` and the
// chances read NONE_VALUE (-5), `target_cnt` 1, `base_value`, `trigger_times`, `iq` and the
// other amounts 0. `keys` tells which notation keys the row set, so a reader can tell an
// absent key from one set to its default.
//
// Notation, one record:  TRIGGER: FUNC -> TARGET (key value, key value, ...)
// A use effect leaves out "TRIGGER:", a record without a target leaves out "-> TARGET", and
// the parenthesis lists the other keys in the fixed order of `effect_keys`, coded values by
// member name. `effect_parse` reads it (a malformed text gives nothing and a reason, never a
// crash); `effect_notation_get` writes it back in canonical form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/global.h"

struct effect_st {
    int card_trigger_type = NONE_VALUE;
    int card_func_type = NONE_VALUE;
    int target_type = NONE_VALUE;

    int trigger_class_type = NONE_VALUE;
    int trigger_cc_type = NONE_VALUE;
    int trigger_chance = NONE_VALUE;
    int trigger_limit = NONE_VALUE;
    int target_cnt = 1;
    int target_class_type = NONE_VALUE;
    int target_cc_type = NONE_VALUE;
    int target_tier = NONE_VALUE;
    int stat_type = NONE_VALUE;
    int value = 0;
    int base_value = 0;
    int resource_type = NONE_VALUE;
    int cc_type = NONE_VALUE;
    int class_type = NONE_VALUE;
    int card_index = NONE_VALUE;
    int count = 0;
    int min_count = 0;
    int max_count = 0;
    int atk = 0;
    int hp = 0;
    int chance = NONE_VALUE;
    int times = 0;
    int card_cnt = 0;
    int grow_value = 0;
    int buff_type = NONE_VALUE;

    // Read by the engine for functions no card carries; never set by a catalogue row.
    std::vector<int> cc_arr;
    int stat_class_type = NONE_VALUE;
    int stat_target_type = NONE_VALUE;
    int iq = 0;

    // Run-time use counter of an effect with `trigger_limit`, reset at every stage start.
    int trigger_times = 0;

    // Bit i set: the row set the key effect_keys[i].
    std::uint32_t keys = 0;

    bool has(std::string_view key) const;
    bool operator==(const effect_st&) const = default;
};

// How a key's value is written in the notation.
enum class effect_value_kind { number, stat, resource, cc, class_type, tier };

struct effect_key_st {
    std::string_view name;
    int effect_st::*member;
    effect_value_kind kind;
};

// The parenthesis keys in notation order.
inline constexpr effect_key_st effect_keys[] = {
    {"trigger_class_type", &effect_st::trigger_class_type, effect_value_kind::class_type},
    {"trigger_cc_type", &effect_st::trigger_cc_type, effect_value_kind::cc},
    {"trigger_chance", &effect_st::trigger_chance, effect_value_kind::number},
    {"trigger_limit", &effect_st::trigger_limit, effect_value_kind::number},
    {"target_cnt", &effect_st::target_cnt, effect_value_kind::number},
    {"target_class_type", &effect_st::target_class_type, effect_value_kind::class_type},
    {"target_cc_type", &effect_st::target_cc_type, effect_value_kind::cc},
    {"target_tier", &effect_st::target_tier, effect_value_kind::tier},
    {"stat_type", &effect_st::stat_type, effect_value_kind::stat},
    {"value", &effect_st::value, effect_value_kind::number},
    {"base_value", &effect_st::base_value, effect_value_kind::number},
    {"resource_type", &effect_st::resource_type, effect_value_kind::resource},
    {"cc_type", &effect_st::cc_type, effect_value_kind::cc},
    {"class_type", &effect_st::class_type, effect_value_kind::class_type},
    {"card_index", &effect_st::card_index, effect_value_kind::number},
    {"count", &effect_st::count, effect_value_kind::number},
    {"min_count", &effect_st::min_count, effect_value_kind::number},
    {"max_count", &effect_st::max_count, effect_value_kind::number},
    {"atk", &effect_st::atk, effect_value_kind::number},
    {"hp", &effect_st::hp, effect_value_kind::number},
    {"chance", &effect_st::chance, effect_value_kind::number},
    {"times", &effect_st::times, effect_value_kind::number},
    {"card_cnt", &effect_st::card_cnt, effect_value_kind::number},
    {"grow_value", &effect_st::grow_value, effect_value_kind::number},
    {"buff_type", &effect_st::buff_type, effect_value_kind::number},
};

// Parses one record. `use_effect` true: the text has no trigger and `card_trigger_type` is
// -5. On failure returns nothing and, when `error` is given, says what was wrong.
std::optional<effect_st> effect_parse(std::string_view text, bool use_effect, std::string* error = nullptr);

// The record in canonical notation; "-" for no record.
std::string effect_notation_get(const effect_st& effect);
std::string effect_notation_get(const std::optional<effect_st>& effect);

// Names of a list of status codes joined by ", " ("-" for an empty list), as the tables write them.
std::string cc_arr_notation_get(const std::vector<int>& cc_arr);
