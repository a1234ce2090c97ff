#pragma once
// The turn queue executor: the game room's per-frame step of the battle.
//
// Every act of a battle and every fired effect is a `turn_st` of `battle_state::turn_arr`
// (battle/turn.h). Each frame the executor waits out `delay` or takes one entry from the front
// and runs the handler of its kind; the handlers live in one table keyed by `TURN_TYPE`, set
// the next wait and queue their follow-ups at the front, so follow-ups resolve depth first.
// In the battle half, whenever the queue runs empty, the next round is queued: the player's
// leftmost unit acts, everything that act causes resolves, then the enemy's.
//
// An entry whose card has gone does nothing and costs no frames; a kind, status or effect no
// table knows is skipped with one log line. A battle in which full rounds pass without any
// damage, death or summon ends as a draw after `BATTLE_QUIET_ROUND_LIMIT` such rounds, and an
// attack's hold on the queue ends after `ATTACK_HOLD_LIMIT` frames even when its release never
// comes (battle/combat.h).

#include <functional>

#include "battle/battle_state.h"
#include "battle/card.h"
#include "battle/turn.h"

constexpr int BATTLE_QUIET_ROUND_LIMIT = 50;

// The manager's per-frame step of the queue, after the screen upkeep; nothing once the run is
// over.
void turn_queue_step(battle_state& bs, run_state& run);
// Runs one entry's handler (the executor's table); tests drive single handlers with it.
void turn_handle(battle_state& bs, run_state& run, turn_st& t);

// Battle order: the skill cards, then the player line and the enemy line interleaved from
// the left, the rest of the longer line last.
card_list battle_turn_seq_get(const battle_state& bs);
// Decides the battle when a line is empty: both -> draw, enemy -> win, player -> loss.
void battle_end_check(battle_state& bs);

// Called with every entry the executor takes, before its handler runs (tests, traces).
inline std::function<void(const turn_st&)> turn_handled_observer;
