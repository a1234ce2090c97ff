// Stage starts in the game room until every card picture has been shown once: each stage
// clears the board and deals 20 cards never seen before (seven on each line, six in the hand)
// and runs 90 frames while they fly in. Budgets: no frame over 16.7 ms of main-thread work,
// the first frame of a stage included; the process's peak memory after the whole run at most
// 80 MB over a bare SDL loop.
//
// worst_frame_ms: the slowest frame of any stage; worst_frame_cpu_ms: the most CPU time the
// main thread spent on one frame; first_frame_ms: the slowest first frame of a stage; peak_rss_mb: the process's peak resident memory when done; stages: how many ran.
#include "bench_support.h"
#include "bench_room.h"

#include <sys/resource.h>

#include <algorithm>
#include <vector>

#include "battle/card.h"
#include "battle/game_manager.h"
#include "catalogues/catalogues.h"
#include "platform/core_internal.h"
#include "platform/workers.h"

namespace {

void bm_stage_starts(benchmark::State& state) {
    // As in the game: the picture workers run below the main thread's priority.
    plat::detail::workers_start(true);
    if (!bench::game_room_open()) {
        state.SkipWithError("no headless renderer or game room");
        return;
    }
    // As in the game: no frame waits for a picture being painted ahead.
    plat::detail::set_skip_unready_pictures(true);
    obj_game_manager* gm = game_manager();
    // Each stage start is an iteration of its own: it must find the room as the last one did.
    bench::clean_room room(state, "bm_stage_starts");
    double worst = 0, first = 0, worst_cpu = 0;
    int stages = 0;
    for (auto _ : state) {
        bench::new_cards_dealer cards;
        while (!cards.done()) {
            for (obj_card* c : plat::all<obj_card>()) c->destroy();
            plat::harness::run_frames(1);
            if (!room.check()) break;
            cards.deal(*gm);
            for (int f = 0; f < 90; ++f) {
                const double c0 = bench::thread_cpu_us();
                plat::frame();
                const double ms = plat::last_frame_work_us() / 1000;
                worst = std::max(worst, ms);
                worst_cpu = std::max(worst_cpu, (bench::thread_cpu_us() - c0) / 1000);
                if (f == 0) first = std::max(first, ms);
            }
            ++stages;
            if (cards.done()) break;
        }
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_cpu_ms"] = worst_cpu;
    state.counters["first_frame_ms"] = first;
    state.counters["stages"] = stages;
    state.counters["peak_rss_mb"] = double(ru.ru_maxrss) / 1024;
    bench::game_room_close();
}
BENCHMARK(bm_stage_starts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
