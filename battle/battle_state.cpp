/*
 * Gives bounds-checked access to a run's counters and a battle's lists, so that callers can pass
 * codes without testing them first. An unknown code yields nullptr, 0 or an empty string. The
 * pointers handed out lead into the state itself, so writes through them change it and they last
 * no longer than it does.
 */
#include "battle/battle_state.h"

#include <cctype>

int* run_state::resource_ref(int resource_type) {
    if (resource_type < 1 || resource_type > RESOURCE_TYPE_CNT) return nullptr;
    return &resource_arr[size_t(resource_type)];
}

int run_state::resource_get(int resource_type) const {
    if (resource_type < 1 || resource_type > RESOURCE_TYPE_CNT) return 0;
    return resource_arr[size_t(resource_type)];
}

int run_state::buff_get(int buff_type) const {
    // Uses find, because operator[] would add an entry for each kind merely asked about; buff_add
    // relies on that very insertion to start a new kind at 0.
    const auto it = buff_st.find(buff_type);
    return it == buff_st.end() ? 0 : it->second;
}

void run_state::buff_add(int buff_type, int amount) { buff_st[buff_type] += amount; }

std::string resource_key_get(int resource_type) {
    const std::string_view name = code_name_get(RESOURCE_TYPE::names, resource_type);
    if (name.empty()) return {};
    std::string key = "resource_";
    // The cast matters: tolower is undefined for negative char values. POWER becomes
    // "resource_power".
    for (char ch : name) key += char(std::tolower(static_cast<unsigned char>(ch)));
    return key;
}

card_list* battle_state::pile_get(int list_type) {
    switch (list_type) {
    case CARD_LIST_TYPE::DECK: return &deck_arr;
    case CARD_LIST_TYPE::DRAW: return &draw_arr;
    case CARD_LIST_TYPE::DISCARD: return &discard_arr;
    case CARD_LIST_TYPE::EXHAUST: return &exhaust_arr;
    case CARD_LIST_TYPE::HAND: return &hand_arr;
    case CARD_LIST_TYPE::SKILL: return &skill_arr;
    default: return nullptr;
    }
}

std::vector<card_list*> battle_state::lists_all() {
    // The trigger registry is not among these; card_lists_forget goes through it separately.
    return {&deck_arr,        &draw_arr,         &discard_arr,      &exhaust_arr,
            &hand_arr,        &skill_arr,        &chara_arr,        &enemy_arr,
            &chara_taunt_arr, &enemy_taunt_arr,  &chara_summon_arr, &enemy_summon_arr,
            &chara_revive_arr, &enemy_revive_arr};
}

int start_max_hp_get(int diff_type) {
    int m = 100;
    if (diff_type >= DIFF_TYPE::VELMARK_PLUS_2) m -= 20;
    if (diff_type == DIFF_TYPE::EASY) m += 100;
    return m;
}
