#!/usr/bin/env bash
# Escape ends korimo with 0 in every scene: the title, the select screen, the loading
# picture, a fight and the result picture.
source "$(dirname "$0")/lib/game.sh"
start_x

to_select() {
  wait_scene title 20
  press r
  wait_scene select 15
}
to_loading() {
  to_select
  press r
  press bracketleft
  wait_scene loading 15
}

start_game "$korimo"
wait_scene title 20
escape_ends_with_zero title

start_game "$korimo"
to_select
escape_ends_with_zero select

# The loading picture shows for about half a second: Escape as soon as it does.
start_game "$korimo"
to_loading
escape_ends_with_zero loading

start_game "$korimo"
to_loading
wait_scene fight 15
sleep 1
escape_ends_with_zero fight

start_game "$korimo"
to_loading
wait_scene fight 15
fight_until_result 90
wait_scene result 15
escape_ends_with_zero result
