#pragma once
// Stage start and the enemy formations.
//
// A run is 30 stages. `phase_init (1)` starts the manager's current stage in one frame: it
// saves the run (through the run flow's hook; unset: nothing is saved), reseeds the rules'
// generator with the run's seed plus the stage number, rebuilds the piles from the deck,
// resets the per-stage flags and counters, builds the enemy line (`battle_init`), opens the
// first turn and slides in the battle-start and turn-end buttons. Every random choice of the
// stage follows from that seed in a fixed order (deck shuffle, formation pick, the 20 % roll,
// the formation shuffle), so a continued run replays the stage it was saved at.
//
// The formation table, the stage bonus and the difficulty factors are pure functions here so
// that tests and the dictionary can read them without a game room.

#include <array>
#include <vector>

#include "battle/game_manager.h"
#include "battle/tuto.h"

// Seven enemy card indices, slot 0 (leftmost) to slot 6.
using formation = std::array<int, 7>;

// The formations a stage draws from (boss stages have their own lists).
const std::vector<formation>& stage_formation_arr_get(int stage);
// The used-formation list of a stage: number ceil(stage / 5), counted from 1.
int stage_group_get(int stage);
// The stage bonus B shared out over each enemy's attack and HP.
int stage_bonus_get(int stage);

struct enemy_stat_st {
    int atk = 0;
    int hp = 0;
    bool operator==(const enemy_stat_st&) const = default;
};
// An enemy of catalogue attack and HP as it fights at a stage and difficulty; the boss HP
// factor follows the card's own boss mark.
enemy_stat_st enemy_stat_scale(int atk, int hp, int stage, int diff_type, bool isBoss);

// Drops used positions that lie outside their group's table and gives the record its six
// lists; a damaged save file then still sets up every stage.
void enemy_dup_arr_arr_clean(std::vector<std::vector<int>>& lists);

// Starts the current stage when phase is 1; any other value does nothing. The game room's
// (battle/room.cpp): it saves the run, resets the stage (below), starts its first turn and
// builds the stage's buttons.
void phase_init(int phase);
// The rules of a stage start: the generator reseeded, the piles back to a shuffled deck, the
// gates and turns reset, the enemy line built.
void stage_reset(battle_state& bs, run_state& run);
// Builds, scales and lays out the enemy line of the current stage and sets isBoss.
void battle_init(battle_state& bs, run_state& run);

// The game room's flow while the run flow has none of its own: the stage starts when the
// room asks for it, the tour when the room asks for it; nothing is saved, and after the
// "Get IQ" panel the next stage follows.
class stage_flow_default : public game_room_flow {
public:
    void phase_init(int phase) override { ::phase_init(phase); }
    void tuto_create() override { ::tuto_create(); }
};
