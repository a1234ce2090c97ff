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

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace TEXT_SECTION {
constexpr int UI = 1, CHARA_NAME = 2, TOOL_NAME = 3, SKILL_NAME = 4, TRIGGER = 5, CC_NAME = 6,
              CC_DESC = 7, FUNC = 8, TARGET = 9, UNLOCK = 10, PACK_NAME = 11;
}

std::string text_get(int section, std::string_view key, std::string_view def = "missing");
std::string text_value_create(std::string_view text, const nlohmann::json& values);

// Adds texts to the built-in table: the provider writes table[section][key] = text.
using lang_builtin_provider = std::function<void(nlohmann::json& table)>;
void lang_builtin_provider_add(lang_builtin_provider provider);
