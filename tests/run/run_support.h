#pragma once
// The whole program on the headless engine: the real boot room with its services, the game
// room and the menu rooms; helpers that press the widgets a player sees.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/game_manager.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/files.h"
#include "core/global_manager.h"
#include "core/global_vars.h"
#include "core/kit_hooks.h"
#include "core/lang.h"
#include "core/msg.h"
#include "core/text.h"
#include "core/user_data.h"
#include "core/widgets.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "run/menus.h"
#include "run/run.h"

namespace run_test {

struct game_fixture : ::testing::Test {
    // Starts the program with this user.dat (none: a new user) and no save.dat, in Korean.
    // Tests that take no screenshot use a small window: the room is the same, drawing is cheaper.
    void boot(const nlohmann::json& user = nullptr, bool full_window = false, const std::string& os_lang = "ko") {
        plat::file_delete(plat::data_path("user.dat"));
        plat::file_delete(plat::data_path("save.dat"));
        if (!user.is_null()) json_save("user.dat", user);
        start_program(full_window, os_lang);
    }
    // Starts the program on the files the data dir holds now (boot, or a restart after stop).
    void start_program(bool full_window = false, const std::string& os_lang = "ko") {
        os_language_source_set([os_lang] { return os_lang; });
        text_st_clear();
        user_data_st_set(nlohmann::json::object());
        ASSERT_TRUE(full_window ? plat::harness::start() : plat::harness::start(800, 450));
        started = true;
        game_register();
        plat::start_room(BOOT_ROOM);
        plat::harness::mouse_move(0, 0);
        frames(1);
    }
    void TearDown() override {
        if (started) plat::harness::stop();
        kit_links_reset();
        game_room_flow_set(nullptr);
        os_language_source_set({});
        text_st_clear();
        global.manager = plat::handle_base();
        global.vars = plat::handle_base();
    }

    static void frames(int n) { plat::harness::run_frames(n); }
    static obj_global_vars* vars() { return plat::first<obj_global_vars>(); }

    // Enters a room directly and waits until its input is on.
    void enter(const std::string& room, int wait = 60) {
        plat::room_goto(room);
        frames(wait);
    }

    // The button of the current layer whose text is this, nullptr when none.
    static obj_ui_but* button(const std::string& text) {
        for (obj_ui_but* b : plat::all<obj_ui_but>())
            if (b->text == text && b->focus_type == focus_type_get()) return b;
        return nullptr;
    }
    static obj_ui_but* button_sprite(const std::string& sprite) {
        for (obj_ui_but* b : plat::all<obj_ui_but>())
            if (b->sprite_index == sprite && b->focus_type == focus_type_get()) return b;
        return nullptr;
    }
    // Presses and releases the pointer over the widget, as a player would.
    static void press(const plat::instance* w) {
        ASSERT_NE(w, nullptr);
        plat::harness::click(w->x, w->y);
        frames(1);
    }
    static void press_text(const std::string& text) {
        obj_ui_but* b = button(text);
        ASSERT_NE(b, nullptr) << text;
        press(b);
    }
    // Runs frames until the room is current (a room change takes 20 frames and its fade).
    static bool until_room(const std::string& room, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (plat::room_current() == room) return true;
            frames(1);
        }
        return plat::room_current() == room;
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (auto* m : plat::all<obj_msg>()) out.push_back(m->text);
        return out;
    }
    static nlohmann::json user_file() {
        const auto text = json_load("user.dat");
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
    static void shot(const std::string& name) {
        frames(1);
        EXPECT_FALSE(plat::harness::save_screen(name).empty());
    }

    bool started = false;
};

}  // namespace run_test
