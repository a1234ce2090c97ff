// The small lookups that turn codes into the words of card texts.
#include <string>

#include "cardview/cardview.h"
#include "cardview/text_kit.h"
#include "catalogues/cc.h"
#include "catalogues/codes.h"
#include "core/text.h"

std::string cc_name_get(int cc_type) {
    // An empty catalogue name becomes a visible "missing", so the sentence around it keeps a word
    // in that place.
    std::string name = meta_cc_get(cc_type).name;
    return name.empty() ? "missing" : name;
}

std::string cc_text_get(int cc_type) {
    const meta_cc cc = meta_cc_get(cc_type);
    // The doubled opening bracket stands for a literal one, so the name is not read as a markup
    // tag.
    return "[[" + (cc.name.empty() ? std::string("missing") : cc.name) + "] " + cc.desc;
}

// Keeps list order and repeats duplicates. An empty list gives "", which callers test to decide
// whether a separator is needed.
std::string cc_arr_name_get(const std::vector<int>& cc_arr) {
    std::string out;
    for (size_t i = 0; i < cc_arr.size(); ++i) {
        if (i) out += ",";
        out += cc_name_get(cc_arr[i]);
    }
    return out;
}

std::string cc_arr_text_get(const std::vector<int>& cc_arr) {
    std::string out;
    for (size_t i = 0; i < cc_arr.size(); ++i) {
        if (i) out += "\n";
        const int code = cc_arr[i];
        out += cc_text_get(code);
        // The death-summon statuses get a second line with the stats of the card they bring, card
        // 1001 of the player's units for all three.
        if (code == CC_TYPE::DEATH_SUMMON || code == CC_TYPE::DEATH_SUMMON_PLUS1 ||
            code == CC_TYPE::DEATH_SUMMON_PLUS2)
            out += "\n" + cardview_detail::summoned_card_line(meta_card_get(CARD_TYPE::CHARA, 1001));
    }
    return out;
}

std::string class_name_get(int class_type) {
    static constexpr const char* keys[] = {"class_type_combat", "class_type_research", "class_type_death",
                                           "class_type_supporter", "class_type_summon"};
    // Codes count from 1 and the table from 0, so this test must stand before the lookup: 1 reads
    // the first key, 5 the last, and 0 or 6 gives "".
    if (class_type < 1 || class_type > 5) return "";
    return cardview_detail::text_builtin_get(1, keys[class_type - 1]);
}

std::string stat_name_get(int stat_type) {
    switch (stat_type) {
        case STAT_TYPE::ATK: return cardview_detail::text_builtin_get(1, "stat_atk");
        case STAT_TYPE::HP: return cardview_detail::text_builtin_get(1, "stat_hp");
        case STAT_TYPE::ATK_HP:
        // Both codes share one word. They differ only in the numbers, which the pair form takes
        // separately from atk and hp.
        case STAT_TYPE::ATK_HP_PAIR: return cardview_detail::text_builtin_get(1, "stat_atk_hp");
        default: return "";
    }
}

std::string target_type_name_get_ext(int target_type, const target_param_st& param) {
    // The target code itself is the key in text section 9, so a new target needs an entry there,
    // and a case below only if its phrase has a placeholder.
    const std::string phrase = cardview_detail::text_builtin_get(9, std::to_string(target_type));
    using namespace TARGET_TYPE;
    switch (target_type) {
        case ENEMY_CNT:
        case PLAYER_RANDOM_CNT: return text_value_create(phrase, {{"target_cnt", param.target_cnt}});
        case PLAYER_CC: return text_value_create(phrase, {{"cc_name", cc_name_get(param.cc_type)}});
        case PLAYER_CLASS: return text_value_create(phrase, {{"class_name", class_name_get(param.class_type)}});
        case PLAYER_TIER_RANDOM:
        case PLAYER_TIER: return text_value_create(phrase, {{"tier", param.tier}});
        default: return phrase;
    }
}

// Placeholders take the defaults of target_param_st here: count 1, status 1, class 1 and tier 0.
std::string target_type_name_get(int target_type) { return target_type_name_get_ext(target_type, {}); }

std::string resource_icon_name_get(int resource_type) {
    static constexpr const char* names[] = {
        "spr_resource_gold24",  "spr_resource_book24",  "spr_resource_faith24",
        "spr_resource_skull24", "spr_resource_power24", "spr_resource_heart24",
        "spr_resource_score24", "spr_resource_soul24",  "spr_resource_tarvish24"};
    // The empty result is relied on: hint_resource_type takes it to mean that there is no resource
    // to explain.
    if (resource_type < 1 || resource_type > 9) return "";
    return names[resource_type - 1];
}

std::string resource_desc_get(int resource_type) {
    // The explanations are numbered in the order the resources stand in the heads-up display.
    static constexpr int desc_number[] = {3, 4, 5, 6, 1, 2, 7, 8, 9};
    if (resource_type < 1 || resource_type > 9) return "";
    // Resource 1 reads "resource_desc3" and resource 5 reads "resource_desc1", so the table must
    // be changed together with the numbering of the texts.
    return text_get(1, "resource_desc" + std::to_string(desc_number[resource_type - 1]));
}
