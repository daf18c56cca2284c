#!/usr/bin/env bash
# A real press of W in a real X server reaches player 1's INPUT_UP.
# Args: korimo path, data dir, tests bin dir.
set -euo pipefail
bin=$3
tmp=$(mktemp -d)
xvfb= hook=
cleanup() {
  [[ -n $hook ]] && kill "$hook" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

mkfifo "$tmp/display" "$tmp/hook"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
read -r -t 10 number <"$tmp/display" || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=:$number

ZENDRY_E2E_DISPLAY=:$number timeout -k 3 12 "$bin/zendry_tests" \
  --gtest_filter=InputE2E.RealKeyPressReachesPlayerOne >"$tmp/hook" 2>&1 &
hook=$!
exec 4<"$tmp/hook"

# Reads the hook's output until a line equal to $1 arrives.
wait_for() {
  local line
  while read -r -t 12 line <&4; do
    echo "hook: $line"
    [[ $line == "$1" ]] && return 0
  done
  echo "no '$1' from the hook"
  return 1
}

wait_for ready
wid=$(timeout 10 xdotool search --sync --name '^zendry-input-check$' | head -n1)
xdotool windowfocus --sync "$wid"
wait_for focused
xdotool keydown w
status=0
while read -r -t 12 line <&4; do echo "hook: $line"; done
wait "$hook" || status=$?
hook=
xdotool keyup w || true
[[ $status -eq 0 ]] || { echo "hook failed ($status)"; exit 1; }
echo "W reached player 1's INPUT_UP"
