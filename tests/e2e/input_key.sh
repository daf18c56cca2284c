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

source "$(dirname "$0")/lib/xvfb.sh"
mkfifo "$tmp/hook"
xvfb_start 640x480 "$tmp" || { echo "Xvfb did not start"; exit 1; }
xvfb=$xvfb_pid
number=${DISPLAY#:}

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
