#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test
# headless (SDL's dummy video and audio drivers). Screenshots land in build/asan/screens/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSEVENLINE_SANITIZE=ON >/dev/null
cmake --build build/asan -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Leaks fail the tests too; the few inside system libraries are named in tools/lsan.supp.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
cd build/asan
ctest --output-on-failure -j"$(nproc)"

# The mobile build kind differs in the core services (confirming taps, house ads, the
# user-data backup): their tests run once more in that kind.
cd ../..
cmake -S . -B build/mobile -DCMAKE_BUILD_TYPE=Debug -DSEVENLINE_SANITIZE=ON -DSEVENLINE_MOBILE=ON \
  -DSEVENLINE_BENCH=OFF >/dev/null
cmake --build build/mobile -j"$(nproc)" --target test_core
cd build/mobile
tests/test_core --gtest_brief=1

# Every loader and parser that reads bytes from outside, fuzzed for a short while on its seeds.
cd ../..
bash tools/fuzz.sh 20
