#pragma once
// The text table and its lookups.
//
// `text_st` (held by obj_global_vars) has 11 sections keyed "1" to "11", each a map of key to
// text. `text_get` looks a text up; before the table exists (while the built-in table is being
// built at start) every lookup answers its default. `text_value_create` fills "{name}"
// placeholders left to right from a record or a flat [key, value, key, value, ...] list.
//
// The built-in Korean table is assembled from providers: the core adds its literal sections
// and each catalogue adds its names (card, status, pack names) through
// `lang_builtin_provider_add`, called from the catalogue's registration at program start.
//
// The table itself lives here for the whole program run (obj_global_vars reaches it through
// `text_st()`), so lookups cost two map finds and work in tests without an engine. Nothing in
// this file fails: a missing section, key or a value that is not a text answers the default.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace TEXT_SECTION {
constexpr int UI = 1, CHARA_NAME = 2, TOOL_NAME = 3, SKILL_NAME = 4, TRIGGER = 5, CC_NAME = 6,
              CC_DESC = 7, FUNC = 8, TARGET = 9, UNLOCK = 10, PACK_NAME = 11;
}

std::string text_get(int section, std::string_view key, std::string_view def = "missing");
std::string text_value_create(std::string_view text, const nlohmann::json& values);

// A value as it reads inside a text: texts as they are, whole numbers without a fraction,
// other numbers with at most two decimals and no trailing zeros, null as "".
std::string text_value_string(const nlohmann::json& value);

// Adds texts to the built-in table: the provider writes table[section][key] = text.
using lang_builtin_provider = std::function<void(nlohmann::json& table)>;
void lang_builtin_provider_add(lang_builtin_provider provider);
// Every provider added so far, in the order they were added.
const std::vector<lang_builtin_provider>& lang_builtin_providers();

// The table of the program run. `text_st_exists` is false until the first `text_st_set`.
bool text_st_exists();
nlohmann::json& text_st();                      // an empty object while none exists
void text_st_set(nlohmann::json table);
void text_st_clear();                           // back to "no table" (start-up and tests)
