#!/usr/bin/env bash
# One sound file missing: its box shows as a window, a real Return dismisses it, the
# game goes on, and Escape ends it with 0 and no sanitizer report.
# Arguments: the korimo executable, the data directory, the test binaries' directory.
set -u
source "$(dirname "$0")/lib/x_server.sh"
start_x
data_without "$2" jab.wav
start_game "$1" "$data"

# The box has no caption of its own: it carries the system's default.
box=$(wait_box Error 20)
[[ -n $box ]] || fail "no box for the missing sound file"
grep -q "ファイルオープンに失敗しました" "$work/err" && fail "the box fell back to standard error"
press_on "$box" Return
window=$(wait_game_window 15)
[[ -n $window ]] || fail "no game window after the box"
sleep 1
game_running || fail "the game did not go on after the box"
[[ -z $(wait_box Error 0) ]] || fail "a second box"
press_on "$window" Escape
wait_game_end 10 || fail "the game did not end within 10 s of Escape"
[[ $code -eq 0 ]] || fail "exit code $code"
no_sanitizer_report
echo "box $box dismissed, the game went on and ended with 0 on Escape"
