#pragma once
// The live values of the game room that card texts show.
//
// Card presentation sits below the battle engine and may not include it, so the run's counts
// and the room test reach it through `card_live_source`, which the battle engine implements
// and installs when it registers at program start. The base class answers as the texts must
// outside the game room (not in the game room, every count and growth counter 0, IQ amounts
// unscaled, no targets), and so do the readers while none is installed.

#include <vector>

#include "platform/engine.h"

struct card_inst_st;

class card_live_source {
public:
    virtual ~card_live_source() = default;
    // True while the game room is the current room and its manager exists.
    virtual bool in_game_room() const { return false; }
    // resource_cnt_get (resource type): the run's count of one resource.
    virtual int resource_cnt_get(int resource_type) const { return 0; }
    // buff_get (buff type): the run-wide growth counter of one buff type.
    virtual int buff_get(int buff_type) const { return 0; }
    // iq_calc (amount): an IQ amount scaled by the difficulty.
    virtual int iq_calc(int amount) const { return amount; }
    // The sum of the `tarvish` fields of the cards on one side's line (isEnemy: the enemy line).
    virtual int line_tarvish_get(bool isEnemy) const { return 0; }
    // target_type_get (card, target code): the cards a target code selects for a card.
    virtual std::vector<plat::handle_base> target_type_get(const card_inst_st& card, int target_type) const {
        return {};
    }
};

// Installs the source (nullptr: none). The source must outlive its installation.
void card_live_source_set(card_live_source* source);

// Readers. Every count reads 0 outside the game room, whatever the source would say.
bool card_live_in_game();
int card_live_resource_cnt(int resource_type);
int card_live_buff(int buff_type);
int card_live_iq_calc(int amount);
int card_live_line_tarvish(bool isEnemy);
std::vector<plat::handle_base> card_live_target_type_get(const card_inst_st& card, int target_type);
