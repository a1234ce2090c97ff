#include "core/click_manager.h"

void obj_click_manager::on_create() { persistent = true; }
