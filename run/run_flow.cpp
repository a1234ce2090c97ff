#include "run/run_flow.h"

#include "battle/game_manager.h"
#include "run/event_choice.h"
#include "run/game_save.h"

void run_flow_hooks_set() {
    game_save_hooks_set();
    event_choice_hooks_set();
    battle_flow_hooks.game_save_json = [](obj_game_manager&) { game_save_write(); };
    battle_flow_hooks.event_choice_create = [] { event_choice_create(); };
    battle_flow_hooks.game_over = [] { game_over(); };
}

void run_flow_register() { run_flow_hooks_set(); }
