#!/usr/bin/env bash
# A second copy of the game started while another one holds the data folder must say so and
# exit with a failure code before it reads or writes anything there.
set -u
exe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$exe" "$dir/sevenline"
export XDG_DATA_HOME="$dir/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
data="$XDG_DATA_HOME/Sevenline/sevenline"
mkdir -p "$data"
# The running copy, played by flock: it holds the lock while the second copy starts.
flock -n "$data/sevenline.lock" timeout 60 "$dir/sevenline" >"$dir/out" 2>"$dir/err" </dev/null
code=$?
if [ "$code" -eq 0 ] || [ "$code" -eq 124 ]; then
  echo "expected a failure exit, got $code"; cat "$dir/err"; exit 1
fi
if ! grep -q "already running" "$dir/err" || grep -q "font" "$dir/err"; then
  echo "stderr does not say that another copy is running:"; cat "$dir/err"; exit 1
fi
if [ -e "$data/user.dat" ] || [ -e "$data/lang" ]; then
  echo "the second copy wrote into the data folder:"; ls -la "$data"; exit 1
fi
echo "exit $code; stderr: $(head -c 300 "$dir/err")"
