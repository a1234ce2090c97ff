// Catalogue lookups: the card factory asks for one record per card it makes, so a whole
// formation or deck must cost no more than a few microseconds. Target: meta_card_get of any
// card, either variant, at most 2 microseconds with the full text table loaded.
#include <benchmark/benchmark.h>

#include <vector>

#include "catalogues/catalogues.h"
#include "core/text.h"

namespace {

struct request {
    int card_type, card_index;
    bool isEnemy;
};

std::vector<request> every_request() {
    std::vector<request> out;
    for (int i : card_index_list_get(card_family::unit))
        for (bool e : {false, true}) out.push_back({e ? CARD_TYPE::ENEMY : CARD_TYPE::DECK_CHARA, i, e});
    for (int i : card_index_list_get(card_family::tool)) out.push_back({CARD_TYPE::TOOL, i, false});
    for (int i : card_index_list_get(card_family::skill)) out.push_back({CARD_TYPE::SKILL, i, false});
    return out;
}

void text_table_load() {
    nlohmann::json table = nlohmann::json::object();
    catalogues_text_fill(table);
    text_st_set(std::move(table));
}

// One lookup per iteration, cycling through every card and variant.
void BM_meta_card_get(benchmark::State& state) {
    text_table_load();
    const auto requests = every_request();
    size_t i = 0;
    for (auto _ : state) {
        const request& r = requests[i];
        benchmark::DoNotOptimize(meta_card_get(r.card_type, r.card_index, false, r.isEnemy));
        if (++i == requests.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_meta_card_get);

// The slowest single row kind: a unit with statuses and an effect on the enemy side.
void BM_meta_card_get_enemy_boss(benchmark::State& state) {
    text_table_load();
    for (auto _ : state) benchmark::DoNotOptimize(meta_card_get(CARD_TYPE::ENEMY, 61, false, true));
}
BENCHMARK(BM_meta_card_get_enemy_boss);

void BM_meta_card_init(benchmark::State& state) {
    text_table_load();
    card_st card;
    for (auto _ : state) {
        meta_card_init(card, CARD_TYPE::CHARA, 47, false, false);
        benchmark::DoNotOptimize(card);
    }
}
BENCHMARK(BM_meta_card_init);

void BM_meta_pack_get_class(benchmark::State& state) {
    text_table_load();
    for (auto _ : state) benchmark::DoNotOptimize(meta_pack_get_ext(PACK_TYPE::CHARA_CLASS, {CLASS_TYPE::SUPPORTER}));
}
BENCHMARK(BM_meta_pack_get_class);

}  // namespace

BENCHMARK_MAIN();
