#!/usr/bin/env bash
# The real executable, headless, under the test command's leak checks: each way of asking it
# to end (the terminating signals SDL turns into a quit and those the engine does) ends it as a
# quit does: the user data is written first, and it exits 0 with no leak reported.
set -u
exe="$1"
supp="$2"
dir=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
# Job control: without it a shell starts background commands with INT and QUIT ignored, and a
# signal ignored when the game starts stays ignored (as under nohup).
set -m
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# As tools/test.sh sets them, when the test is run on its own.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$supp:print_suppressions=0}
failed=0
for sig in HUP QUIT TERM INT; do
  export XDG_DATA_HOME="$dir/data-$sig"
  data="$XDG_DATA_HOME/Sevenline/sevenline"
  "$exe" >"$dir/out" 2>"$dir/err" </dev/null &
  pid=$!
  # The title writes user.dat as it opens: from then on the game runs its frames.
  until [ -e "$data/user.dat" ] || ! kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
  # What the player changed since that save point lives only in memory: the quit must write it.
  rm -f "$data/user.dat"
  kill -s "$sig" "$pid"
  wait "$pid"
  code=$?
  pid=
  if [ "$code" -ne 0 ]; then
    echo "SIG$sig: exit $code, expected 0"; cat "$dir/err"; failed=1; continue
  fi
  if [ ! -s "$data/user.dat" ]; then
    echo "SIG$sig: the user data was not written before the end"; cat "$dir/err"; failed=1; continue
  fi
  if grep -q "LeakSanitizer" "$dir/err"; then
    echo "SIG$sig: leaks reported"; cat "$dir/err"; failed=1; continue
  fi
  echo "SIG$sig: exit 0, user.dat written"
done
exit $failed
