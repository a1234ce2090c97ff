#include "run/run.h"

#include "battle/game_manager.h"
#include "core/kit_hooks.h"
#include "run/menus.h"

void title_room_add();
void chara_select_room_add();
void chara_setting_room_add();
void dict_room_add();

void menus_register() {
    title_room_add();
    chara_select_room_add();
    chara_setting_room_add();
    dict_room_add();
    kit_hooks.rank_ui_list_create = [](const nlohmann::json& reply) { rank_ui_list_create(reply); };
    battle_flow_hooks.option_ui_create_game = [] { option_ui_create_game(); };
}

void run_register() { menus_register(); }
