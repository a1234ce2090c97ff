// Finding instances by kind and ending an instance's helpers, with many instances about: 600
// plain instances, 150 targets each with a mover, a variable changer and a shaker. Each
// iteration ends and restarts every target's move, tween and shake, as card events do, and
// lists one kind.
#include "bench_support.h"

#include <vector>

#include "core/effects.h"
#include "core/tween.h"
#include "platform/engine.h"
#include "platform/harness.h"

namespace {

struct obj_bench_target : plat::instance {};
struct obj_bench_other : plat::instance {};

void bm_helpers_restart(benchmark::State& state) {
    if (!plat::harness::start()) {
        state.SkipWithError("no headless engine");
        return;
    }
    plat::room_add({"rm_kinds", 0, {}});
    plat::start_room("rm_kinds");
    for (int i = 0; i < 600; ++i) plat::create<obj_bench_other>(i, 0, 0);
    std::vector<obj_bench_target*> targets;
    for (int i = 0; i < 150; ++i) targets.push_back(plat::create<obj_bench_target>(i * 10, 100, 0));
    size_t listed = 0;
    for (auto _ : state) {
        for (obj_bench_target* t : targets) {
            inst_move(t, t->x, 0, t->x, 100, 30);
            inst_var_changer_end(t);
            inst_var_set_changer(t, "image_alpha", 0.5, 20);
            inst_shake(t, 4, 10);
        }
        listed += plat::all<obj_bench_target>().size();
    }
    benchmark::DoNotOptimize(listed);
    state.counters["instances"] = plat::count<plat::instance>();
    plat::harness::stop();
}
BENCHMARK(bm_helpers_restart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::main(argc, argv); }
