// Sevenline: the program's entry. Registers the game's rooms, object kinds, sprites and
// sounds, then hands the loop to the engine.
#include "core/global_manager.h"
#include "core/global_vars.h"
#include "platform/engine.h"

int main(int, char**) {
    plat::config cfg;
    if (!plat::init(cfg)) return 1;

    // Registrations that feed the start-up go here, before the first room: the catalogues
    // add their names to the built-in text table, the assets their sprites and sounds.

    boot_room_register();
    plat::start_room(BOOT_ROOM);
    plat::run();
    const bool failed = boot_failed();
    plat::shutdown();
    return failed ? 1 : 0;
}
