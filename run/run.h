#pragma once
// The run flow and the menu rooms: title, character select and setting, the dictionary, the
// run's end (game over, result screen, records, ranking). Everything here is reached from the
// rooms it registers; the game room (battle/) reaches back only through its hooks.
//
// Room managers live as long as their room and become `global.manager` while it is current;
// the records they write go to the user data in memory and reach user.dat at the fixed save
// points. Server trouble is the server client's to show and retry: no room waits on a reply.

// Registers the menu rooms and sets the game room's hooks that this layer answers. Called once
// at program start, after battle_register; calling it again sets the same again.
void run_register();

// Everything the program registers before its first room, in its order: sprites and sounds,
// the catalogues, the battle's and the menus' kinds and rooms, and the boot room. Hooks left
// by an earlier start of the engine (tests start the program many times) are reset first.
void game_register();
