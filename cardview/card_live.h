#pragma once
// The live values of the game room that card texts show.
//
// Card presentation sits below the battle engine and may not include it, so the run's counts
// and the room test reach it through these hooks, which the battle engine sets when it
// registers at program start. An unset hook answers as the texts must outside the game room:
// not in the game room, every count and growth counter 0, IQ amounts unscaled, no targets.

#include <functional>
#include <vector>

#include "platform/engine.h"

struct card_inst_st;

struct card_live_hooks_st {
    // True while the game room is the current room and its manager exists.
    std::function<bool()> in_game_room;
    // resource_cnt_get (resource type): the run's count of one resource.
    std::function<int(int resource_type)> resource_cnt_get;
    // buff_get (buff type): the run-wide growth counter of one buff type.
    std::function<int(int buff_type)> buff_get;
    // iq_calc (amount): an IQ amount scaled by the difficulty.
    std::function<int(int amount)> iq_calc;
    // The sum of the `tarvish` fields of the cards on one side's line (isEnemy: the enemy line).
    std::function<int(bool isEnemy)> line_tarvish_get;
    // target_type_get (card, target code): the cards a target code selects for a card.
    std::function<std::vector<plat::handle_base>(const card_inst_st& card, int target_type)> target_type_get;
};

inline card_live_hooks_st card_live_hooks;

// Readers with the unset answers. Every count reads 0 outside the game room, whatever the
// hooks would say.
bool card_live_in_game();
int card_live_resource_cnt(int resource_type);
int card_live_buff(int buff_type);
int card_live_iq_calc(int amount);
int card_live_line_tarvish(bool isEnemy);
std::vector<plat::handle_base> card_live_target_type_get(const card_inst_st& card, int target_type);
