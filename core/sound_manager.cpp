/*
 * Starts sound effects under a per-frame limit and keeps the music tracks running in turn.
 * Requests pass through the snd_ helpers, which pick the replaced backend or the platform for each
 * operation. Effects share the manager's list of names, filled by remember and emptied in
 * on_end_step. Music moves on through bgm_start, reached from bgm_play or from the end event of
 * the current track, while on_end_step starts a track that was not ready.
 */
#include "core/looks_random.h"
#include "core/sound_manager.h"

#include <algorithm>

#include "core/global_vars.h"
#include "core/user_data.h"
#include "platform/audio.h"
#include "platform/random.h"

namespace {

// Each member is chosen on its own, so replacing only play would send its ids to the platform's
// stop and is_playing. Replace the ones that share ids together.
sound_backend g_backend;

int snd_play(std::string_view name, double gain, double pitch = 1.0) {
    if (g_backend.play) return g_backend.play(name, SOUND_PRIORITY, gain, pitch);
    return plat::audio_play_sound(name, SOUND_PRIORITY, false, gain, pitch);
}
void snd_stop(int id) { g_backend.stop ? g_backend.stop(id) : plat::audio_stop_sound(id); }
void snd_stop_name(std::string_view n) {
    g_backend.stop_by_name ? g_backend.stop_by_name(n) : plat::audio_stop_by_name(n);
}
bool snd_playing(int id) { return g_backend.is_playing ? g_backend.is_playing(id) : plat::audio_is_playing(id); }
bool snd_playing_name(std::string_view n) {
    return g_backend.is_playing_name ? g_backend.is_playing_name(n) : plat::audio_is_playing_name(n);
}

bool sfx_enabled() {
    const auto on = user_var_get("isSfx", true);
    // Only a stored boolean false switches effects off; a value of another type counts as on.
    return !on.is_boolean() || on.get<bool>();
}

double sfx_gain() {
    const auto* vars = vars_get();
    return vars ? vars->sfx_value : 1.0;
}

// Without a manager this answers false, so the once-per-frame limit does not apply.
bool started_this_frame(const obj_sound_manager* sm, std::string_view snd) {
    return sm && std::find(sm->snd_index_dup_arr.begin(), sm->snd_index_dup_arr.end(), snd) !=
                     sm->snd_index_dup_arr.end();
}

void remember(obj_sound_manager* sm, std::string_view snd) {
    if (sm) sm->snd_index_dup_arr.emplace_back(snd);
}

}  // namespace

void sound_backend_set(sound_backend backend) { g_backend = std::move(backend); }

obj_sound_manager* sound_manager() { return plat::first<obj_sound_manager>(); }

void sfx_play(std::string_view snd, bool overlap, bool restart) {
    if (!sfx_enabled()) return;
    auto* sm = sound_manager();
    // This check comes before the stop below; otherwise a second request in the same frame would
    // cut off the sound just started.
    if (started_this_frame(sm, snd)) return;
    if (!restart && snd_playing_name(snd)) return;
    if (!overlap) snd_stop_name(snd);
    snd_play(snd, sfx_gain());
    remember(sm, snd);
}

bool sfx_play_pitch(std::string_view snd, double pitch) {
    if (!sfx_enabled()) return false;
    auto* sm = sound_manager();
    if (started_this_frame(sm, snd)) return false;
    snd_play(snd, sfx_gain(), pitch);
    remember(sm, snd);
    return true;
}

void sfx_play_pitch_rand(std::string_view snd, double low, double high) {
    if (!sfx_enabled()) return;
    auto* sm = sound_manager();
    if (started_this_frame(sm, snd)) return;
    // The draw follows both checks, so a refused call uses up no random value. With the defaults,
    // a draw of 0.05 gives pitch 0.95.
    const double pitch = low + looks_random_real(high - low);
    snd_play(snd, sfx_gain(), pitch);
    remember(sm, snd);
}

void obj_sound_manager::on_create() {
    persistent = true;
    const auto on = user_var_get("isBgm", true);
    isBgm = !on.is_boolean() || on.get<bool>();
}

void obj_sound_manager::on_end_step() {
    snd_index_dup_arr.clear();
    if (bgm_waiting && plat::sound_ready(now_bgm_index)) {
        bgm_waiting = false;
        now_bgm_id = snd_play(now_bgm_index, 1.0);
    }
}

void obj_sound_manager::bgm_start(size_t index) {
    now_bgm_index = bgm_arr[index];
    // A track still being made ahead (the first one, right after start) begins once it is
    // ready instead of holding up the frame.
    bgm_waiting = !plat::sound_ready(now_bgm_index);
    // While waiting, the id is NONE_VALUE, so the end of an earlier track cannot match in
    // on_async.
    now_bgm_id = bgm_waiting ? NONE_VALUE : snd_play(now_bgm_index, 1.0);
}

void obj_sound_manager::bgm_play() {
    if (bgm_waiting) return;
    if (now_bgm_id != NONE_VALUE && snd_playing(now_bgm_id)) return;
    if (bgm_arr.empty()) return;
    looks_shuffle(bgm_arr);
    bgm_start(0);
}

void obj_sound_manager::bgm_next() {
    if (bgm_arr.empty()) return;
    const auto it = std::find(bgm_arr.begin(), bgm_arr.end(), now_bgm_index);
    size_t pos = it == bgm_arr.end() ? 0 : size_t(it - bgm_arr.begin()) + 1;
    // The position is found by name: after index 2 of three tracks pos is 3 and wraps to 0, and an
    // unknown name also starts at 0.
    if (pos >= bgm_arr.size()) pos = 0;
    bgm_start(pos);
}

void obj_sound_manager::bgm_stop() {
    // Without this, on_end_step would still start the waiting track later. now_bgm_id keeps its
    // value, so it is isBgm being false that stops an end event for it from starting the next
    // track.
    bgm_waiting = false;
    if (now_bgm_id != NONE_VALUE) snd_stop(now_bgm_id);
}

void obj_sound_manager::on_async(const plat::async_event& ev) {
    if (ev.kind != plat::async_kind::sound_end || !isBgm) return;
    // Only the end of the track now playing moves on; an older track's end (stopped, then
    // music switched on again) is stale.
    if (now_bgm_id != NONE_VALUE && ev.id == now_bgm_id) bgm_next();
}
