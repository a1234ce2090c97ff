// Painting cost of the art: a card picture is painted the first time a card shows, so it
// must stay within a few milliseconds; fixed sprites are painted once each.

#include <benchmark/benchmark.h>

#include "assets/art_catalog.h"

namespace {

using assets::art_desc;
using assets::art_kind;

void paint_kind(benchmark::State& state, art_kind kind, int first, int count, int class_type) {
    int i = 0;
    for (auto _ : state) {
        const art_desc d{kind, first + i % count, class_type ? class_type : 1 + i % 5, i % 4, false};
        benchmark::DoNotOptimize(assets::art_paint(assets::card_art_def(d)));
        ++i;
    }
}

void BM_paint_unit(benchmark::State& s) { paint_kind(s, art_kind::creature, 1, 119, 0); }
void BM_paint_token(benchmark::State& s) { paint_kind(s, art_kind::token, 1001, 32, 5); }
void BM_paint_tool(benchmark::State& s) { paint_kind(s, art_kind::tool, 1, 67, 0); }
void BM_paint_spell(benchmark::State& s) { paint_kind(s, art_kind::spell, 6, 24, 0); }
void BM_paint_skill(benchmark::State& s) { paint_kind(s, art_kind::skill, 32, 30, 0); }
void BM_paint_portrait(benchmark::State& s) { paint_kind(s, art_kind::portrait, 1, 3, 0); }
BENCHMARK(BM_paint_unit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paint_token)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paint_tool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paint_spell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paint_skill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paint_portrait)->Unit(benchmark::kMillisecond);

// Every fixed sprite once, as a session that shows every screen would.
void BM_paint_all_fixed(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& s : assets::art_fixed_sprites())
            for (int f = 0; f < s.def.frames; ++f) benchmark::DoNotOptimize(assets::art_paint(s.def, f));
}
BENCHMARK(BM_paint_all_fixed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
