#pragma once
// What the battle rules ask of the screen that shows them.
//
// The rules take the battle and run they change and never reach the game room's manager or a
// widget of its. The few looks that belong to the room itself (its rising sound pitches, its
// camera shake) and the question whether a state is the one on screen go through this one
// interface. The game room answers it (battle/room.cpp) for its own state only, so a battle
// played on a bare state in a test shows nothing.
//
// Sounds, particles and floating numbers of single cards are drawn by the core services
// directly; they only show what the rules changed and never decide anything.

#include "battle/battle_state.h"

class battle_view {
public:
    virtual ~battle_view() = default;
    // True when the screen shows this battle or run: the game room's own state.
    virtual bool shows(const battle_state& bs) const { return false; }
    virtual bool shows(const run_state& run) const { return false; }
    // The stat-gain sound of a side, climbing in pitch through a burst of gains.
    virtual void buff_sound(bool isEnemy) {}
};

// The game room's view: it answers for the room's manager while one exists and shows nothing
// without one.
battle_view& battle_view_get();
