#!/usr/bin/env bash
# 2,000 real pointer moves over the game, then Escape: the moves wait as one message, so
# the game ends within a second of the Escape, with 0 and no sanitizer report.
# Arguments: the korimo executable, the data directory, the test binaries' directory.
set -u
source "$(dirname "$0")/lib/x_server.sh"
# The leak check a sanitizer build makes at exit would be timed with the game: it is left
# out here (the other scripts run it).
export ASAN_OPTIONS=detect_leaks=0
start_x
start_game "$1" "$2"

window=$(wait_game_window 15)
[[ -n $window ]] || fail "no window named zendry"
sleep 1
timeout 5 xdotool windowfocus --sync "$window" || fail "the window took no focus"
moves=()
for i in $(seq 2000); do moves+=(mousemove $((i * 37 % 1000 + 10)) $((i * 53 % 700 + 10))); done
xdotool "${moves[@]}" || fail "the moves were not sent"
game_running || fail "the game ended before Escape"
start=$(date +%s%N)
xdotool key Escape
wait_game_end 10 || fail "the game did not end within 10 s of Escape"
took=$((($(date +%s%N) - start) / 1000000))
[[ $code -eq 0 ]] || fail "exit code $code"
no_sanitizer_report
((took <= 1000)) || fail "the game took $took ms after Escape"
echo "ended with 0, $took ms after the Escape that followed 2000 moves"
