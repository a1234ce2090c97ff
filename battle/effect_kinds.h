#pragma once
// Effect kinds: one row per CARD_FUNC_TYPE, the one place that says what a kind does.
//
// Effects reach the battle from two users: a tool used from the hand (`card_spell_consume`,
// battle/drop.cpp) and a passive fired by a trigger (`passive_execute_ext`, battle/passive.cpp).
// Each user keeps its own bookkeeping (a tool its target check, cost and spending; a passive its
// use limit) and then looks the kind up here. A row says which cards a tool of the kind may be
// used on, what it selects before anything happens (a use that finds nothing is refused whole),
// how a passive of the kind picks its targets, and what each user does: a tool acts at once, a
// passive queues the entries that carry the effect out (battle/turn_queue.cpp). Both end in the
// same appliers below, so a kind deals the same from a tool and from a passive; every amount
// comes from catalogues/effect_values.h.
//
// A kind without a function for a user does nothing there: the kill, sacrifice and copy kinds
// belong to tools, the damage, copy-stat and chance kinds to passives. A kind no row knows does
// nothing at all.

#include <span>

#include "battle/battle_state.h"
#include "battle/card.h"
#include "battle/drop.h"
#include "battle/passive.h"
#include "catalogues/effect.h"

// Which cards a tool of the kind may be used on.
enum class tool_check {
    TARGET_CODE,            // by its target code: PLAYER / PLAYER_TARGET a player unit, ENEMY an enemy
    PLAYER_UNIT_OR_RANDOM,  // a player unit, or the bare line for a PLAYER_RANDOM tool
    CLASS_VICTIM,           // a player unit of the effect's class_type
    CC_VICTIM,              // a player unit holding the effect's cc_type
};

// What a tool selects before it acts; a selection that finds nothing refuses the use.
enum class tool_select {
    NONE,
    TARGET,      // the effect's target code from the tool's target
    OWN_LINE,    // the tool's target when it is a unit of the player line
    HAND,        // the effect's target code among the hand
};

// Which selection options a passive of the kind resolves from its effect and its context.
enum class passive_pick {
    PLAIN,   // the target code alone
    STAT,    // statuses, classes, counts, carried and summoned targets
    CC,      // statuses, classes, carried and summoned targets
    COST,    // the class of hand cards
};

// What a tool's use hands its kind.
struct tool_use_st {
    battle_state& bs;
    run_state& run;
    const tool_target_st& target;
    obj_card* tool;
    const effect_st& effect;
    const card_list& sel;   // what the row's `select` found
    int slot;               // the summon slot: after the last player unit left of the target
};

// What a passive's execution hands its kind.
struct passive_use_st {
    battle_state& bs;
    run_state& run;
    obj_card* holder;
    const effect_st& effect;
    const passive_ctx_st& ctx;
};

struct effect_kind_row {
    int card_func_type;
    bool isStat;            // carried out by a STAT_UP entry (stat_effect_apply)
    tool_check check;
    tool_select select;
    passive_pick pick;
    int turn_type;          // the entry a passive queues (NONE_VALUE: none or its own)
    void (*tool)(const tool_use_st&);
    void (*passive)(const passive_use_st&, int turn_type);
};

// The row of a kind, nullptr for a kind no row knows.
const effect_kind_row* effect_kind_get(int card_func_type);
std::span<const effect_kind_row> effect_kinds_get();

// ---- picking -----------------------------------------------------------------------------------

// The cards a tool's target code selects from its target; `plain` leaves out the options of the
// code (the pre-selections), except the tier of PLAYER_TIER_RANDOM.
card_list tool_targets_get(battle_state& bs, const tool_target_st& target, int target_type,
                           const effect_st& effect, bool plain);
// The cards a passive of the kind selects when it fires.
card_list passive_targets_get(battle_state& bs, obj_card* holder, const effect_st& effect,
                              const passive_ctx_st& ctx);
// The cards an entry selects when it runs, with every option of the effect's codes.
card_list entry_targets_get(battle_state& bs, obj_card* holder, const effect_st& effect);

// ---- appliers, shared by tools and by the entries passives queue ----------------------------------

// IQ_GAIN and IQ_GAIN_PER_RESOURCE: the amount of effect_values, scaled by the difficulty.
void effect_iq_apply(run_state& run, const effect_st& effect);
// CC_ADD: the effect's status to the target; a lasting one (a tool's) also joins the statuses
// the card comes back with after a revive.
void effect_cc_apply(battle_state& bs, obj_card* holder, const effect_st& effect, obj_card* target, bool lasting);
// RESOURCE_GAIN and its chance kind: the effect's value of its resource.
void effect_resource_apply(run_state& run, battle_state& bs, const effect_st& effect);
// COST_DOWN: each target's cost lowered by the value, never below 0, with a burst of the given
// particle kind and length.
void effect_cost_down_apply(const effect_st& effect, const card_list& targets, int ps_kind, int frames);
// The SUMMON entry of a summon kind at a slot.
turn_st effect_summon_entry(obj_card* holder, const effect_st& effect, int slot);
