// Room changes of the menus and the game room, fade included: the wall time of every frame
// from the press that leaves one room until the next room's input is on, the frame that
// builds the new room among them. And the dictionary opened with every card found.
//
// The program is booted as it starts (boot room, services, texts, user data) into a private
// data dir, in the software renderer of the headless harness.
#include "bench_support.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "assets/assets.h"
#include "battle/battle.h"
#include "catalogues/catalogues.h"
#include "core/fade.h"
#include "core/global_manager.h"
#include "core/global_vars.h"
#include "core/user_data.h"
#include "platform/engine.h"
#include "platform/harness.h"
#include "run/menus.h"
#include "run/run.h"
#include "battle/game_manager.h"

namespace {

void boot() {
    static bool once = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "sevenline-bench-XXXXXX").string();
        if (char* dir = mkdtemp(tmpl.data())) setenv("XDG_DATA_HOME", dir, 1);
        return true;
    }();
    (void)once;
    plat::harness::start();
    game_register();
    plat::start_room(BOOT_ROOM);
    plat::harness::run_frames(1);
    user_var_set("isTuto", false);
}

// Wall time of each frame from the room change until `frames` frames later.
std::vector<double> change_frames(const char* room, int frames) {
    std::vector<double> us;
    rm_go(room);
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        plat::frame();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    return us;
}

void BM_room_change(benchmark::State& state, const char* from, const char* to) {
    boot();
    std::vector<double> all;
    double first_max = 0;
    // Once before measuring: pictures are painted the first time they are drawn.
    plat::room_goto(from);
    plat::harness::run_frames(60);
    change_frames(to, 80);
    bench::clean_room room(state, std::string("BM_room_change/") + to);
    for (auto _ : state) {
        state.PauseTiming();
        plat::room_goto(from);
        plat::harness::run_frames(60);
        if (!room.check()) break;
        state.ResumeTiming();
        const auto us = change_frames(to, 20 + 60);
        first_max = std::max(first_max, *std::max_element(us.begin() + 19, us.begin() + 22));
        state.counters["fade_p50_us"] = bench::percentile(std::vector<double>(us.begin(), us.begin() + 19), 0.5);
        state.counters["room_p50_us"] = bench::percentile(std::vector<double>(us.begin() + 25, us.end()), 0.5);
        all.insert(all.end(), us.begin(), us.end());
    }
    bench::frame_counters(state, all);
    state.counters["room_first_frames_max_us"] = first_max;
    plat::harness::stop();
}

BENCHMARK_CAPTURE(BM_room_change, title, RM_DICT, RM_TITLE)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_room_change, chara_select, RM_TITLE, RM_CHARA_SELECT)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_room_change, chara_setting, RM_CHARA_SELECT, RM_CHARA_SETTING)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_room_change, game, RM_CHARA_SETTING, RM_GAME)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_room_change, dict, RM_TITLE, RM_DICT)->Unit(benchmark::kMillisecond)->Iterations(5);

// The dictionary room built with every unit card found (its first frame).
void BM_dict_open_all_found(benchmark::State& state) {
    boot();
    nlohmann::json all = nlohmann::json::array();
    for (int i : tier_arr_sum_get(0, 3)) all.push_back(i);
    user_var_set("chara_find_arr", all);
    std::vector<double> us;
    plat::room_goto(RM_DICT);
    plat::harness::run_frames(3);
    for (auto _ : state) {
        state.PauseTiming();
        plat::room_goto(RM_TITLE);
        plat::harness::run_frames(3);
        plat::room_goto(RM_DICT);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        plat::frame();   // the room change happens at the end of this frame
        plat::frame();   // and the new room draws
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["open_max_us"] = *std::max_element(us.begin(), us.end());
    state.counters["open_p50_us"] = bench::percentile(us, 0.5);
    plat::harness::stop();
}
BENCHMARK(BM_dict_open_all_found)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
