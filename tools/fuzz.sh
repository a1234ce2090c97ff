#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build/fuzz and runs each on its seed corpus for a bounded time, all at once. Fails when
# any target crashes; the input that did it is kept in build/fuzz/crashes/.
#   bash tools/fuzz.sh [seconds per target, default 20] [target names...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DSEVENLINE_SANITIZE=ON -DSEVENLINE_FUZZ=ON -DSEVENLINE_TESTS=OFF -DSEVENLINE_BENCH=OFF >/dev/null
targets=("$@")
if ((${#targets[@]} == 0)); then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
cmake --build build/fuzz -j"${SEVENLINE_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
mkdir -p build/fuzz/crashes build/fuzz/logs
pids=()
for t in "${targets[@]}"; do
  # New inputs go to a scratch corpus in the build dir; the committed seeds stay as they are.
  mkdir -p "build/fuzz/corpus/$t"
  build/fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=3 -artifact_prefix="build/fuzz/crashes/$t-" \
    "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"build/fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $t: $(grep -E '^#[0-9]+' "build/fuzz/logs/$t.log" | tail -1)"
  else
    echo "fuzz: $t CRASHED, see build/fuzz/logs/$t.log and build/fuzz/crashes/" >&2
    tail -40 "build/fuzz/logs/$t.log" >&2
    failed=1
  fi
done
exit $failed
