#pragma once
// One entry of the battle's turn queue.
//
// Every battle event that can cause others (an attack, a death, a fired effect, a summon, a
// draw) is a `turn_st` of the queue `battle_state::turn_arr`. An entry carries its kind and
// the fields that kind reads; the rest keep their defaults. Cards are handles: an entry whose
// card was destroyed meanwhile finds nullptr and its handler skips it, so nothing queued can
// reach a freed card.
//
// Discipline: follow-ups go to the front and resolve depth first, before anything queued
// earlier; only battle-start, stage-start and tool-use reactions and the executor's own turn
// starts go to the back. A producer that queues several follow-ups meant to run in battle
// order pushes them as one block (`turn_push_front_block`), which keeps their order.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogues/codes.h"
#include "catalogues/effect.h"
#include "core/global.h"
#include "platform/engine.h"

class obj_card;
using card_ref = plat::handle<obj_card>;
using card_list = std::vector<card_ref>;

struct turn_st {
    int turn_type = NONE_VALUE;               // TURN_TYPE

    // The acting card: the attacker, the effect holder, the dead card, the played card.
    card_ref inst;
    // TRIGGER: which reaction, and the cards and place the trigger was raised about.
    int card_trigger_type = NONE_VALUE;       // CARD_TRIGGER_TYPE
    card_ref inst_summon, inst_target, inst_dead, inst_hit, target;
    card_list target_arr;
    double xx = 0, yy = 0;
    // DEAD of a sacrifice summon and SACRIFICE: the sacrificed line card and its slot.
    card_ref inst_feed;
    int summon_arr_index = NONE_VALUE;
    // SUMMON: what is summoned (card_func_type, card_index, count / min_count..max_count,
    // atk and hp).
    std::optional<effect_st> effect;
    // TURN_START: the side about to attack.
    bool isEnemy = false;
    // CARD_DRAW: a draw by an effect (false: one of the turn's draws).
    bool isEffect = false;
    // DEAD_DRAW: the cards to kill and the cards to draw.
    card_list inst_arr;
    int card_cnt = 0;
};

using turn_queue = std::deque<turn_st>;

// Follow-ups: the entry runs next.
void turn_push_front(turn_queue& q, turn_st t);
// Several follow-ups that run next, in the order given.
void turn_push_front_block(turn_queue& q, std::vector<turn_st> block);
// Battle-start, stage-start and tool-use reactions and the executor's turn starts.
void turn_push_back(turn_queue& q, turn_st t);
// The next entry, or nothing when the queue is empty.
std::optional<turn_st> turn_take_front(turn_queue& q);

// The entry as JSON for the debug listing of the queue: its kind and the fields it set,
// cards by their instance id (-4 for one that is gone) and name.
nlohmann::json turn_to_json(const turn_st& t);
// "TURN_TYPE.DEAD" and the like; "" for a code the table lacks.
std::string turn_type_name_get(int turn_type);
