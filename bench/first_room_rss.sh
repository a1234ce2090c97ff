#!/usr/bin/env bash
# Peak memory of the real game's first room against the bare SDL program, both in one
# virtual X server: starts Xvfb, runs bare_window, then the game with a fresh data folder for
# SECONDS (default 10: the title shown, the music and effects made), and prints each one's
# peak resident set in MiB and the difference.
#
#   bench/first_room_rss.sh BUILD_DIR [SECONDS]
#
# Extra environment (SDL_RENDER_DRIVER, SDL_AUDIODRIVER, ...) passes through to both.
set -euo pipefail
build=${1:?usage: first_room_rss.sh BUILD_DIR [SECONDS]}
seconds=${2:-10}
game="$build/sevenline"
bare="$build/bench/bare_window"
[ -x "$game" ] && [ -x "$bare" ] || { echo "first_room_rss: no $game or $bare" >&2; exit 2; }

work=$(mktemp -d)
display=""
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number: Xvfb gives up on one that is taken, and says which it chose.
for n in $(seq 90 190); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
    xvfb_pid=""
done
[ -n "$display" ] || { echo "first_room_rss: no display could be started" >&2; exit 1; }
export DISPLAY="$display"

# The bare program exits after its first frame: its peak as the kernel counted it.
/usr/bin/time -f "%M" -o "$work/bare.kb" "$bare" >/dev/null
bare_kb=$(tail -n1 "$work/bare.kb")

# The game runs until killed: its peak read from /proc just before.
mkdir -p "$work/data"
XDG_DATA_HOME="$work/data" "$game" >"$work/game.log" 2>&1 &
game_pid=$!
sleep "$seconds"
game_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status" 2>/dev/null || echo 0)
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
[ "$game_kb" -gt 0 ] || { echo "first_room_rss: the game ended early:" >&2; cat "$work/game.log" >&2; exit 1; }

awk -v b="$bare_kb" -v g="$game_kb" 'BEGIN {
    printf "bare_window peak %.1f MiB, game first room peak %.1f MiB, difference %.1f MiB\n", b / 1024, g / 1024, (g - b) / 1024
}'
