#!/usr/bin/env bash
# What the real game's title screen costs on a machine without a graphics card: starts the
# executable in a virtual X server (Xvfb, placed by tools/setup.sh) with a fresh data folder,
# lets the title settle, then reads the process's CPU time (every thread) over a stretch of
# wall time and prints the share of one core it took, and the renderer line the game logged.
#
#   tools/title_cpu.sh [executable] [settle seconds] [measured seconds]
#
# The audio device is SDL's dummy one unless SDL_AUDIODRIVER names another; the music still
# plays into it, so its synthesis and mixing count. Extra environment (SEVENLINE_RENDERER,
# SDL_RENDER_DRIVER) passes through to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/sevenline}
settle=${2:-6}
span=${3:-10}
[ -x "$exe" ] || { echo "title_cpu: no executable at $exe" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "title_cpu: Xvfb is missing (run tools/setup.sh)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody holds.
display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "title_cpu: no free display number" >&2; exit 2; }
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done

DISPLAY=":$display" XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  "$exe" >"$work/game.log" 2>&1 &
game_pid=$!

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
now_ns() { date +%s%N; }

sleep "$settle"
kill -0 "$game_pid" 2>/dev/null || { echo "title_cpu: the game ended early:" >&2; cat "$work/game.log" >&2; exit 1; }
c0=$(cpu_ticks); w0=$(now_ns)
sleep "$span"
c1=$(cpu_ticks); w1=$(now_ns)
awk -v c="$((c1 - c0))" -v t="$ticks" -v w="$((w1 - w0))" \
  'BEGIN { printf "title_cpu_pct %.1f\n", 100 * (c / t) / (w / 1e9) }'
grep -i "render" "$work/game.log" || true
