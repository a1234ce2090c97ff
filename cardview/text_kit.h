#pragma once
// Inside card presentation only: lookups with the built-in text as fallback and the line of
// a summoned card, shared by the words, the effect descriptions and the card texts.

#include <string>
#include <string_view>

#include "catalogues/card.h"

namespace cardview_detail {

// text_get with the built-in Korean text of the key as fallback ("missing" when the built-in
// table has none either).
std::string text_builtin_get(int section, std::string_view key);

// "(name atk/hp - description)": the line of a card that an effect or status summons.
std::string summoned_card_line(const meta_card& card);

// "[icon,0,0,2]": a resource's inline icon.
std::string icon_tag(int resource_type);

}  // namespace cardview_detail
