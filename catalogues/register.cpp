// Kept apart from the lookups: it is the only part of the catalogues that needs the art
// painter, so programs that only look cards up do not link it.
#include <set>

#include "assets/card_art.h"
#include "catalogues/catalogues.h"
#include "core/kit_hooks.h"
#include "core/text.h"
#include "core/user_data.h"

namespace {

void card_art_register_all() {
    std::set<std::string> done;  // a tool may show a unit's picture; paint it once
    auto put = [&done](const std::string& name, const assets::art_desc& desc) {
        if (name.empty() || !done.insert(name).second) return;
        assets::card_art_register(name, desc);
    };
    for (int index : card_index_list_get(card_family::unit)) {
        const meta_card player = meta_card_create(CARD_TYPE::CHARA, index, false, false);
        const meta_card enemy = meta_card_create(CARD_TYPE::CHARA, index, false, true);
        assets::art_desc desc;
        desc.kind = player.tier == TIER::BASE ? assets::art_kind::token : assets::art_kind::creature;
        desc.card_index = index;
        desc.class_type = player.class_type;
        desc.tier = player.tier;
        desc.is_enemy_only = player.hp == 0 && enemy.hp > 0;
        put(player.spr_card, desc);
    }
    for (int index : card_index_list_get(card_family::tool)) {
        const meta_card tool = meta_card_create(CARD_TYPE::TOOL, index, false, false);
        assets::art_desc desc;
        desc.kind = tool.spr_card.starts_with("spr_card_spell_") ? assets::art_kind::spell : assets::art_kind::tool;
        desc.card_index = index;
        desc.tier = tool.tier;
        put(tool.spr_card, desc);
    }
    for (int index : card_index_list_get(card_family::skill)) {
        const meta_card skill = meta_card_create(CARD_TYPE::SKILL, index, false, false);
        assets::art_desc desc;
        desc.kind = assets::art_kind::skill;
        desc.card_index = index;
        desc.tier = TIER::BASE;
        put(skill.spr_card, desc);
    }
    for (int char_index = 1; char_index <= 3; ++char_index) {
        const meta_char ch = meta_char_create(char_index);
        assets::art_desc desc;
        desc.card_index = char_index;
        desc.kind = assets::art_kind::portrait;
        put(ch.sprite, desc);
        desc.kind = assets::art_kind::portrait_border;
        put(ch.sprite_border, desc);
    }
}

}  // namespace

namespace {

// The house ad shows the collectible unit cards' pictures.
class catalogue_for_kit : public kit_catalogue {
public:
    std::vector<std::string> ad_card_pictures() const override {
        std::vector<std::string> out;
        for (int index : tier_arr_sum_get(0, 3)) out.push_back(meta_card_get(CARD_TYPE::CHARA, index).spr_card);
        return out;
    }
};

}  // namespace

void catalogues_hooks_set() {
    static catalogue_for_kit link;
    kit_catalogue_set(&link);
}

void catalogues_register() {
    static bool isDone = false;
    if (isDone) return;
    isDone = true;
    catalogues_hooks_set();
    lang_builtin_provider_add(catalogues_text_fill);
    // The dia sums of the user data walk each character's start skills.
    user_chara_skill_list_set([](int char_index) { return meta_char_create(char_index).skill_index_arr; });
    card_art_register_all();
}
