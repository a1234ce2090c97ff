/*
 * Builds a small running engine room for a test and swaps the outside world for objects the test
 * can script or read back. kit_fixture starts the harness, registers assets and font, hooks its
 * own room and screens into the kit, installs the recording audio backend, and only then creates
 * the click and sound managers. A test sets function members to choose the answers the kit gets,
 * drives it with press, release and frames, then inspects instances and the log behind audio().
 * That log is shared by the whole process and emptied at each set-up; the hooks are undone at
 * tear-down.
 */
#pragma once
// A small room for the interface kit: the engine on dummy drivers, the game's art and sounds,
// the game font, the click and sound managers, a recording audio backend, and stand-in kinds
// for a card, a list card view and a reward tile.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "core/click_manager.h"
#include "core/global_vars.h"
#include "core/kit_hooks.h"
#include "core/sound_manager.h"
#include "core/user_data.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/text.h"

namespace kit_test {

// A card of the game room, 100 x 140 around its position.
class test_card : public card_kind {
public:
    int card_type = NONE_VALUE;
    bool isControllable = true;
    int kind_card_type() const override { return card_type; }
    bool kind_controllable() const override { return isControllable; }
    plat::rect bbox() const override { return {x - 50, y - 70, x + 50, y + 70}; }
    void on_draw() override {}
};

class test_view : public ui_card_view_kind {
public:
    plat::rect bbox() const override { return {x - 50, y - 70, x + 50, y + 70}; }
    void on_draw() override {}
};

class test_tile : public event_tile_kind {
public:
    plat::rect bbox() const override { return {x - 150, y - 200, x + 150, y + 200}; }
    void on_draw() override {}
};

// What the scripts asked the audio for.
struct audio_log {
    struct play { std::string name; int id; double gain; double pitch; };
    // Grows with each play request and keeps stopped sounds too, so playing has to be asked
    // whether one still sounds.
    std::vector<play> plays;
    std::vector<int> stops;
    std::vector<std::string> name_stops;
    std::map<int, bool> playing;   // play id -> still playing
    // Ids rise by one from 100 and are not reused until the log is reset, so the first play is 100
    // and the second 101.
    int next_id = 100;

    // Counts requests, not sounding plays: two plays of one name with one of them stopped still
    // give 2.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& p : plays) n += p.name == name;
        return n;
    }
    // One live play of the name is enough. The count test comes before at(), which would throw for
    // an id the map lacks.
    bool name_playing(std::string_view name) const {
        for (const auto& p : plays)
            if (p.name == name && playing.count(p.id) && playing.at(p.id)) return true;
        return false;
    }
};

// The static lives inside an inline function, so all sources that include this header share one
// log.
inline audio_log& audio() {
    static audio_log log;
    return log;
}

// The lambdas capture nothing and fetch the log through audio() on each call, so replacing the log
// here leaves no backend holding a stale reference.
inline void audio_record() {
    audio() = audio_log{};
    sound_backend b;
    b.play = [](std::string_view n, int, double gain, double pitch) {
        auto& a = audio();
        const int id = a.next_id++;
        a.plays.push_back({std::string(n), id, gain, pitch});
        a.playing[id] = true;
        return id;
    };
    // Nothing ends a play by itself here: it counts as playing until stopped by id or by name.
    b.stop = [](int id) {
        audio().stops.push_back(id);
        audio().playing[id] = false;
    };
    // Marks all plays of that name as ended, but adds nothing to stops; only name_stops shows this
    // route.
    b.stop_by_name = [](std::string_view n) {
        auto& a = audio();
        a.name_stops.emplace_back(n);
        for (const auto& p : a.plays)
            if (p.name == n) a.playing[p.id] = false;
    };
    // The count test first keeps the indexing from adding an entry for an unknown id.
    b.is_playing = [](int id) { return audio().playing.count(id) && audio().playing[id]; };
    b.is_playing_name = [](std::string_view n) { return audio().name_playing(n); };
    sound_backend_set(std::move(b));
}

constexpr const char* KIT_ROOM = "rm_kit";
constexpr const char* KIT_ROOM_2 = "rm_kit_next";

