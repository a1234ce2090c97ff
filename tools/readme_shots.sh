#!/usr/bin/env bash
# Makes the README's pictures again from the game itself (the title, a stage with a full hand
# and the reward screen, in English, from a fixed seed with the clock held) into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSEVENLINE_SANITIZE=ON >/dev/null
cmake --build build/asan -j"$(nproc)" --target test_run
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
docs=$PWD/docs
(cd build/asan && SEVENLINE_SCREENS_DIR=$docs tests/test_run --gtest_filter='readme_pictures.*' --gtest_brief=1)
ls -l docs/readme_*.png
