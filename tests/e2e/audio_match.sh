#!/usr/bin/env bash
# korimo-cpu with SDL's disk audio driver: the title tune from the first frame, the
# select tune once the shutter has covered the title, the fight tune of player 2's
# character (pink, against player 1's yellow), a heavy hit while the fight runs and
# none before, the knockout effect when the match's last knockout shows, and the
# result's win effect after it with the music stopped. The times of the screen are
# taken on the capture's own clock.
source "$(dirname "$0")/lib/game.sh"
source "$(dirname "$0")/lib/capture.sh"
start_x
start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" "$korimo_cpu"

# Each tune is started by its scene's entry, before the screen shows the scene; it
# plays for two seconds before anything else sounds, so that it can be told.
seen_at t_title title 20
wait_capture "$(w "$t_title" 2)"
press r
seen_at t_select select 15
wait_capture "$(w "$t_select" 2)"
press d                   # player 1 takes yellow
press r
press r                   # and leaves the computer on pink
seen_at t_fight fight 20
wait_capture "$(w "$t_fight" 2)"
fight_until_result 90
seen_at t_result result 15
t_ko=$(grep ' fight-ko ' "$scene_log" | tail -n1 | seconds)
[[ -n $t_ko ]] || fail "the screen showed no knockout"
wait_capture "$(w "$t_result" 3.5)"  # the win effect and the silence after it
escape_ends_with_zero result
echo "capture times: title $t_title, select $t_select, fight $t_fight," \
  "last knockout $t_ko, result $t_result"

# A scene shows a little after its entry work started its sounds, later on a busy
# machine: the checks on the screen's times look up to two seconds before them. Where
# the fight tune starts, the fight was entered. A knockout's caption stands a little
# after its effect started; only the last one is looked for, as the effect of an
# earlier one is cut short by the next round's shutter.
"$bin/audio_probe" "$data" "$capture" \
  tune title 0 "$(w "$t_title" 1)" \
  tune select "$(w "$t_select" -2)" "$(w "$t_select" 1)" \
  notune title "$(w "$t_select" -2)" "$(w "$t_select" 1)" \
  tune pink "$(w "$t_fight" -2)" "$(w "$t_fight" 1)" \
  notune yellow "$(w "$t_fight" -2)" "$(w "$t_fight" 1)" \
  noeffect ko 0 pink+0 \
  noeffect hit_heavy 0 pink+0 \
  effect hit_heavy pink+0 "$t_result" \
  effect ko "$(w "$t_ko" -2)" "$(w "$t_ko" 0.5)" \
  effect win ko+0 "$(w "$t_result" 0.5)" \
  quiet win+1.6 win+3 || fail "the sounds did not come as they should"
echo "every tune and effect came when it should"
