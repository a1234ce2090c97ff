#pragma once
// What the frame benchmarks share: percentiles of per-frame figures, the check that every
// iteration starts from a clean room, and a main that finds the shipped files (font, language
// files) in the build directory and fails when a check did.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine.h"
#include "platform/files.h"

namespace bench {

// The calling thread's own CPU time in microseconds. Beside the wall clock: on a loaded
// machine the wall clock also counts the time the thread waited for a core.
inline double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// The value below which a share `p` (0..1) of the figures lie; 0 for none.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// p50 and p99 of per-frame work, as the state's counters.
inline void frame_counters(benchmark::State& state, const std::vector<double>& us,
                           const char* prefix = "") {
    const std::string p(prefix);
    state.counters[p + "p50_us"] = percentile(us, 0.5);
    state.counters[p + "p99_us"] = percentile(us, 0.99);
}

// Set when a benchmark found its room not clean: the program then exits with 1.
inline bool& room_check_failed() {
    static bool failed = false;
    return failed;
}

// The instances alive now, to put the room back to later.
inline std::unordered_set<int> room_ids() {
    std::unordered_set<int> ids;
    for (const plat::instance* i : plat::detail::live_instances()) ids.insert(i->id());
    return ids;
}

// Destroys every instance that was not alive when `kept` was taken (persistent ones stay).
inline void room_sweep(const std::unordered_set<int>& kept) {
    std::vector<plat::instance*> after;
    for (plat::instance* i : plat::detail::live_instances())
        if (!i->persistent && !kept.count(i->id())) after.push_back(i);
    for (plat::instance* i : after)
        if (i->is_alive()) i->destroy();
}

// Every iteration of a benchmark that sets up a scene (a battle, a stage, a screen) must start
// from the same room: what an earlier one left behind (a panel, a fade, effect objects) makes
// each iteration measure more than the one before. `room_ids` and `room_sweep` put a room back
// as it was; `clean_room::check`, at each iteration's start once its setup is done, fails the
// benchmark loudly (stderr, the benchmark's error, the program's exit status) when more
// instances live than at the first iteration's start, naming the kinds that grew.
class clean_room {
public:
    clean_room(benchmark::State& state, std::string name) : state_(state), name_(std::move(name)) {}

    // False once the benchmark has failed: leave its loop.
    bool check() {
        const std::map<std::string, int> now = kinds();
        int total = 0;
        for (const auto& [name, n] : now) total += n;
        ++iteration_;
        if (iteration_ == 1) {
            first_ = now;
            first_total_ = total;
            return true;
        }
        if (total <= first_total_) return true;
        std::string grew;
        for (const auto& [name, n] : now) {
            const auto it = first_.find(name);
            const int before = it == first_.end() ? 0 : it->second;
            if (n > before) grew += " " + name + " +" + std::to_string(n - before);
        }
        const std::string what = "the room was not clean at the start of iteration " + std::to_string(iteration_) +
                                 ": " + std::to_string(total) + " live instances against " +
                                 std::to_string(first_total_) + " at the first (" + grew.substr(1) + ")";
        std::fprintf(stderr, "bench: %s: %s\n", name_.c_str(), what.c_str());
        state_.SkipWithError(what.c_str());
        room_check_failed() = true;
        return false;
    }

private:
    static std::map<std::string, int> kinds() {
        std::map<std::string, int> out;
        for (const plat::instance* i : plat::detail::live_instances()) ++out[std::string(i->object_name())];
        return out;
    }
    benchmark::State& state_;
    std::string name_;
    std::map<std::string, int> first_;
    int first_total_ = 0;
    int iteration_ = 0;
};

inline int main(int argc, char** argv) {
    plat::shipped_dir_override(SEVENLINE_BINARY_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return room_check_failed() ? 1 : 0;
}

}  // namespace bench
