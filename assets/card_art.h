#pragma once
// Pictures of cards and characters, painted by code.
//
// The catalogue calls `card_art_register` for every card picture name it hands out
// ("spr_card_chara_0012", "spr_card_tool_0007", "spr_card_spell_0006", "spr_card_skill_0032",
// "spr_main_char_0001" and its "_border"); the picture is painted from the description the
// first time it is drawn. Same description, same pixels, every run; two cards never share a
// picture. Fixed sprites are registered by assets_register_all (assets.h).

#include <cstdint>
#include <string>

namespace assets {

enum class art_kind { creature, token, tool, spell, skill, portrait, portrait_border };

struct art_desc {
    art_kind kind = art_kind::creature;
    int card_index = 0;
    int class_type = 0;     // CLASS_TYPE 1..5 for units, 0 otherwise
    int tier = 0;           // TIER 0..3
    bool is_enemy_only = false;  // a card met only in enemy formations
};

void card_art_register(const std::string& sprite_name, const art_desc& desc);

}  // namespace assets
