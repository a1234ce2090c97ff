#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSEVENLINE_TESTS=OFF -DSEVENLINE_BENCH=OFF >/dev/null
cmake --build build/release --target sevenline -j"$(nproc)"
exec build/release/sevenline "$@"
