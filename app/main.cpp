// Sevenline: the program's entry. Registers the game's rooms, object kinds, sprites and
// sounds, then hands the loop to the engine.
#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/game_manager.h"
#include "battle/stage.h"
#include "catalogues/catalogues.h"
#include "core/global_manager.h"
#include "core/global_vars.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/random.h"

namespace {

// Until the title and the run flow exist, the game opens on a new run of what a new player is
// first offered: the first character, its first starting skill and the first difficulty. The
// seed comes from the generator the boot object seeded (the clock; fixed in a debug build).
void new_run_enter() {
    static stage_flow_default flow;
    game_room_flow_set(&flow);
    auto* vars = dynamic_cast<obj_global_vars*>(global.vars.get());
    if (!vars) return;
    const meta_char chara = meta_char_get(1);
    vars->isLoad = false;
    vars->main_char_index = 1;
    vars->skill_index = chara.skill_index_arr.empty() ? NONE_VALUE : chara.skill_index_arr.front();
    vars->diff_type = DIFF_TYPE::EASY;
    vars->start_seed = plat::irandom_range(0, 2147483647);
    plat::room_goto(RM_GAME);
}

}  // namespace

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
    assets::assets_register_all();
    assets::music_prepare();
    catalogues_register();
    battle_register();

    boot_room_register();
    plat::start_room(BOOT_ROOM);
    if (!boot_failed()) new_run_enter();
    plat::run();
    const bool failed = boot_failed();
    plat::shutdown();
    return failed ? 1 : 0;
}
