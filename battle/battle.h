#pragma once
// The battle engine's start-up: registers the game room and hands the kit and the card
// presentation what they read of the game room. Called once at program start, after the
// catalogues; calling it again sets the same again.

void battle_register();
// Installs what the kit and the card presentation ask of the game room (battle.cpp), alone:
// tests that reset the kit install it again.
void battle_hooks_set();
