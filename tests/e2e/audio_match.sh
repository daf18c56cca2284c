#!/usr/bin/env bash
# korimo-cpu with SDL's disk audio driver: the title tune from the first frame, the
# select tune once the shutter has covered the title, the fight tune of player 2's
# character (pink, against player 1's yellow), the hit and knockout effects while the
# fight runs and none before, and the result's win effect with the music stopped.
# The scene log gives the times of the screen; the capture runs at the same pace.
source "$(dirname "$0")/lib/game.sh"
capture=$tmp/capture.raw
start_x
start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" "$korimo_cpu"

t_title=$(wait_scene title 20 | cut -d' ' -f1) || exit 1
sleep 3
press r
t_select=$(wait_scene select 15 | cut -d' ' -f1) || exit 1
sleep 3
press d                   # player 1 takes yellow
press r
press r                   # and leaves the computer on pink
t_fight=$(wait_scene fight 20 | cut -d' ' -f1) || exit 1
t_result=$(wait_scene result-pink 150 | cut -d' ' -f1) || exit 1
sleep 6
escape_ends_with_zero result
echo "screen: title $t_title, select $t_select, fight $t_fight, result $t_result"

# The capture starts when the game opens its audio output, a little after the scene
# log, and the screen probe sees a scene a little after it shows, more so on a busy
# machine: times from the screen are checked with a margin of a second or two, the
# win effect after the last knockout found and the silence after the win effect.
w() { awk -v t="$1" -v d="$2" 'BEGIN { v = t + d; if (v < 0) v = 0; printf "%.2f", v }'; }
"$bin/audio_probe" "$data" "$capture" \
  tune title 0 "$(w "$t_title" 1)" \
  noeffect ko 0 "$(w "$t_fight" -1)" \
  noeffect hit_heavy 0 "$(w "$t_fight" -1)" \
  tune select "$(w "$t_select" -2)" "$(w "$t_select" 1)" \
  tune pink "$(w "$t_fight" -2)" "$(w "$t_fight" 1)" \
  notune yellow "$(w "$t_fight" -2)" "$(w "$t_fight" 1)" \
  notune title "$(w "$t_select" -2)" "$(w "$t_select" 1)" \
  effect hit_heavy "$t_fight" "$(w "$t_result" 0)" \
  effect ko "$t_fight" "$(w "$t_result" 0)" \
  effect win ko+0 "$(w "$t_result" 5)" \
  quiet win+1.6 win+3 || fail "the sounds did not come as they should"
echo "every tune and effect came when it should"
