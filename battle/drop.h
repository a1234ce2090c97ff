#pragma once
// What a released card means: drop routing and tool use.
//
// The input object hands a card dragged out of the hand to `card_drag_drop` (released over
// no other card) or `card_interact_check` (released over another card). A release is a hand
// reorder, a summon (hand play does it), the use of a tool on a unit or on the player line,
// or the card simply going back to its hand slot. Every action first passes the play-input
// gate; a release that arrives after the room changed, or for a card no longer in the hand,
// does nothing at all.
//
// A tool is used whole or refused whole: on a refusal (wrong target, no dia, nothing to
// discard, nothing its effect could act on) its toast and sound play and nothing changes;
// the tool returns to the hand at the place matching where it was released.

#include "battle/battle_state.h"
#include "battle/card.h"

// The gate of every player action on the battle screen: input on and the battle's queue idle.
bool game_click_ok(const battle_state& bs);

// The place a tool acts on when released over the player line with no card under it.
struct drop_point_st {
    bool isEnemy = false;
    int card_type = CARD_TYPE::CHARA;
    double x = 0, y = 0;
};

// A tool's target: a card (a line unit) or the drop point.
struct tool_target_st {
    obj_card* card = nullptr;
    drop_point_st point;
    bool isEnemy() const;
    double x() const;
    double y() const;
};

// Each takes the battle and run it acts on; the forms without a state act on the game room's
// and do nothing outside it (battle/room.cpp).
void card_drag_drop(battle_state& bs, run_state& run, obj_card* card);
void card_drag_drop(obj_card* card);
void card_interact_check(battle_state& bs, run_state& run, obj_card* card, obj_card* other);
void card_interact_check(obj_card* card, obj_card* other);
void card_interact(battle_state& bs, run_state& run, obj_card* card, obj_card* other);
// Uses the tool on the target; false when refused. What the tool does is its kind's row
// (battle/effect_kinds.h).
bool card_spell_consume(battle_state& bs, run_state& run, const tool_target_st& target, obj_card* tool);
bool card_spell_consume(const tool_target_st& target, obj_card* tool);

// The drop zone under the point: its card type (CHARA, ENEMY, DECK_CHARA for the hand,
// SKILL), NONE_VALUE when none.
int drop_zone_get(double x, double y);
