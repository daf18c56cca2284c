#!/usr/bin/env bash
# korimo, both players on the keyboard: from the title into the select screen, both
# decide, player 1 fights until the match is won, the result picture shows, and the
# game comes back to the title by way of the select screen. Escape ends it with 0.
source "$(dirname "$0")/lib/game.sh"
start_x
start_game "$korimo"

wait_scene title 20
press r                   # player 1's A starts
wait_scene select 15
press r                   # player 1 decides red
press bracketleft         # player 2's A decides pink
wait_scene loading 15
wait_scene fight 15
fight_until_result 90
wait_scene result-red 15   # player 1 won
sleep 0.5
press bracketright        # player 2's B leaves the result
wait_scene select 15
press f                   # player 1's C goes back to the title
wait_scene title 15
escape_ends_with_zero title
echo "a whole versus match played"
