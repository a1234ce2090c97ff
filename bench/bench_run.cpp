// The run flow's two costs that a player could feel: writing save.dat at a stage start (the
// whole-file write included) and building the reward screen with its first frame, in the
// game room on the headless engine with the software renderer; and a whole run played by a
// machine without a screen.
#include "bench_support.h"
#include "bench_room.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "assets/assets.h"
#include "battle/battle.h"
#include "battle/game_manager.h"
#include "catalogues/catalogues.h"
#include "core/click_manager.h"
#include "core/files.h"
#include "core/global_manager.h"
#include "core/lang.h"
#include "core/sound_manager.h"
#include "core/text.h"
#include "core/user_data.h"
#include "platform/core_internal.h"
#include "platform/harness.h"
#include "platform/text.h"
#include "run/event_choice.h"
#include "run/game_save.h"
#include "run/run.h"
#include "run/run_flow.h"
#include "support/run_player.h"

namespace {

bool room_is_open = false;
// The game room's instances once the run is under way, before any reward screen.
std::unordered_set<int> room_as_opened;

obj_game_manager* room_start() {
    if (room_is_open) return game_manager();
    room_is_open = true;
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
    // As in the game: no frame waits for a picture being painted or resampled on a worker.
    plat::detail::set_skip_unready_pictures(true);
    obj_game_manager* gm = game_manager();
    // A run well under way: a deck of 30 cards, resources, statistics.
    gm->run.now_stage = 17;
    gm->run.hp = 300;
    gm->run.max_hp = 400;
    gm->run.shop_reward_up_cnt = 2;
    for (int t = 1; t <= 9; ++t) *gm->run.resource_ref(t) = t;
    for (int i = 0; gm->battle.deck_arr.size() < 30; ++i)
        card_create(CARD_DECK_X, CARD_DECK_Y, CARD_TYPE::DECK_CHARA, tier_arr_get(1 + i % 3)[size_t(i)]);
    room_as_opened = bench::room_ids();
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

// The reward screen gone with whatever it left running (its particle effects outlive it by
// more frames than an iteration runs).
void reward_screen_clear() {
    event_choice_destroy();
    bench::room_sweep(room_as_opened);
    plat::harness::run_frames(2);
}

// A frame of the battle screen with nothing new on it: the floor under the reward screen.
void BM_game_room_frame(benchmark::State& state) {
    room_start();
    for (auto _ : state) plat::harness::run_frames(1);
}
BENCHMARK(BM_game_room_frame)->Unit(benchmark::kMicrosecond);

// p50_us / p99_us: wall time of the build and its first frame; cpu_p50_us / cpu_p99_us: the
// main thread's CPU time of the same.
void BM_event_choice_create_first_frame(benchmark::State& state) {
    obj_game_manager* gm = room_start();
    bench::clean_room room(state, "BM_event_choice_create_first_frame");
    std::vector<double> us, cpu_us;
    for (auto _ : state) {
        state.PauseTiming();
        reward_screen_clear();
        if (!room.check()) break;
        gm->run.reroll_cnt += 1;   // a new offer every time
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = bench::thread_cpu_us();
        event_choice_create();
        plat::harness::run_frames(1);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        cpu_us.push_back(bench::thread_cpu_us() - c0);
    }
    bench::frame_counters(state, us);
    bench::frame_counters(state, cpu_us, "cpu_");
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
    bench::clean_room room(state, "BM_event_choice_create");
    for (auto _ : state) {
        state.PauseTiming();
        reward_screen_clear();
        if (!room.check()) break;
        gm->run.reroll_cnt += 1;
        state.ResumeTiming();
        event_choice_create();
    }
}
BENCHMARK(BM_event_choice_create)->Unit(benchmark::kMicrosecond)->Iterations(60);


// ---- a whole run ------------------------------------------------------------------------------

double rss_peak_mb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024;
}
double rss_now_mb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The whole program on the headless engine, as it starts, on the title; the player's record
// has the fastest battles and no music or sounds (synthesised on first use, they would be
// most of the first run).
void program_start() {
    if (room_is_open) {
        bench::game_room_close();
        room_is_open = false;
    }
    const auto dir = std::filesystem::temp_directory_path() / "sl_bench_headless_run";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    json_save("user.dat", nlohmann::json{{"isTuto", false}, {"nickname", "bench"}, {"battle_speed", 3},
                                         {"isBgm", false}, {"isSfx", false}});
    text_st_clear();
    user_data_st_set(nlohmann::json::object());
    plat::harness::start(800, 450);
    game_register();
    plat::start_room(BOOT_ROOM);
    plat::frame_step_only();
    plat::room_goto(RM_TITLE);
}

// A whole run of 30 stages from the title's game start to the result screen and back to the
// title, every frame stepped without drawing, at the fastest battle speed: character 1 at
// the easiest difficulty, played greedily (every affordable unit, tools on its own line,
// every turn end before the battle, only cheap rewards). Greedy play alone loses around
// stage 10 (stage 15 with 1000 IQ, 27 with 6000), so the run starts with 20000 IQ instead of
// the difficulty's own: every run then clears the last stage. Ten runs in a row, seeds 1 on.
//
// frames: frames per run (title to title); stage: the stage each run ended at (30: cleared);
// rss_first_room_mb: the process's peak memory when the first run's game room opened;
// rss_peak_mb: the peak after every run; rss_now_first_mb / rss_now_last_mb: resident memory
// after the first run and after the last one (what the first run paints and lays out for the
// first time stays cached; later runs add next to nothing).
void BM_headless_run(benchmark::State& state) {
    program_start();
    run_player::recording_flow rec;
    rec.keep_bytes = false;
    rec.install();
    run_player::player me;
    me.greedy = true;
    rec.on_stage_start = [&me](int stage) { me.stage_start(stage); };
    double frames = 0, runs = 0, stage_min = 31, first_room = 0, now_first = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        me.seed = seed;
        me.stage_start(0);
        int64_t n = 0;
        const int64_t f0 = plat::frame_count();
        if (!run_player::title_to_run(1, 1, int64_t(seed++))) {
            state.SkipWithError("the title did not lead into a run");
            break;
        }
        if (obj_game_manager* gm = game_manager()) gm->run.hp = gm->run.max_hp = 20000;
        if (first_room == 0) first_room = rss_peak_mb();
        const run_player::run_end_st end = run_player::play_to_result(me);
        run_player::steps(40);
        run_player::tap(run_player::button_on(FOCUS_TYPE::RESULT, run_player::ui("return_main", "메인으로")));
        run_player::until_room(RM_TITLE);
        n = plat::frame_count() - f0;
        frames += double(n);
        runs += 1;
        stage_min = std::min(stage_min, double(end.isCleared ? end.stage : end.stage - 1));
        if (now_first == 0) now_first = rss_now_mb();
    }
    state.counters["frames"] = frames / std::max(1.0, runs);
    state.counters["stages_cleared_min"] = stage_min;
    state.counters["rss_first_room_mb"] = first_room;
    state.counters["rss_peak_mb"] = rss_peak_mb();
    state.counters["rss_now_first_mb"] = now_first;
    state.counters["rss_now_last_mb"] = rss_now_mb();
    game_room_flow_set(nullptr);
    bench::game_room_close();
}
BENCHMARK(BM_headless_run)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
