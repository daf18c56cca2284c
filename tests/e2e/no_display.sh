#!/usr/bin/env bash
# With no display and no video driver asked for, no window can be made: the game ends
# with 0 at once, and no sanitizer report, rather than running unseen.
# Arguments: the korimo executable, the data directory, the test binaries' directory.
set -u
unset LSAN_OPTIONS ASAN_OPTIONS UBSAN_OPTIONS
err=$(mktemp)
trap 'rm -f "$err"' EXIT
cd "$2" || exit 1
start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  timeout -s KILL 20 "$1" 2>"$err"
code=$?
took=$((($(date +%s%N) - start) / 1000000))
if [[ $code -ne 0 ]] || grep -qE "Sanitizer|runtime error:" "$err" || ((took > 5000)); then
  echo "FAIL: exit code $code after $took ms"
  cat "$err"
  exit 1
fi
echo "ended with 0 after $took ms"
