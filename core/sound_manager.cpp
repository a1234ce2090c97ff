#include "core/sound_manager.h"

#include "core/user_data.h"

void obj_sound_manager::on_create() {
    persistent = true;
    isBgm = user_var_get("isBgm", true).get<bool>();
}
