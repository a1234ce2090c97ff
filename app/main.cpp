// Sevenline: the program's entry. Registers the game's rooms, object kinds, sprites and
// sounds, then hands the loop to the engine.
#include "platform/engine.h"

int main(int, char**) {
    plat::config cfg;
    if (!plat::init(cfg)) return 1;
    plat::room_add({"rm_init", 0x000000, {}});
    plat::start_room("rm_init");
    plat::run();
    plat::shutdown();
    return 0;
}
