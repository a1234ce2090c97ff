#pragma once
// The game room on the headless engine: the art, the catalogues, the built-in texts, the
// game font, the click and sound managers and the battle engine's room and hooks.

#include <gtest/gtest.h>

#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/game_manager.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/kit_hooks.h"
#include "core/lang.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/text.h"

namespace battle_test {

struct room_fixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(plat::harness::start());
        assets::assets_register_all();
        catalogues_register();
        static const nlohmann::json table = lang_builtin_table();
        text_st_set(table);
        font = plat::font_add(plat::shipped_path("font/NotoSansCJKkr-Medium.ttf"), 17);
        plat::font_set_default(font);
        user_data_st_set(nlohmann::json{{"isTuto", false}});
        kit_links_reset();
        game_room_flow_set(nullptr);
        battle_register();
        plat::room_add({"rm_boot_test", 0x000000, [] {
            plat::create<obj_click_manager>(0, 0, -200)->persistent = true;
            plat::create<obj_sound_manager>(0, 0, -200);
        }});
        plat::start_room("rm_boot_test");
        plat::harness::mouse_move(0, 0);
        plat::harness::run_frames(1);
        plat::room_goto(RM_GAME);
        plat::harness::run_frames(1);
        gm = game_manager();
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        kit_links_reset();
        game_room_flow_set(nullptr);
        plat::harness::stop();
        global.manager = plat::handle_base();
        global.vars = plat::handle_base();
    }

    void frames(int n) { plat::harness::run_frames(n); }

    // Every line card, deck card and skill card of the starting set-up, gone.
    void clear_cards() {
        for (obj_card* c : plat::all<obj_card>()) c->destroy();
    }

    obj_card* unit(int type, int index, int slot = NONE_VALUE, bool gold = false) {
        return card_create_obj(0, 0, type, index, {slot, gold});
    }

    obj_game_manager* gm = nullptr;
    plat::font_id font = plat::NO_FONT;
};

}  // namespace battle_test
