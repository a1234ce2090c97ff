#pragma once
// What the frame benchmarks share: percentiles of per-frame figures and a main that finds the
// shipped files (font, language files) in the build directory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"

namespace bench {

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

inline int main(int argc, char** argv) {
    plat::shipped_dir_override(SEVENLINE_BINARY_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
