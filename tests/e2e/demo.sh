#!/usr/bin/env bash
# korimo left alone on the title starts the demonstration round by itself; player 2's
# A does not end it, player 1's A does, and the title shows again.
source "$(dirname "$0")/lib/game.sh"
start_x
start_game "$korimo"

wait_scene title 20
wait_scene loading 60     # 1001 title updates at 8 ms, longer on a busy machine
wait_scene fight 15
sleep 2
press bracketleft
sleep 1
[[ $(scene_now) == fight* ]] || fail "player 2's A ended the demonstration"
press r
wait_scene title 15
escape_ends_with_zero title
echo "the demonstration started by itself and player 1's A ended it"
