// Audio on SDL_mixer.
//
// Channels are handed out by this file, never by the mixer: a channel counts as ours until
// its end has been collected on the main thread. The mixer reports an end on its own thread
// (or inside Mix_HaltChannel); the callback only records (channel, play id) in a locked
// queue. Because a channel is never reused before that record has been collected, the play
// id the callback reads for a channel is always the one that just ended.
//
// A sound is kept as the 16-bit samples the device plays (mono: every sound is mono, and the
// device is opened mono, so a chunk is the samples themselves); a play at the normal pitch
// reads them in place, with no copy per play. SDL_mixer has no pitch control, so a pitched
// play gets its own chunk, resampled from those samples. Pitches are rounded to a fine step
// and the chunks cached; the cache is bounded, dropping the least recently used chunks that
// no channel is playing.
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <list>
#include <future>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/internal.h"
#include "platform/system.h"

namespace plat {
namespace {

// The mixer library is loaded with the device, on the thread that opens it, instead of with
// the program: it brings some twenty decoder libraries the game never uses, and linking them
// in would hold up the first frame while the loader resolves them.
#define SEVENLINE_MIXER_CALLS(X)                                                                 \
    X(Mix_OpenAudioDevice) X(Mix_CloseAudio) X(Mix_QuickLoad_RAW) X(Mix_FreeChunk)                \
    X(Mix_HaltChannel) X(Mix_Volume) X(Mix_PlayChannelTimed) X(Mix_AllocateChannels)              \
    X(Mix_ReserveChannels) X(Mix_ChannelFinished) X(Mix_HookMusic)

struct mixer_calls {
#define SEVENLINE_MIXER_SLOT(f) decltype(&::f) f = nullptr;
    SEVENLINE_MIXER_CALLS(SEVENLINE_MIXER_SLOT)
#undef SEVENLINE_MIXER_SLOT
};
// Filled once, by the thread opening the device, before anything reads it.
mixer_calls mixer;

bool mixer_load() {
    static void* lib = nullptr;
    if (lib) return true;
    lib = detail::library_open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, "audio: cannot load the mixer library");
    if (!lib) return false;
    bool ok = true;
#define SEVENLINE_MIXER_LOAD(f) \
    ok = ok && (mixer.f = reinterpret_cast<decltype(&::f)>(SDL_LoadFunction(lib, #f))) != nullptr;
    SEVENLINE_MIXER_CALLS(SEVENLINE_MIXER_LOAD)
#undef SEVENLINE_MIXER_LOAD
    if (!ok) {
        log_line(std::string("audio: the mixer library lacks a call: ") + SDL_GetError());
        SDL_UnloadObject(lib);
        lib = nullptr;
        mixer = {};
    }
    return ok;
}

constexpr int CHANNELS = 32;
constexpr double PITCH_STEP = 1.0 / 512;           // about 3 cents: finer than anyone hears
// Pitched copies are of short effects (a hit, a card flick): a few hundred kilobytes each.
constexpr size_t PITCH_CACHE_BYTES = 8u << 20;

struct chunk_free {
    void operator()(Mix_Chunk* c) const { mixer.Mix_FreeChunk(c); }
};

// A playable copy of a sound at one pitch. The mixer reads `pcm` in place.
struct pitched {
    std::vector<int16_t> pcm;                       // mono at the device rate
    std::unique_ptr<Mix_Chunk, chunk_free> chunk;
};

struct sound {
    synth_fn synth;
    // Or a sound played from a source: the maker, the source being made ahead, the source.
    source_fn make_source;
    std::shared_future<std::shared_ptr<sound_source>> source_pending;
    std::shared_ptr<sound_source> source;
    // Synthesis and conversion started ahead of use (the costly part of a long track).
    std::shared_future<std::shared_ptr<std::vector<int16_t>>> pending;
    bool made = false;
    std::vector<int16_t> pcm;                       // the sound at the normal pitch
    std::shared_ptr<pitched> normal;                // plays `pcm` in place, made with the device
    std::map<int, std::shared_ptr<pitched>> by_pitch;   // key: pitch / PITCH_STEP, rounded
};

struct channel_slot {
    int play_id = -1;                               // -1: free
    std::string name;
    int priority = 0;
    uint64_t started = 0;
    std::shared_ptr<pitched> data;                  // keeps the chunk alive while it plays
};

struct audio_state {
    bool open = false;
    // The device being opened on a worker thread (probing for one where there is none takes
    // a good part of a second); answers whether it opened.
    std::future<bool> opening;
    bool subsystem = false;
    std::unordered_map<std::string, sound> sounds;
    std::unordered_set<std::string> unknown_logged;
    std::array<channel_slot, CHANNELS> slots;
    int next_play_id = 1;
    uint64_t start_counter = 0;
    std::list<std::pair<std::string, int>> lru;     // most recent first
    size_t cache_bytes = 0;
    // The last sound prepared in turn: the next one starts when it is done.
    std::shared_future<void> in_turn;
    std::vector<std::future<void>> batches;         // sounds_prepare's workers
};

audio_state& st() {
    static audio_state s;
    return s;
}

bool device_open();

// Shared with the mixer's thread.
std::array<std::atomic<int>, CHANNELS> g_channel_play;

// The sound playing from its source, read on the mixer's thread by the music hook; the main
// thread changes it only while the hook is off (setting the hook waits for the mixer).
struct stream_play {
    std::shared_ptr<sound_source> source;
    int play_id = -1;                               // -1: none
    std::string name;
    bool loop = false;
    std::atomic<int> volume{MIX_MAX_VOLUME};
    std::atomic<bool> ended{false};
    std::vector<float> block;
};
stream_play g_stream;
constexpr size_t STREAM_BLOCK = 4096;

int16_t to_pcm(double v);

// Mixes the source's next samples into the stream as a channel mixes a chunk's: each 16-bit
// sample scaled by the volume, then added and clipped.
void stream_hook(void*, Uint8* bytes, int len) {
    stream_play& p = g_stream;
    if (!p.source || p.ended.load()) return;
    auto* out = reinterpret_cast<int16_t*>(bytes);
    const size_t want = size_t(len) / sizeof(int16_t);
    const int volume = p.volume.load();
    for (size_t done = 0; done < want;) {
        const size_t n = std::min(want - done, STREAM_BLOCK);
        const size_t got = p.source->read(p.block.data(), n);
        for (size_t k = 0; k < got; ++k) {
            const int v = out[done + k] + int(to_pcm(double(p.block[k]))) * volume / MIX_MAX_VOLUME;
            out[done + k] = int16_t(std::clamp(v, -32768, 32767));
        }
        done += got;
        if (got < n) {
            if (p.loop && p.source->length() > 0) {
                p.source->rewind();
                continue;
            }
            p.ended.store(true);
            return;
        }
    }
}
std::mutex g_ended_mutex;
std::vector<std::pair<int, int>> g_ended;          // (channel, play id)

void on_channel_finished(int channel) {
    if (channel < 0 || channel >= CHANNELS) return;
    const int id = g_channel_play[size_t(channel)].load();
    std::lock_guard lock(g_ended_mutex);
    g_ended.emplace_back(channel, id);
}

// Stops the sound playing from its source (when one plays) and raises its end event.
void stream_end() {
    if (g_stream.play_id < 0) return;
    mixer.Mix_HookMusic(nullptr, nullptr);
    async_event ev;
    ev.kind = async_kind::sound_end;
    ev.id = g_stream.play_id;
    ev.name = g_stream.name;
    g_stream.play_id = -1;
    g_stream.name.clear();
    g_stream.source = nullptr;
    g_stream.ended.store(false);
    detail::async_push(std::move(ev));
}

// Frees the channels whose end the mixer reported and raises their events.
void collect_ended() {
    std::vector<std::pair<int, int>> ended;
    {
        std::lock_guard lock(g_ended_mutex);
        ended.swap(g_ended);
    }
    auto& s = st();
    for (auto [ch, id] : ended) {
        channel_slot& slot = s.slots[size_t(ch)];
        if (slot.play_id != id || id < 0) continue;
        async_event ev;
        ev.kind = async_kind::sound_end;
        ev.id = id;
        ev.name = slot.name;
        slot = channel_slot{};
        detail::async_push(std::move(ev));
    }
    if (g_stream.play_id >= 0 && g_stream.ended.load()) stream_end();
}

sound* find_sound(std::string_view name) {
    auto& s = st();
    auto it = s.sounds.find(std::string(name));
    return it == s.sounds.end() ? nullptr : &it->second;
}

int16_t to_pcm(double v) { return int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }

// The synthesiser's float samples as the device plays them.
std::vector<int16_t> to_pcm(const std::vector<float>& src) {
    std::vector<int16_t> pcm(src.size());
    for (size_t i = 0; i < src.size(); ++i) pcm[i] = to_pcm(double(src[i]));
    return pcm;
}

// The sound's source, made now when it was not made ahead.
const std::shared_ptr<sound_source>& source_of(sound& snd) {
    if (snd.source_pending.valid()) {
        snd.source = snd.source_pending.get();
        snd.source_pending = {};
    }
    if (!snd.source && snd.make_source) snd.source = snd.make_source();
    return snd.source;
}

const std::vector<int16_t>& samples_of(sound& snd) {
    if (snd.pending.valid()) {
        snd.pcm = std::move(*snd.pending.get());
        snd.pending = {};
        snd.made = true;
    }
    if (!snd.made) {
        snd.made = true;
        if (snd.synth) snd.pcm = to_pcm(snd.synth());
    }
    return snd.pcm;
}

double clean_pitch(double pitch) {
    if (!(pitch > 0) || !std::isfinite(pitch)) return 1.0;
    return std::clamp(pitch, 1.0 / 16, 16.0);
}

int pitch_key(double pitch) { return int(std::lround(clean_pitch(pitch) / PITCH_STEP)); }

size_t pitched_length(size_t src_len, double pitch) {
    return src_len == 0 ? 0 : std::max<size_t>(1, size_t(std::llround(double(src_len) / pitch)));
}

// The samples of `src` played at `pitch`.
std::vector<int16_t> pitched_pcm(const std::vector<int16_t>& src, double pitch) {
    std::vector<int16_t> pcm;
    const size_t out_len = pitched_length(src.size(), pitch);
    pcm.resize(out_len);
    constexpr double unit = 1.0 / 32767.0;
    for (size_t i = 0; i < out_len; ++i) {
        // Linear interpolation between neighbouring source samples.
        const double pos = double(i) * pitch;
        const size_t k = size_t(pos);
        const double frac = pos - double(k);
        const double a = k < src.size() ? src[k] * unit : 0.0;
        const double b = k + 1 < src.size() ? src[k + 1] * unit : 0.0;
        pcm[i] = to_pcm(a + (b - a) * frac);
    }
    return pcm;
}

Mix_Chunk* chunk_of(const std::vector<int16_t>& pcm) {
    return mixer.Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.data())), Uint32(pcm.size() * sizeof(int16_t)));
}

std::shared_ptr<pitched> make_pitched(std::vector<int16_t> pcm) {
    auto p = std::make_shared<pitched>();
    p->pcm = std::move(pcm);
    p->chunk.reset(chunk_of(p->pcm));
    return p;
}

bool chunk_in_use(const std::shared_ptr<pitched>& p) {
    for (const auto& slot : st().slots)
        if (slot.data == p) return true;
    return false;
}

void trim_cache() {
    auto& s = st();
    for (auto it = s.lru.end(); s.cache_bytes > PITCH_CACHE_BYTES && it != s.lru.begin();) {
        --it;
        sound* snd = find_sound(it->first);
        auto pit = snd ? snd->by_pitch.find(it->second) : decltype(snd->by_pitch.end()){};
        if (!snd || pit == snd->by_pitch.end()) {
            it = s.lru.erase(it);
            continue;
        }
        if (chunk_in_use(pit->second)) continue;
        s.cache_bytes -= pit->second->pcm.size() * sizeof(int16_t);
        snd->by_pitch.erase(pit);
        it = s.lru.erase(it);
    }
}

std::shared_ptr<pitched> chunk_for(const std::string& name, sound& snd, double pitch) {
    auto& s = st();
    const int key = pitch_key(pitch);
    if (key == pitch_key(1.0)) {
        if (!snd.normal) {
            // The sound's own samples, played in place: not a cached copy, never dropped.
            const std::vector<int16_t>& pcm = samples_of(snd);
            snd.normal = std::make_shared<pitched>();
            snd.normal->chunk.reset(chunk_of(pcm));
            if (!snd.normal->chunk) {
                log_line(std::string("audio: cannot make a chunk for ") + name + ": " + Mix_GetError());
                snd.normal = nullptr;
            }
        }
        return snd.normal;
    }
    auto key_pair = std::make_pair(name, key);
    auto it = snd.by_pitch.find(key);
    if (it != snd.by_pitch.end()) {
        s.lru.remove(key_pair);
        s.lru.push_front(key_pair);
        return it->second;
    }
    std::shared_ptr<pitched> p = make_pitched(pitched_pcm(samples_of(snd), double(key) * PITCH_STEP));
    if (!p->chunk) {
        log_line(std::string("audio: cannot make a chunk for ") + name + ": " + Mix_GetError());
        return nullptr;
    }
    snd.by_pitch.emplace(key, p);
    s.lru.push_front(key_pair);
    s.cache_bytes += p->pcm.size() * sizeof(int16_t);
    trim_cache();
    return p;
}

int slot_of(int play_id) {
    if (play_id < 0) return -1;
    const auto& slots = st().slots;
    for (int i = 0; i < CHANNELS; ++i)
        if (slots[size_t(i)].play_id == play_id) return i;
    return -1;
}

int gain_to_volume(double gain) {
    if (!(gain > 0)) return 0;
    return std::clamp(int(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

void sound_add(const std::string& name, synth_fn synth) {
    auto& s = st();
    if (auto it = s.sounds.find(name); it != s.sounds.end()) {
        // Replacing a sound that still plays: stop it first, its chunks go with the old entry.
        audio_stop_by_name(name);
        s.lru.remove_if([&](const auto& e) { return e.first == name; });
        for (auto& [k, p] : it->second.by_pitch) s.cache_bytes -= p->pcm.size() * sizeof(int16_t);
    }
    sound fresh;
    fresh.synth = std::move(synth);
    s.sounds[name] = std::move(fresh);
    s.unknown_logged.erase(name);
}

void sound_add_streamed(const std::string& name, source_fn make) {
    sound_add(name, nullptr);
    st().sounds[name].make_source = std::move(make);
}

bool sound_exists(std::string_view name) { return find_sound(name) != nullptr; }

void sound_prepare(std::string_view name, bool in_turn) {
    auto& s = st();
    sound* snd = find_sound(name);
    if (!snd) return;
    auto before = in_turn ? s.in_turn : decltype(s.in_turn){};
    std::shared_future<void> done;
    if (snd->make_source) {
        if (snd->source || snd->source_pending.valid()) return;
        snd->source_pending = std::async(std::launch::async, [make = snd->make_source, before] {
                                  if (before.valid()) before.wait();
                                  return std::shared_ptr<sound_source>(make());
                              }).share();
        done = std::async(std::launch::deferred, [f = snd->source_pending] { f.wait(); }).share();
    } else {
        if (snd->made || snd->pending.valid() || !snd->synth) return;
        snd->pending = std::async(std::launch::async, [synth = snd->synth, before] {
                           if (before.valid()) before.wait();
                           return std::make_shared<std::vector<int16_t>>(to_pcm(synth()));
                       }).share();
        done = std::async(std::launch::deferred, [f = snd->pending] { f.wait(); }).share();
    }
    if (in_turn) s.in_turn = done;
}

void sounds_prepare(const std::vector<std::string>& names) {
    struct job {
        synth_fn synth;
        std::promise<std::shared_ptr<std::vector<int16_t>>> done;
    };
    auto jobs = std::make_shared<std::vector<job>>();
    for (const std::string& name : names) {
        sound* snd = find_sound(name);
        if (!snd || snd->made || snd->pending.valid() || !snd->synth) continue;
        jobs->push_back({snd->synth, {}});
        snd->pending = jobs->back().done.get_future().share();
    }
    if (jobs->empty()) return;
    // Kept so that shutting down waits for the worker rather than leaving it running.
    st().batches.push_back(std::async(std::launch::async, [jobs] {
        for (job& j : *jobs) j.done.set_value(std::make_shared<std::vector<int16_t>>(to_pcm(j.synth())));
    }));
}

bool sound_ready(std::string_view name) {
    const sound* snd = find_sound(name);
    if (snd && snd->source_pending.valid())
        return snd->source_pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return !snd || !snd->pending.valid() ||
           snd->pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

size_t sound_frames(std::string_view name) {
    sound* snd = find_sound(name);
    if (snd && snd->make_source) {
        const auto& src = source_of(*snd);
        return src ? src->length() : 0;
    }
    return snd ? samples_of(*snd).size() : 0;
}

namespace {

int play_streamed(const std::string& name, sound& snd, bool loop, double gain) {
    auto& s = st();
    collect_ended();
    stream_end();   // one at a time
    const std::shared_ptr<sound_source>& src = source_of(snd);
    if (!src || src->length() == 0) {
        if (s.unknown_logged.insert(name).second) log_line("audio: sound " + name + " has no samples");
        return -1;
    }
    src->rewind();
    g_stream.source = src;
    g_stream.play_id = s.next_play_id++;
    g_stream.name = name;
    g_stream.loop = loop;
    g_stream.volume.store(gain_to_volume(gain));
    g_stream.ended.store(false);
    g_stream.block.resize(STREAM_BLOCK);
    mixer.Mix_HookMusic(stream_hook, nullptr);
    return g_stream.play_id;
}

}  // namespace

int audio_play_sound(std::string_view name, int priority, bool loop, double gain, double pitch) {
    auto& s = st();
    sound* snd = find_sound(name);
    if (!snd) {
        if (s.unknown_logged.insert(std::string(name)).second)
            log_line("audio: unknown sound " + std::string(name));
        return -1;
    }
    if (!device_open()) return -1;
    if (snd->make_source) return play_streamed(std::string(name), *snd, loop, gain);
    if (samples_of(*snd).empty()) {
        // A synthesiser that made nothing: there is nothing to play, and no end to report.
        if (s.unknown_logged.insert(std::string(name)).second)
            log_line("audio: sound " + std::string(name) + " has no samples");
        return -1;
    }
    collect_ended();

    int ch = -1;
    for (int i = 0; i < CHANNELS && ch < 0; ++i)
        if (s.slots[size_t(i)].play_id < 0) ch = i;
    if (ch < 0) {
        // Every channel busy: the lowest priority gives way, the oldest among equals; a
        // sound below all that play does not start.
        int victim = 0;
        for (int i = 1; i < CHANNELS; ++i) {
            const auto& a = s.slots[size_t(i)];
            const auto& b = s.slots[size_t(victim)];
            if (a.priority < b.priority || (a.priority == b.priority && a.started < b.started)) victim = i;
        }
        if (s.slots[size_t(victim)].priority > priority) return -1;
        mixer.Mix_HaltChannel(victim);
        collect_ended();
        if (s.slots[size_t(victim)].play_id >= 0) return -1;   // the mixer did not let go
        ch = victim;
    }

    const std::string key(name);
    auto data = chunk_for(key, *snd, pitch);
    if (!data) return -1;
    const int id = s.next_play_id++;
    g_channel_play[size_t(ch)].store(id);
    mixer.Mix_Volume(ch, gain_to_volume(gain));
    if (mixer.Mix_PlayChannelTimed(ch, data->chunk.get(), loop ? -1 : 0, -1) < 0) {
        log_line("audio: cannot play " + key + ": " + Mix_GetError());
        g_channel_play[size_t(ch)].store(-1);
        return -1;
    }
    s.slots[size_t(ch)] = channel_slot{id, key, priority, ++s.start_counter, std::move(data)};
    return id;
}

void audio_stop_sound(int play_id) {
    if (!device_open()) return;
    collect_ended();
    if (play_id >= 0 && play_id == g_stream.play_id) stream_end();
    if (const int ch = slot_of(play_id); ch >= 0) mixer.Mix_HaltChannel(ch);
    collect_ended();
}

void audio_stop_by_name(std::string_view name) {
    auto& s = st();
    if (!device_open()) return;
    collect_ended();
    for (int i = 0; i < CHANNELS; ++i)
        if (s.slots[size_t(i)].play_id >= 0 && s.slots[size_t(i)].name == name) mixer.Mix_HaltChannel(i);
    if (g_stream.play_id >= 0 && g_stream.name == name) stream_end();
    collect_ended();
}

void audio_stop_all() {
    if (!device_open()) return;
    mixer.Mix_HaltChannel(-1);
    stream_end();
    collect_ended();
}

bool audio_is_playing(int play_id) {
    if (!device_open()) return false;
    collect_ended();
    return slot_of(play_id) >= 0 || (play_id >= 0 && play_id == g_stream.play_id);
}

bool audio_is_playing_name(std::string_view name) {
    auto& s = st();
    if (!device_open()) return false;
    collect_ended();
    for (const auto& slot : s.slots)
        if (slot.play_id >= 0 && slot.name == name) return true;
    return g_stream.play_id >= 0 && g_stream.name == name;
}

void audio_sound_gain(int play_id, double gain) {
    if (!device_open()) return;
    collect_ended();
    if (const int ch = slot_of(play_id); ch >= 0) mixer.Mix_Volume(ch, gain_to_volume(gain));
    if (play_id >= 0 && play_id == g_stream.play_id) g_stream.volume.store(gain_to_volume(gain));
}

bool audio_available() { return device_open(); }

namespace detail {

namespace {

// On whichever thread opens the device: the subsystem and the mixer's device.
bool device_start() {
    auto& s = st();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        s.subsystem = true;
    }
    if (!mixer_load()) {
        if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.subsystem = false;
        return false;
    }
    // The device converts from our fixed format, so chunks can be built without asking.
    // Mono: every sound is mono, and SDL spreads the mix over the speakers sample for sample.
    const bool opened = mixer.Mix_OpenAudioDevice(AUDIO_RATE, AUDIO_S16SYS, 1, 1024, nullptr, 0) == 0;
    // Before SDL lets go of the sound libraries it tried (ALSA's, with their caches).
    loaded_libraries_keep();
    if (!opened) {
        if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.subsystem = false;
        return false;
    }
    return true;
}

// On the main thread, once the device is open: the channels become ours.
void device_ready() {
    auto& s = st();
    for (auto& a : g_channel_play) a.store(-1);
    {
        std::lock_guard lock(g_ended_mutex);
        g_ended.clear();
    }
    mixer.Mix_AllocateChannels(CHANNELS);
    mixer.Mix_ReserveChannels(CHANNELS);   // the mixer never picks channels on its own
    mixer.Mix_ChannelFinished(on_channel_finished);
    s.open = true;
}

// Takes the worker's answer when it has one; `wait` waits for it.
void opening_collect(bool wait) {
    auto& s = st();
    if (!s.opening.valid()) return;
    if (!wait && s.opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (s.opening.get()) device_ready();
    else log_line("sevenline: no audio device: the game plays silent");
}

}  // namespace

bool audio_init(bool in_background) {
    auto& s = st();
    if (s.open || s.opening.valid()) return true;
    if (in_background) {
        s.opening = std::async(std::launch::async, [] {
            const bool ok = device_start();
            // SDL keeps per-thread state (its error text) that it frees only for its own
            // threads: this worker's would otherwise be left behind when it ends.
            SDL_TLSCleanup();
            return ok;
        });
        return true;
    }
    if (!device_start()) return false;
    device_ready();
    return true;
}

size_t audio_pitched_frames(std::string_view name, double pitch) {
    sound* snd = find_sound(name);
    if (!snd) return 0;
    if (snd->make_source) return sound_frames(name);   // played at its own pitch
    if (!device_open()) return pitched_length(samples_of(*snd).size(), double(pitch_key(pitch)) * PITCH_STEP);
    auto p = chunk_for(std::string(name), *snd, pitch);
    return p && p->chunk ? p->chunk->alen / sizeof(int16_t) : 0;
}

size_t audio_copy_bytes() { return st().cache_bytes; }

void audio_poll() {
    opening_collect(false);
    if (st().open) collect_ended();
}

void audio_shutdown() {
    auto& s = st();
    opening_collect(true);
    s.batches.clear();
    if (!s.open) return;
    // Ends at shutdown are not news to anyone: drop them.
    mixer.Mix_ChannelFinished(nullptr);
    mixer.Mix_HaltChannel(-1);
    mixer.Mix_HookMusic(nullptr, nullptr);
    g_stream.play_id = -1;
    g_stream.name.clear();
    g_stream.source = nullptr;
    g_stream.ended.store(false);
    {
        std::lock_guard lock(g_ended_mutex);
        g_ended.clear();
    }
    for (auto& slot : s.slots) slot = channel_slot{};
    for (auto& [name, snd] : s.sounds) {
        snd.by_pitch.clear();
        snd.normal = nullptr;
    }
    s.lru.clear();
    s.cache_bytes = 0;
    mixer.Mix_CloseAudio();
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.subsystem = false;
    s.open = false;
}

}  // namespace detail

namespace {
// A call that needs the device waits for a device still being opened.
bool device_open() {
    detail::opening_collect(true);
    return st().open;
}
}  // namespace

}  // namespace plat
