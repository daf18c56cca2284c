#!/usr/bin/env bash
# The real game in its own X server keeps one window, under one id, from its first
# appearance until a real Escape closes it; it then ends with 0 and no sanitizer report.
# Arguments: the korimo executable, the data directory, the test binaries' directory.
set -u
source "$(dirname "$0")/lib/x_server.sh"
exe=$1
start_x
start_game "$exe" "$2"

first=$(wait_game_window 15)
[[ -n $first ]] || fail "no window named zendry"
# Watch the start-up: a window made again would show another id, or none for a moment.
for _ in $(seq 40); do
  ids=$(xdotool search --name '^zendry$' 2>/dev/null | tr '\n' ' ')
  [[ $ids == "$first " ]] || fail "window $first became: '$ids'"
  game_running || fail "the game ended before Escape"
  sleep 0.05
done
xwininfo -id "$first" | grep -q IsViewable || fail "window $first is not shown"

press_on "$first" Escape
wait_game_end 10 || fail "the game did not end within 10 s of Escape"
[[ $code -eq 0 ]] || fail "exit code $code"
no_sanitizer_report
echo "window $first kept its id to the end; Escape ended the game with 0"
