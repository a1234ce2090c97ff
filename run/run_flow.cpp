#include "run/run_flow.h"

#include "run/event_choice.h"
#include "run/game_save.h"

void run_flow_hooks_set() {
    game_save_hooks_set();
    event_choice_hooks_set();
}

void run_flow_register() { run_flow_hooks_set(); }
