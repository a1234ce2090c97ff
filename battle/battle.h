#pragma once
// The battle engine's start-up: registers the game room and hands the kit and the card
// presentation what they read of the game room. Called once at program start, after the
// catalogues; calling it again sets the same again.

void battle_register();
// The hooks alone (tests that reset the kit's hooks set them again).
void battle_hooks_set();
