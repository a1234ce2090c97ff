// Building the built-in Korean text table at start (budget: 20 ms with every catalogue's
// names), and writing it to lang/lang_kr.json as the start-up does.
#include <benchmark/benchmark.h>

#include "catalogues/catalogues.h"
#include "core/lang.h"
#include "core/text.h"
#include "platform/files.h"

// The catalogues add their card, status and pack names to the table, as at start.
static const bool catalogue_names_added = [] {
    lang_builtin_provider_add(catalogues_text_fill);
    return true;
}();

static void bm_builtin_table_build(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json table = lang_builtin_table();
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(bm_builtin_table_build)->Unit(benchmark::kMillisecond);

static void bm_lang_json_create(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json table = lang_json_create();
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(bm_lang_json_create)->Unit(benchmark::kMillisecond);

static void bm_text_get(benchmark::State& state) {
    text_st_set(lang_builtin_table());
    for (auto _ : state) benchmark::DoNotOptimize(text_get(1, "not_enough_iq", "x"));
    text_st_clear();
}
BENCHMARK(bm_text_get);

BENCHMARK_MAIN();
