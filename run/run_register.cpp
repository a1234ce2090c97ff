#include "run/run.h"

#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/game_manager.h"
#include "catalogues/catalogues.h"
#include "core/global_manager.h"
#include "core/kit_hooks.h"
#include "run/menus.h"
#include "run/game_save.h"
#include "run/result.h"
#include "run/run_flow.h"

void title_room_add();
void chara_select_room_add();
void chara_setting_room_add();
void dict_room_add();

namespace {

// What the kit asks of these screens: reward tiles (the run flow's) and the ranking.
class run_screens : public run_screens_flow {
public:
    void rank_ui_list_create(const nlohmann::json& reply) override { ::rank_ui_list_create(reply); }
};

// What the game room asks of this layer: the run flow's answers and the menus' options
// overlay and result screen, in one object.
class menus_flow : public run_flow {
public:
    void option_ui_create_game() override { ::option_ui_create_game(); }
    void game_ui_result_create() override { ::game_ui_result_create(); }
};

}  // namespace

void menus_register() {
    title_room_add();
    chara_select_room_add();
    chara_setting_room_add();
    dict_room_add();
    run_flow_register();
    static run_screens screens;
    kit_run_screens_set(&screens);
    static menus_flow flow;
    game_room_flow_set(&flow);
    run_hooks.game_over_create = [] { game_over_create(); };
}

void run_register() { menus_register(); }

void game_register() {
    assets::assets_register_all();
    catalogues_register();
    kit_links_reset();
    game_room_flow_set(nullptr);
    catalogues_hooks_set();
    battle_register();
    run_register();
    boot_room_register();
}
