#include "cardview/card_live.h"

bool card_live_in_game() { return card_live_hooks.in_game_room && card_live_hooks.in_game_room(); }

int card_live_resource_cnt(int resource_type) {
    if (!card_live_in_game() || !card_live_hooks.resource_cnt_get) return 0;
    return card_live_hooks.resource_cnt_get(resource_type);
}

int card_live_buff(int buff_type) {
    if (!card_live_in_game() || !card_live_hooks.buff_get) return 0;
    return card_live_hooks.buff_get(buff_type);
}

int card_live_iq_calc(int amount) {
    if (!card_live_in_game() || !card_live_hooks.iq_calc) return amount;
    return card_live_hooks.iq_calc(amount);
}

int card_live_line_tarvish(bool isEnemy) {
    if (!card_live_in_game() || !card_live_hooks.line_tarvish_get) return 0;
    return card_live_hooks.line_tarvish_get(isEnemy);
}

std::vector<plat::handle_base> card_live_target_type_get(const card_inst_st& card, int target_type) {
    if (!card_live_in_game() || !card_live_hooks.target_type_get) return {};
    return card_live_hooks.target_type_get(card, target_type);
}
