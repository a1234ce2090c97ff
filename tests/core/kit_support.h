#pragma once
// A small room for the interface kit: the engine on dummy drivers, the game's art and sounds,
// the game font, the click and sound managers, a recording audio backend, and stand-in kinds
// for a card, a list card view and a reward tile.

#include <gtest/gtest.h>

#include <map>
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
    std::vector<play> plays;
    std::vector<int> stops;
    std::vector<std::string> name_stops;
    std::map<int, bool> playing;   // play id -> still playing
    int next_id = 100;

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& p : plays) n += p.name == name;
        return n;
    }
    bool name_playing(std::string_view name) const {
        for (const auto& p : plays)
            if (p.name == name && playing.count(p.id) && playing.at(p.id)) return true;
        return false;
    }
};

inline audio_log& audio() {
    static audio_log log;
    return log;
}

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
    b.stop = [](int id) {
        audio().stops.push_back(id);
        audio().playing[id] = false;
    };
    b.stop_by_name = [](std::string_view n) {
        auto& a = audio();
        a.name_stops.emplace_back(n);
        for (const auto& p : a.plays)
            if (p.name == n) a.playing[p.id] = false;
    };
    b.is_playing = [](int id) { return audio().playing.count(id) && audio().playing[id]; };
    b.is_playing_name = [](std::string_view n) { return audio().name_playing(n); };
    sound_backend_set(std::move(b));
}

constexpr const char* KIT_ROOM = "rm_kit";
constexpr const char* KIT_ROOM_2 = "rm_kit_next";

struct kit_fixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(plat::harness::start());
        assets::assets_register_all();
        font = game_font_add();
        plat::font_set_default(font);
        user_data_st_set(nlohmann::json::object());
        kit_hooks = {};
        audio_record();
        plat::room_add({KIT_ROOM, 0x303030, {}});
        plat::room_add({KIT_ROOM_2, 0x000000, {}});
        plat::start_room(KIT_ROOM);
        cm = plat::create<obj_click_manager>(0, 0, -200);
        sm = plat::create<obj_sound_manager>(0, 0, -200);
        plat::harness::mouse_move(0, 0);
        plat::harness::run_frames(1);
    }
    void TearDown() override {
        kit_hooks = {};
        sound_backend_set({});
        plat::harness::stop();
    }

    void press(double x, double y) {
        plat::harness::mouse_press(x, y);
        plat::harness::run_frames(1);
    }
    void release(double x, double y) {
        plat::harness::mouse_release(x, y);
        plat::harness::run_frames(1);
    }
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
};

}  // namespace kit_test
