#!/usr/bin/env bash
# korimo-cpu with SDL's disk audio driver: red against the computer's pink, player 1
# jabbing and throwing straights for 25 s of the fight (on the capture's clock). The
# mix keeps its headroom at the loud moments, when the fight tune plays under several
# effects at once (blows traded, a knockout, falling items, the car): next to no
# sample of the capture reaches full scale, where the mixer clamps the sum, and the
# whole is not simply quiet either.
source "$(dirname "$0")/lib/game.sh"
source "$(dirname "$0")/lib/capture.sh"
start_x
start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture" "$korimo_cpu"

wait_scene title 20
press r
wait_scene select 15
press r                   # player 1 takes red
press r                   # and leaves the computer on pink
seen_at t_fight fight 20
t_end=$(w "$t_fight" 25)

# Keys go only to a running round, and none once the match has a result.
deadline=$(($(date +%s) + 150))
button=r
until capture_reached "$t_end"; do
  (($(date +%s) < deadline)) || fail "the capture did not reach $t_end s"
  kill -0 "$game" 2>/dev/null || fail "the game ended during the fight"
  if [[ $(scene_now) == fight ]]; then
    press "$button"
    [[ $button == r ]] && button=t || button=r
  else
    sleep 0.05
  fi
done
escape_ends_with_zero "$(scene_now)"
echo "capture times: fight $t_fight to $t_end; scenes:" $(cut -d' ' -f2 "$scene_log")

"$bin/audio_probe" "$data" "$capture" level "$t_fight" "$t_end" ||
  fail "the mix clipped or was too quiet"
