#pragma once
// Passive triggers: raising them and executing the effects they fire.
//
// A card reacts to battle events through its `passive_effect`: `card_trigger_type` says when,
// `card_func_type` what, `target_type` on whom. Raising a trigger finds the holders in the
// registry (`battle_state::passive_st`) that respond to it and queues one TRIGGER entry for
// each; nothing of the effect happens yet. When the executor takes such an entry, the holder
// hops and `passive_execute_ext` turns its effect into follow-up entries of the queue, which
// carry it out (battle/turn_queue.cpp).
//
// Order: the holders of one raise are queued as one block at the front, in battle order
// (skill cards, then the two lines interleaved from the left), so they run in battle order
// before anything queued earlier; a raise made after another runs before it, which is how
// the summon and death cascades stack. Battle-start, stage-start and tool-use reactions go to
// the back; effect draws go to the front one by one (the last registered runs first).

#include "battle/battle_state.h"
#include "battle/card.h"
#include "core/global.h"

// What a raise carries besides the card it is about.
struct trigger_extra_st {
    card_ref target;                 // KILL_ENEMY: the killed card
};

// What an execution is handed by the executor.
struct passive_ctx_st {
    bool has_target_arr = false;
    card_list target_arr;            // PLAYER_TARGET, PLAYER_TARGET_RIGHT
    bool has_inst_summon = false;
    card_ref inst_summon;            // the card whose entering raised the trigger
};

// Each takes the battle it raises in; the forms without a state raise in the game room's
// (battle/room.cpp).
//
// Raises a trigger about a card (nullptr for battle start, stage start and effect draws).
// Answers the number of entries queued; when above 0 and `wait` is above 0, the queue waits
// `wait` frames before its next entry.
int passive_trigger(battle_state& bs, obj_card* card, int trigger, int wait = 0, const trigger_extra_st& extra = {});
int passive_trigger(obj_card* card, int trigger, int wait = 0, const trigger_extra_st& extra = {});
// The class and status variants: `code` is compared with the holder's trigger_class_type or
// trigger_cc_type.
int passive_trigger_type(battle_state& bs, obj_card* card, int trigger, int code, int wait = 0);
int passive_trigger_type(obj_card* card, int trigger, int code, int wait = 0);
// The summon cascade (kind CARD_TRIGGER_TYPE::SUMMON) or the death cascade (DEAD) of a card.
void passive_trigger_total(battle_state& bs, obj_card* card, int kind);
void passive_trigger_total(obj_card* card, int kind);

// Executes the holder's effect: its use limit, then what its kind's row does (the entries it
// queues, battle/effect_kinds.h).
void passive_execute_ext(battle_state& bs, run_state& run, obj_card* holder, const passive_ctx_st& ctx);
void passive_execute(obj_card* holder);
// The holder's hop when one of its effects fires.
void passive_trigger_effect(obj_card* card);
