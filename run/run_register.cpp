#include "run/run.h"

#include "battle/game_manager.h"
#include "core/kit_hooks.h"
#include "run/menus.h"

void title_room_add();
void chara_select_room_add();
void chara_setting_room_add();
void dict_room_add();

namespace {

// What the kit asks of these screens.
class run_screens : public kit_run_screens {
public:
    void rank_ui_list_create(const nlohmann::json& reply) override { ::rank_ui_list_create(reply); }
};

// What the game room asks of the menus: its options overlay.
class menus_flow : public game_room_flow {
public:
    void option_ui_create_game() override { ::option_ui_create_game(); }
};

}  // namespace

void menus_register() {
    title_room_add();
    chara_select_room_add();
    chara_setting_room_add();
    dict_room_add();
    static run_screens screens;
    kit_run_screens_set(&screens);
    static menus_flow flow;
    game_room_flow_set(&flow);
}

void run_register() { menus_register(); }
