#!/usr/bin/env bash
# korimo-cpu: player 1 picks for itself and then for the computer, the computer wins
# the match against an idle player 1, the result shows the computer's character, and
# the game comes back to the title. Escape ends it with 0.
source "$(dirname "$0")/lib/game.sh"
start_x
start_game "$korimo_cpu"

wait_scene title 20
press t                   # player 1's B starts
wait_scene select 15
press bracketleft         # player 2's buttons do nothing here
press d                   # player 1 moves to yellow
press r                   # and decides
press a                   # then moves the computer's cursor from pink to green
press d                   # and back to pink
press r                   # and decides it
wait_scene loading 15
wait_scene fight 15
wait_scene result-pink 120
sleep 0.5
press bracketleft         # player 2's A leaves the result also in this build
wait_scene select 15
press apostrophe          # but player 2 is the computer on the select screen:
sleep 0.5                 # its C does nothing there
[[ $(scene_now) == select ]] || fail "player 2's C left the select screen in this build"
press f                   # player 1's C goes back to the title
wait_scene title 15
escape_ends_with_zero title
echo "a whole match against the computer played"
