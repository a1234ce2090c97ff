/*
 * Routes each question the card texts ask about the running game to one installed source, held as
 * a plain pointer that this code does not own. The readers test the game room first, so outside it
 * they answer with neutral values without asking the source for a count.
 */
#include "cardview/card_live.h"

namespace {
card_live_source* g_source = nullptr;
const card_live_source& source() {
    static const card_live_source none;
    // With nothing installed the default object answers that no game room exists, so no reader
    // needs its own null test.
    return g_source ? *g_source : none;
}
}  // namespace

void card_live_source_set(card_live_source* s) { g_source = s; }

bool card_live_in_game() { return source().in_game_room(); }

int card_live_resource_cnt(int resource_type) {
    return card_live_in_game() ? source().resource_cnt_get(resource_type) : 0;
}

int card_live_buff(int buff_type) { return card_live_in_game() ? source().buff_get(buff_type) : 0; }

// Outside the game room the amount comes back unscaled, not as 0, because it is a number to show
// and not a count.
int card_live_iq_calc(int amount) { return card_live_in_game() ? source().iq_calc(amount) : amount; }

int card_live_line_tarvish(bool isEnemy) { return card_live_in_game() ? source().line_tarvish_get(isEnemy) : 0; }

std::vector<plat::handle_base> card_live_target_type_get(const card_inst_st& card, int target_type) {
    if (!card_live_in_game()) return {};
    return source().target_type_get(card, target_type);
}
