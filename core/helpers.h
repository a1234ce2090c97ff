#pragma once
// Small helpers over arrays, records and numbers that every screen and the battle use.
//
// Arrays and records are nlohmann::json values (the game's dynamic records); the helpers
// change them in place through the reference they are given, so a caller that holds the
// array from a record changes the record. They keep no state and never fail: each edge has
// a defined answer (an empty array yields null from `array_random`, a holder that is not a
// record yields the default). Equality of elements is JSON value equality (numbers compare
// by value across integer and real). `random_check` and `array_random` draw only from the
// generator they are given (the rules pass theirs), so a rule that uses them replays with its
// seed.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/random.h"

// ---- arrays ------------------------------------------------------------------------------

void array_delete_new(nlohmann::json& arr, const nlohmann::json& value);
void array_insert_no_zero(nlohmann::json& arr, int64_t index, const nlohmann::json& value);
void array_push_no_dup(nlohmann::json& arr, const nlohmann::json& value);
nlohmann::json array_random(plat::rng& rng, const nlohmann::json& arr);   // null for an empty array
// [k1, v1, k2, v2, ...] -> {k1: v1, k2: v2}; a later key wins, a trailing key is ignored.
nlohmann::json array_to_struct(const nlohmann::json& flat);
bool array_contains(const nlohmann::json& arr, const nlohmann::json& value);

// ---- records -----------------------------------------------------------------------------

// The named value of a record, or the default when the holder is no record or the name holds
// nothing (absent or null).
nlohmann::json struct_get_default(const nlohmann::json& holder, std::string_view name,
                                  const nlohmann::json& def);
void struct_set_add(nlohmann::json& record, std::string_view name, double amount);
void struct_array_push(nlohmann::json& record, std::string_view name, const nlohmann::json& value);
void struct_array_push_no_dup(nlohmann::json& record, std::string_view name,
                              const nlohmann::json& value);
// Shallow in meaning (the game's records share nested values); here values are copied.
void struct_copy_vars(const nlohmann::json& source, nlohmann::json& target);

// ---- numbers, chance, curve --------------------------------------------------------------

// A percent chance passes when a draw from 0 to 99 is below it.
bool random_check(plat::rng& rng, double percent);
double term_calc(int n, double d, int i);
int damage_level_get(double damage);
double ease_out(double t, double b, double c, double d);

// "{0}:{1}" keys that join two codes (character and skill, card type and card index).
std::string key_two(int64_t a, int64_t b);
