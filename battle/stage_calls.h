#pragma once
// The stage routines that the turn queue calls: the outcome of a battle and its end, the
// turn's draw, a discard and the summon onto a sacrificed unit.
//
// They belong to the stage flow (hand play, draws, battle start and end). Until that lands,
// battle/stage_calls.cpp holds their plainest forms, enough for the automatic battle to run
// to its end: the stage flow replaces that file with the full routines under these names.

#include "battle/card.h"
#include "battle/turn.h"

// The first decision of a battle stands: they set isEnd, battle_result and a 10-frame wait,
// or only a 5-frame wait when the battle is already decided.
void func_player_win();
void func_player_lose();
void func_player_draw();
// The queue has drained after the decision: the battle ends.
void func_end();
// One card from the draw pile to the hand for a CARD_DRAW entry; sets the queue's wait.
void turn_card_draw(const turn_st& entry);
// One hand card discarded by an effect.
void hand_discard(obj_card* card);
// The played hand card enters the player line where the sacrificed unit stood.
void hand_card_summon_sub(obj_card* hand_card, obj_card* inst_feed, int slot);
