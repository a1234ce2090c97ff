#include "core/global_manager.h"

#include "core/click_manager.h"
#include "core/global_network.h"
#include "core/global_vars.h"
#include "core/house_ad.h"
#include "core/sound_manager.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/text.h"

void obj_global_manager::on_create() {
    depth = -200;
    persistent = true;
    if constexpr (!plat::debug_mode()) plat::randomize();

    // Each service's creation runs to its end before the next: the click and sound managers
    // read the user data that the settings object loads.
    auto* vars = plat::create<obj_global_vars>(0, 0, -200);
    plat::create<obj_global_network>(0, 0, -200);
    plat::create<obj_click_manager>(0, 0, -200);
    plat::create<obj_sound_manager>(0, 0, -200);

    if (vars->font_base != plat::NO_FONT) plat::font_set_default(vars->font_base);
}

void obj_global_manager::on_step() { plat::achievement_update(); }

void obj_global_manager::on_key_release(int key) {
    if constexpr (plat::debug_mode()) {
        if (key == 'r') ad_show();
    }
}

void boot_room_register() {
    plat::room_add({BOOT_ROOM, 0x000000, [] {
                        if (!plat::exists<obj_global_manager>())
                            plat::create<obj_global_manager>(0, 0, -200);
                    }});
}
