/*
 * Passes what the game room and the kit ask on to the run's free functions, through two static
 * objects that live until the program ends.
 */
#include "run/run_flow.h"

#include "run/event_choice.h"
#include "run/game_save.h"

// Without the leading :: the name would find this member, and the call would recurse.
bool run_flow::game_load(obj_game_manager& gm) { return ::game_load(gm); }

bool run_flow::game_new_run(obj_game_manager& gm) {
    ::game_new_run(gm);
    return true;
}

double run_flow::game_total_score_get(const obj_game_manager&) { return ::game_total_score_get(); }

void run_flow::game_save_json(obj_game_manager&) { game_save_write(); }

bool run_flow::event_choice_create() {
    ::event_choice_create();
    return true;
}

void run_flow::game_over() { ::game_over(); }

void run_screens_flow::event_choice_execute(event_tile_kind& tile) {
    // A tile of another kind fails the cast and is ignored.
    if (auto* t = dynamic_cast<obj_event_choice*>(&tile)) ::event_choice_execute(*t);
}

void run_flow_hooks_set() {
    static run_flow flow;
    static run_screens_flow screens;
    game_room_flow_set(&flow);
    kit_run_screens_set(&screens);
    event_choice_hooks_set();
}

void run_flow_register() { run_flow_hooks_set(); }
