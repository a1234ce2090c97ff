#pragma once
// Sound effects and music.
//
// obj_sound_manager is the persistent owner of music and of the list of sounds started in the
// current frame. Created once by the boot object, last, and kept for the whole program run.
// Every effect goes through `sfx_play`, `sfx_play_pitch` or `sfx_play_pitch_rand`: nothing
// plays while the user setting "isSfx" is off, and one sound starts at most once per frame
// however many events ask for it (the list is emptied at the end of every frame). Music is
// three tracks, shuffled by `bgm_play` and then played one after another, wrapping; the end of
// a track is recognised by its play id, so a stale end never starts a second track.
//
// Without an audio device or with an unknown sound name nothing plays (the platform logs the
// name once); the scripts behave as if the sound had started.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/global.h"
#include "platform/engine.h"

class obj_sound_manager : public plat::instance {
public:
    std::string_view object_name() const override { return "obj_sound_manager"; }
    void on_create() override;
    void on_end_step() override;
    void on_draw() override {}
    void on_async(const plat::async_event& ev) override;

    void bgm_play();
    void bgm_next();
    void bgm_stop();

    std::vector<std::string> snd_index_dup_arr;
    std::vector<std::string> bgm_arr{"snd_bgm_main008", "snd_bgm_main009", "snd_bgm_main010"};
    std::string now_bgm_index;          // "": none
    int now_bgm_id = NONE_VALUE;
    bool isBgm = true;                  // mirrors the user setting "isBgm"
    bool bgm_waiting = false;           // now_bgm_index starts once it has been made

private:
    void bgm_start(size_t index);
};

constexpr int SOUND_PRIORITY = 10;

void sfx_play(std::string_view snd, bool overlap = false, bool restart = true);
bool sfx_play_pitch(std::string_view snd, double pitch);
void sfx_play_pitch_rand(std::string_view snd, double low = 0.9, double high = 1.1);

obj_sound_manager* sound_manager();

// Where the scripts and the music send their sounds: the platform's audio unless replaced.
// Tests put a recorder here so that they do not depend on a mixer running in real time.
struct sound_backend {
    std::function<int(std::string_view name, int priority, double gain, double pitch)> play;
    std::function<void(int play_id)> stop;
    std::function<void(std::string_view name)> stop_by_name;
    std::function<bool(int play_id)> is_playing;
    std::function<bool(std::string_view name)> is_playing_name;
};
void sound_backend_set(sound_backend backend);   // an empty member keeps the platform's
