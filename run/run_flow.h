#pragma once
// The run flow's start-up: what the game room and the kit ask of the run (loading a saved
// run, a new run's set-up, the save at each stage start, the score, the reward screen, the
// game over, reward tiles), and the reward screen's card makers. Called once at program start
// after the battle engine; calling it again installs the same again.
//
// The game room and the kit each take one implementation of their interface. The menu rooms
// answer further questions of the same interfaces (options, results, ranking): their
// implementations derive from these, so that one object answers for the whole run/ layer.

#include "battle/game_manager.h"
#include "battle/stage.h"
#include "core/kit_hooks.h"

class run_flow : public stage_flow_default {
public:
    bool game_load(obj_game_manager& gm) override;
    bool game_new_run(obj_game_manager& gm) override;
    double game_total_score_get(const obj_game_manager& gm) override;
    void game_save_json(obj_game_manager& gm) override;
    bool event_choice_create() override;
    void game_over() override;
};

class run_screens_flow : public kit_run_screens {
public:
    void event_choice_execute(event_tile_kind& tile) override;
};

void run_flow_register();
// The installation alone (tests that reset the links install it again).
void run_flow_hooks_set();
