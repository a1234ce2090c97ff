// Synthesis time of the sounds: a music track is made ahead (read through once for its level)
// and then a block at a time as it plays, so both have to be quick (target: well under 1.5 s
// a track in a Release build); the effects all together should take a blink.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "assets/assets.h"
#include "assets/sound_music.h"
#include "assets/sound_table.h"
#include "platform/audio.h"
#include "platform/harness.h"

namespace {

void bm_music_track(benchmark::State& state, const char* name) {
    const auto* r = assets::sound_recipe_find(name);
    if (!r) {
        state.SkipWithError("unknown track");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(r->make());
    state.counters["seconds_of_audio"] = double(r->make().size()) / assets::synth::rate;
}
BENCHMARK_CAPTURE(bm_music_track, main008, "snd_bgm_main008")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_music_track, main009, "snd_bgm_main009")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_music_track, main010, "snd_bgm_main010")->Unit(benchmark::kMillisecond);

// A track made as it plays: the mixer's thread asks for a block of 1024 samples (23 ms of
// sound) at a time; each must take a small share of that. Measured over the whole track,
// started again at its end; making the stream (its one pass over the track) is left out.
void bm_music_block(benchmark::State& state, const char* name) {
    const auto* r = assets::sound_recipe_find(name);
    if (!r || !r->style) {
        state.SkipWithError("unknown track");
        return;
    }
    assets::music_stream stream(r->style());
    std::vector<float> block(1024);
    double worst_us = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (stream.read(block.data(), block.size()) < block.size()) stream.rewind();
        worst_us = std::max(worst_us, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["worst_block_us"] = worst_us;
}
BENCHMARK_CAPTURE(bm_music_block, main009, "snd_bgm_main009")->Unit(benchmark::kMicrosecond)->Iterations(3716);

void bm_every_effect_and_voice(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& r : assets::sound_recipes())
            if (r.kind != assets::sound_kind::music) benchmark::DoNotOptimize(r.make());
}
BENCHMARK(bm_every_effect_and_voice)->Unit(benchmark::kMillisecond);

// Starting a music track that was prepared ahead (as the game prepares its music at start):
// the main thread's time in the play call, which a frame would spend (budget: well under a
// frame). The track is played once and stopped each time, as a music change does; and the
// process's peak memory with the three tracks made and played.
void bm_music_start(benchmark::State& state) {
    if (!plat::harness::start()) {
        state.SkipWithError("no headless engine");
        return;
    }
    assets::sound_register_all();
    const char* tracks[] = {"snd_bgm_main008", "snd_bgm_main009", "snd_bgm_main010"};
    for (const char* t : tracks) plat::sound_prepare(t);
    std::this_thread::sleep_for(std::chrono::seconds(6));   // the workers are done by then
    double worst_ms = 0;
    int k = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int id = plat::audio_play_sound(tracks[k++ % 3], 0, true);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst_ms = std::max(worst_ms, ms);
        plat::audio_stop_sound(id);
    }
    state.counters["worst_start_ms"] = worst_ms;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_rss_mb"] = double(ru.ru_maxrss) / 1024;   // three tracks made and played
    plat::harness::stop();
}
BENCHMARK(bm_music_start)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
