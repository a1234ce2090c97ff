#pragma once
// The game room on the headless engine for the battle benchmarks: the art, the catalogues,
// the built-in texts, the game font, the click and sound managers and the battle room.

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/game_manager.h"
#include "catalogues/catalogues.h"
#include "catalogues/card.h"
#include "core/click_manager.h"
#include "core/kit_hooks.h"
#include "core/lang.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/text.h"

namespace bench {

struct game_room_opt {
    // The player's record the room opens with.
    nlohmann::json user = nlohmann::json{{"isTuto", false}};
    // Run after the battle engine registers: installs what a benchmark needs of the layers
    // above (the run flow, a flow of its own).
    std::function<void()> after_register;
    // Frames run in the game room before it is handed over.
    int settle_frames = 1;
};

// Opens the game room in a 1600 x 900 window; false when there is no headless renderer.
inline bool game_room_open(const game_room_opt& opt = {}) {
    if (!plat::harness::start(1600, 900)) return false;
    assets::assets_register_all();
    catalogues_register();
    static const nlohmann::json table = lang_builtin_table();
    text_st_set(table);
    const plat::font_id f = plat::font_add(plat::shipped_path("font/NotoSansCJKkr-Medium.ttf"), 17);
    if (f != plat::NO_FONT) plat::font_set_default(f);
    user_data_st_set(opt.user);
    kit_links_reset();
    game_room_flow_set(nullptr);
    battle_register();
    if (opt.after_register) opt.after_register();
    plat::room_add({"rm_boot_bench", 0x000000, [] {
                        plat::create<obj_click_manager>(0, 0, -200)->persistent = true;
                        plat::create<obj_sound_manager>(0, 0, -200);
                    }});
    plat::start_room("rm_boot_bench");
    plat::harness::mouse_move(0, 0);
    plat::harness::run_frames(1);
    plat::room_goto(RM_GAME);
    plat::harness::run_frames(opt.settle_frames);
    return game_manager() != nullptr;
}

inline void game_room_close() {
    kit_links_reset();
    game_room_flow_set(nullptr);
    plat::harness::stop();
    global.manager = plat::handle_base();
    global.vars = plat::handle_base();
}

// Cards never seen before, 20 at a time as a stage start shows them: seven units on each line
// (an enemy's picture is the same art drawn darkened) and a hand of six, every other one a
// tool while tools last, until every unit and tool has been dealt once.
struct new_cards_dealer {
    std::vector<int> units = card_index_list_get(card_family::unit);
    std::vector<int> tools = card_index_list_get(card_family::tool);
    size_t next_unit = 0, next_tool = 0;

    bool done() const { return next_unit >= units.size() && next_tool >= tools.size(); }
    void deal(obj_game_manager& gm) {
        for (int i = 0; i < 7; ++i) {
            card_create_obj(0, 0, CARD_TYPE::CHARA, units[next_unit++ % units.size()]);
            card_create_obj(-500, -500, CARD_TYPE::ENEMY, units[next_unit++ % units.size()]);
        }
        for (int i = 0; i < 6; ++i) {
            const bool tool = i % 2 == 1 && next_tool < tools.size();
            const int index = tool ? tools[next_tool++] : units[next_unit++ % units.size()];
            card_list_push(gm.battle.hand_arr,
                           card_create_obj(CARD_DECK_X, CARD_DECK_Y, tool ? CARD_TYPE::TOOL : CARD_TYPE::DECK_CHARA, index));
        }
        card_type_move_all(CARD_TYPE::HAND);
    }
};

}  // namespace bench
