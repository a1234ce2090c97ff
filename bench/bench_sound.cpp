// Synthesis time of the sounds: a music track is made the first time it plays, so it has to
// be quick (target: well under 1.5 s a track in a Release build); the effects all together
// should take a blink.
#include <benchmark/benchmark.h>

#include "assets/sound_table.h"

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

void bm_every_effect_and_voice(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& r : assets::sound_recipes())
            if (r.kind != assets::sound_kind::music) benchmark::DoNotOptimize(r.make());
}
BENCHMARK(bm_every_effect_and_voice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
