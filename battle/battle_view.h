#pragma once
// What the battle rules ask of the screen that shows them.
//
// The rules take the battle and run they change and never reach the game room's manager or a
// widget of its. The few looks that belong to the room itself (its rising sound pitches, its
// camera shake, the IQ labels and resource rows of its heads-up display) and the question
// whether a state is the one on screen go through this one interface. The game room answers it
// (battle/room.cpp) for its own state only, so a battle played on a bare state in a test shows
// nothing.
//
// Sounds, particles and floating numbers of single cards are drawn by the core services
// directly; they only show what the rules changed and never decide anything.

#include "battle/battle_state.h"
#include "battle/card.h"

class battle_view {
public:
    virtual ~battle_view() = default;
    // True when the screen shows this battle or run: the game room's own state.
    virtual bool shows(const battle_state& bs) const { return false; }
    virtual bool shows(const run_state& run) const { return false; }
    // The battle and run on screen, nullptr without one: what the later frames of a melee
    // attack or a volley act on.
    virtual battle_state* battle_shown() const { return nullptr; }
    virtual run_state* run_shown() const { return nullptr; }
    // The run whose counts the cards show: the game room's, only in the game room itself (the
    // dictionary's views take no resources).
    virtual run_state* run_counted() const { return nullptr; }

    // The layout of the battle screen: a line's drop zone (nullptr before the screen exists)
    // and the width of a line's cell.
    virtual obj_card_field* zone_get(int card_type) const { return nullptr; }
    virtual double cell_width() const { return CARD_CELL_WIDTH; }
    // The pile badges' counts.
    virtual void pile_counts_show(int draw_cnt, int discard_cnt) {}
    // The stat-gain sound of a side, climbing in pitch through a burst of gains.
    virtual void buff_sound(bool isEnemy) {}
    // The sound of a card drawn: its pitch climbs through a burst of effect draws at the
    // normal speed.
    virtual void card_draw_sound(bool isEffect, bool normal_speed) {}
    // The camera shake of the battle screen: set to a power, or raised to at least it.
    virtual void shake(double power) {}
    virtual void shake_at_least(double power) {}
    // IQ went from `from` to `to` by a gain (its sound and sparkle) or otherwise (the labels).
    virtual void iq_gained(double from, double to) {}
    virtual void iq_changed(double from, double to) {}
    // A resource grew by `amount`: the rows and the "+n".
    virtual void resource_gained(int resource_type, int amount) {}
    // The run on screen is lost: the room's game-over sequence, which marks the run over.
    virtual void game_over() {}
};

// The game room's view: it answers for the room's manager while one exists and shows nothing
// without one.
battle_view& battle_view_get();
