#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test
# headless (SDL's dummy video and audio drivers). Screenshots land in build/asan/screens/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSEVENLINE_SANITIZE=ON >/dev/null
cmake --build build/asan -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
cd build/asan
ctest --output-on-failure -j"$(nproc)"
