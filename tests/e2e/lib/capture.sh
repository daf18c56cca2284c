# Sourced after game.sh by the scripts that capture the game's sound with SDL's disk
# audio driver: $capture is the capture, and the scene log gives its length whenever the
# screen changed, so that what the screen showed is timed on the capture's own clock.
# (The capture runs slower than the clock, the more so the busier the machine: the disk
# driver waits a whole buffer's time after mixing each buffer.)
capture=$tmp/capture.raw
scene_clock=$capture

# A time plus an offset in seconds, not below 0.
w() { awk -v t="$1" -v d="$2" 'BEGIN { v = t + d; if (v < 0) v = 0; printf "%.2f", v }'; }
# Seconds of 32-bit float stereo at 44.1 kHz in the last field's number of bytes.
seconds() { awk '{ printf "%.2f\n", $NF / (8 * 44100) }'; }
# Waits for a scene (not in a subshell, so that the scene log's mark moves on) and
# sets the variable to its time in the capture.
seen_at() {
  wait_scene "$2" "$3" >"$tmp/seen"
  printf -v "$1" '%s' "$(seconds <"$tmp/seen")"
}
# Whether the capture is that many seconds long.
capture_reached() {
  stat -c %s "$capture" | seconds | awk -v t="$1" '{ n = $1 } END { exit !(n >= t) }'
}
# Waits until the capture is that many seconds long.
wait_capture() {
  for _ in $(seq 300); do
    capture_reached "$1" && return 0
    sleep 0.05
  done
  fail "the capture did not reach $1 s"
}
