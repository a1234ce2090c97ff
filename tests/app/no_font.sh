#!/usr/bin/env bash
# The game started from a folder without its font must say which file is missing and exit
# with a failure code, instead of running with no text or crashing.
set -u
exe="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$exe" "$dir/sevenline"
export XDG_DATA_HOME="$dir/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
timeout 60 "$dir/sevenline" >"$dir/out" 2>"$dir/err" </dev/null
code=$?
if [ "$code" -eq 0 ] || [ "$code" -eq 124 ]; then
  echo "expected a failure exit, got $code"; cat "$dir/err"; exit 1
fi
if ! grep -q "font/NotoSansCJKkr-Medium.ttf" "$dir/err"; then
  echo "stderr does not name the font file:"; cat "$dir/err"; exit 1
fi
echo "exit $code; stderr: $(head -c 300 "$dir/err")"
