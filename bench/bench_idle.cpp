// What an empty room costs while the game waits for its next frame: the engine's own paced
// loop (plat::run, 60 frames a second) for three seconds, the main thread's processor time
// over the wall time as a share of one core (budget: 5 %).
//
// Needs a named video driver without a display (SDL_VIDEODRIVER=dummy), as the other
// benchmarks; the pacing is the same as in the game.
#include "bench_support.h"

#include <ctime>

#include "platform/engine.h"

namespace {

double thread_cpu_s() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double wall_s() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct obj_idle_timer : plat::instance {
    int left = 180;
    void on_step() override {
        if (--left <= 0) plat::game_end();
    }
};

void bm_idle_room(benchmark::State& state) {
    plat::config cfg;
    cfg.resizable = false;
    if (!plat::init(cfg)) {
        state.SkipWithError("no video driver (set SDL_VIDEODRIVER=dummy)");
        return;
    }
    plat::room_add({"rm_idle", 0x202020, [] { plat::create<obj_idle_timer>(0, 0, 0); }});
    double share = 0;
    for (auto _ : state) {
        plat::start_room("rm_idle");
        const double c0 = thread_cpu_s(), w0 = wall_s();
        plat::run();
        share = (thread_cpu_s() - c0) / (wall_s() - w0);
    }
    state.counters["core_share_pct"] = share * 100;
    plat::shutdown();
}
BENCHMARK(bm_idle_room)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
