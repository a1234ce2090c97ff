// The run flow's two costs that a player could feel: writing save.dat at a stage start (the
// whole-file write included) and building the reward screen with its first frame, in the
// game room on the headless engine with the software renderer.
#include "bench_support.h"
#include "bench_room.h"

#include <cstdlib>
#include <filesystem>

#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/game_manager.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/lang.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/harness.h"
#include "platform/text.h"
#include "run/event_choice.h"
#include "run/game_save.h"
#include "run/run_flow.h"

namespace {

obj_game_manager* room_start() {
    static bool started = false;
    if (started) return game_manager();
    started = true;
    const auto dir = std::filesystem::temp_directory_path() / "sl_bench_run";
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    bench::game_room_opt opt;
    opt.after_register = [] {
        run_flow_register();
        // The stage itself is not started: only the reward screen is measured.
        struct quiet_flow : run_flow {
            void phase_init(int) override {}
        };
        static quiet_flow flow;
        game_room_flow_set(&flow);
    };
    opt.settle_frames = 70;
    bench::game_room_open(opt);
    obj_game_manager* gm = game_manager();
    // A run well under way: a deck of 30 cards, resources, statistics.
    gm->run.now_stage = 17;
    gm->run.hp = 300;
    gm->run.max_hp = 400;
    gm->run.shop_reward_up_cnt = 2;
    for (int t = 1; t <= 9; ++t) *gm->run.resource_ref(t) = t;
    for (int i = 0; gm->battle.deck_arr.size() < 30; ++i)
        card_create(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::DECK_CHARA, tier_arr_get(1 + i % 3)[size_t(i)]);
    return gm;
}

void BM_game_save_json(benchmark::State& state) {
    room_start();
    for (auto _ : state) benchmark::DoNotOptimize(game_save_write());
}
BENCHMARK(BM_game_save_json)->Unit(benchmark::kMicrosecond);

// The same run's record and text alone: what the save costs before the disk.
void BM_game_data_text(benchmark::State& state) {
    const obj_game_manager* gm = room_start();
    for (auto _ : state) benchmark::DoNotOptimize(game_data_text(game_data_get(*gm)));
}
BENCHMARK(BM_game_data_text)->Unit(benchmark::kMicrosecond);

// A frame of the battle screen with nothing new on it: the floor under the reward screen.
void BM_game_room_frame(benchmark::State& state) {
    room_start();
    for (auto _ : state) plat::harness::run_frames(1);
}
BENCHMARK(BM_game_room_frame)->Unit(benchmark::kMicrosecond);

void BM_event_choice_create_first_frame(benchmark::State& state) {
    obj_game_manager* gm = room_start();
    std::vector<double> us;
    for (auto _ : state) {
        state.PauseTiming();
        event_choice_destroy();
        plat::harness::run_frames(2);
        gm->run.reroll_cnt += 1;   // a new offer every time
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        event_choice_create();
        plat::harness::run_frames(1);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    bench::frame_counters(state, us);
}
BENCHMARK(BM_event_choice_create_first_frame)->Unit(benchmark::kMicrosecond)->Iterations(60);

// A later frame of the open reward screen.
void BM_event_choice_frame(benchmark::State& state) {
    room_start();
    event_choice_destroy();
    plat::harness::run_frames(2);
    event_choice_create();
    plat::harness::run_frames(60);
    for (auto _ : state) plat::harness::run_frames(1);
}
BENCHMARK(BM_event_choice_frame)->Unit(benchmark::kMicrosecond);

// The build alone, without its frame.
void BM_event_choice_create(benchmark::State& state) {
    obj_game_manager* gm = room_start();
    for (auto _ : state) {
        state.PauseTiming();
        event_choice_destroy();
        plat::harness::run_frames(2);
        gm->run.reroll_cnt += 1;
        state.ResumeTiming();
        event_choice_create();
    }
}
BENCHMARK(BM_event_choice_create)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
