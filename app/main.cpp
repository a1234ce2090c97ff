// Sevenline: the program's entry. Registers the game's rooms, object kinds, sprites and
// sounds, then hands the loop to the engine.
#include "assets/assets.h"
#include "battle/battle.h"
#include "catalogues/catalogues.h"
#include "core/global_manager.h"
#include "core/global_vars.h"
#include "battle/game_manager.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "run/game_save.h"
#include "run/run_flow.h"

int main(int, char**) {
    plat::config cfg;
    if (!plat::init(cfg)) return 1;

    // Before the first room: the catalogue's names feed the built-in texts, and every
    // sprite and sound is registered (painted and synthesised on first use).
    assets::assets_register_all();
    assets::music_prepare();
    catalogues_register();
    battle_register();
    run_flow_register();

    boot_room_register();
    plat::start_room(BOOT_ROOM);
    // Until the title exists the game opens on the run: the saved one when it can be
    // continued, else a new one.
    if (!boot_failed()) {
        if (auto* v = plat::first<obj_global_vars>()) {
            v->isLoad = game_save_exists();
            v->start_seed = int64_t(plat::irandom_range(1, 999999999));
        }
        plat::room_goto(RM_GAME);
    }
    plat::run();
    const bool failed = boot_failed();
    plat::shutdown();
    return failed ? 1 : 0;
}
