// Sevenline: the program's entry. Registers the game's rooms, object kinds, sprites and
// sounds, then hands the loop to the engine.
#include "assets/assets.h"
#include "core/global_manager.h"
#include "core/global_vars.h"
#include "core/user_data.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/system.h"
#include "run/menus.h"
#include "run/run.h"

int main(int, char**) {
    plat::config cfg;
    if (!plat::init(cfg)) return 1;
    // Two copies saving into one data folder would write over each other's records: the
    // second one says so and does not start.
    if (!plat::data_dir_lock()) {
        plat::show_error("Sevenline is already running",
                         "Another copy of Sevenline is running and using " + plat::data_dir() +
                             ". Close it before starting the game again.");
        plat::shutdown();
        return 1;
    }

    // Before the first room: the catalogue's names feed the built-in texts, and every
    // sprite and sound is registered (painted and synthesised on first use).
    game_register();
    assets::music_prepare();
    assets::effects_prepare();
    plat::start_room(BOOT_ROOM);
    // The boot room only makes the services; the game itself opens on the title.
    if (!boot_failed()) plat::room_goto(RM_TITLE);
    plat::run();
    const bool failed = boot_failed();
    // Closing the window keeps what the player changed since the last save point.
    if (!failed) user_save();
    plat::shutdown();
    return failed ? 1 : 0;
}
