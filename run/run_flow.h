#pragma once
// The run flow's start-up: hands the battle engine and the kit what the run flow answers
// (loading a saved run, the score, a new run's set-up, reward tiles, the reward screen) and
// registers the reward screen's object kinds. Called once at program start after the battle
// engine; calling it again sets the same again.

void run_flow_register();
// The hooks alone (tests that reset the hooks set them again).
void run_flow_hooks_set();
