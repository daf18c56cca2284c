#!/usr/bin/env bash
# The real game on a desktop's sound output: a PulseAudio server of the script's own
# (a null sink, no sound card needed) and no audio driver asked for. The game's stream
# reaches the server, and Escape ends the game with 0 and no sanitizer report.
# Set-up does not install a sound server (on a desktop it would replace PipeWire's), so
# without pulseaudio and pactl this test is skipped.
# Arguments: the korimo executable, the data directory, the test binaries' directory.
set -u
source "$(dirname "$0")/lib/x_server.sh"
if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
  echo "no pulseaudio and pactl here: skipped"
  exit 77
fi

# The server lives in a runtime directory of its own, so it meets no other.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=stderr \
  -L "module-null-sink sink_name=zendry_null" -L module-native-protocol-unix \
  2>"$work/pulse.log" &
pulse=$!
trap 'kill "$pulse" 2>/dev/null; cleanup' EXIT
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$work/pulse.log"; fail "the sound server did not start"; }

start_x
start_game "$1" "$2" system
window=$(wait_game_window 15)
[[ -n $window ]] || fail "no window named zendry"
streams=
for _ in $(seq 100); do
  streams=$(pactl list short sink-inputs 2>/dev/null)
  [[ -n $streams ]] && break
  sleep 0.1
done
[[ -n $streams ]] || fail "the game's sound did not reach the server"
sleep 1
game_running || fail "the game ended before Escape"
press_on "$window" Escape
wait_game_end 10 || fail "the game did not end within 10 s of Escape"
[[ $code -eq 0 ]] || fail "exit code $code"
no_sanitizer_report
echo "the game played into the sound server and ended with 0 on Escape"