// The game room and the run's screens as a test plays them: each answer is a function the
// test may set; one left unset answers as the kit's own default.
struct test_game_room : kit_game_room {
    std::function<std::optional<game_manager_view>()> on_game_manager;
    std::function<bool()> on_card_press_ok;
    std::function<void(card_kind&)> on_card_drag_drop;
    std::function<void(card_kind&, card_kind&)> on_card_interact_check;
    std::function<bool(bool)> on_tuto_func_next;
    std::function<void(card_kind&)> on_card_desc_create;
    std::function<std::vector<plat::handle_base>(int)> on_card_list_get;
    std::function<ui_card_view_kind*(double, double, double, const plat::handle_base&)> on_card_view_create;

    std::optional<game_manager_view> game_manager() const override {
        return on_game_manager ? on_game_manager() : kit_game_room::game_manager();
    }
    // An unset answer lets presses through, so a plain click test needs no setup.
    bool card_press_ok() const override { return on_card_press_ok ? on_card_press_ok() : true; }
    void card_drag_drop(card_kind& c) override { if (on_card_drag_drop) on_card_drag_drop(c); }
    void card_interact_check(card_kind& c, card_kind& t) override {
        if (on_card_interact_check) on_card_interact_check(c, t);
    }
    bool tuto_func_next(bool isPress) override { return on_tuto_func_next && on_tuto_func_next(isPress); }
    void card_desc_create(card_kind& c) override { if (on_card_desc_create) on_card_desc_create(c); }
    std::vector<plat::handle_base> card_list_get(int t) const override {
        return on_card_list_get ? on_card_list_get(t) : std::vector<plat::handle_base>{};
    }
    // Unset, it creates no view and returns null; a test that needs views has to supply the
    // function.
    ui_card_view_kind* card_view_create(double x, double y, double depth, const plat::handle_base& c) override {
        return on_card_view_create ? on_card_view_create(x, y, depth, c) : nullptr;
    }
};

struct test_run_screens : kit_run_screens {
    std::function<void(event_tile_kind&)> on_event_choice_execute;
    std::function<void(const nlohmann::json&)> on_rank_ui_list_create;
    std::function<bool()> on_request_pending;

    void event_choice_execute(event_tile_kind& t) override { if (on_event_choice_execute) on_event_choice_execute(t); }
    void rank_ui_list_create(const nlohmann::json& r) override { if (on_rank_ui_list_create) on_rank_ui_list_create(r); }
    bool request_pending() const override { return on_request_pending && on_request_pending(); }
};

struct kit_fixture : ::testing::Test {
    void SetUp() override {
        // A fatal failure here ends SetUp and skips the test body, though TearDown still runs.
        ASSERT_TRUE(plat::harness::start());
        assets::assets_register_all();
        font = game_font_add();
        plat::font_set_default(font);
        user_data_st_set(nlohmann::json::object());
        // Links are cleared before the two objects below are hooked in; the other way round the
        // reset would drop them.
        kit_links_reset();
        kit_game_room_set(&room);
        kit_run_screens_set(&screens);
        audio_record();
        plat::room_add({KIT_ROOM, 0x303030, {}});
        plat::room_add({KIT_ROOM_2, 0x000000, {}});
        plat::start_room(KIT_ROOM);
        cm = plat::create<obj_click_manager>(0, 0, -200);
        sm = plat::create<obj_sound_manager>(0, 0, -200);
        plat::harness::mouse_move(0, 0);
        plat::harness::run_frames(1);
    }
    // The links go first because they point at room and screens, members that die with the fixture
    // soon after this.
    void TearDown() override {
        kit_links_reset();
        sound_backend_set({});
        plat::harness::stop();
    }

    // Runs a frame so the press is processed before the call returns; press and release therefore
    // fall in different frames.
    void press(double x, double y) {
        plat::harness::mouse_press(x, y);
        plat::harness::run_frames(1);
    }
    void release(double x, double y) {
        plat::harness::mouse_release(x, y);
        plat::harness::run_frames(1);
    }
    // Runs no frame, unlike press and release: call frames() before checking anything that depends
    // on the pointer.
    void move(double x, double y) { plat::harness::mouse_move(x, y); }
    void frames(int n) { plat::harness::run_frames(n); }

    test_card* card(double x, double y, int type = 18, double depth = -100) {
        auto* c = plat::create<test_card>(x, y, depth);
        c->card_type = type;
        return c;
    }

    obj_click_manager* cm = nullptr;
    obj_sound_manager* sm = nullptr;
    plat::font_id font = plat::NO_FONT;
    test_game_room room;
    test_run_screens screens;
};

}  // namespace kit_test
