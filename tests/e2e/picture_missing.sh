#!/usr/bin/env bash
# Without "!.png" the picture start fails: the box captioned "error" shows as a window
# (not as a line on standard error), a real Return dismisses it, and the game ends with 0
# and no sanitizer report, though the sound player it started is still running.
# Arguments: the korimo executable, the data directory, the test binaries' directory.
set -u
source "$(dirname "$0")/lib/x_server.sh"
start_x
data_without "$2" '!.png'
start_game "$1" "$data"

box=$(wait_box error 20)
[[ -n $box ]] || fail "no box captioned error"
grep -q "error: 絵" "$work/err" && fail "the box fell back to standard error"
press_on "$box" Return
wait_game_end 15 || fail "the game did not end within 15 s of Return"
[[ $code -eq 0 ]] || fail "exit code $code"
no_sanitizer_report
echo "box $box shown, dismissed by Return; the game ended with 0"
