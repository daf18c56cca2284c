# Shared by the end-to-end scripts that play the game: an X server of the game's own
# 640x480 size, the real program started in the data directory, real key presses, and
# a screen probe that logs every scene the screen shows.
# Sourced with the CTest arguments: korimo, data directory, test binaries, korimo-cpu.
set -u -o pipefail
korimo=$1
data=$2
bin=$3
korimo_cpu=${4:-$(dirname "$korimo")/korimo-cpu}

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
tmp=$(mktemp -d)
xvfb= game= probe= wid=
scene_log=$tmp/scenes
scene_mark=0  # lines of the scene log already looked at
scene_clock=  # a file whose size each scene log line also gives (an audio capture)

stop_game() {
  [[ -n $probe ]] && kill "$probe" 2>/dev/null && wait "$probe" 2>/dev/null
  probe=
  [[ -n $game ]] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  game=
}
cleanup() {
  stop_game
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Also from inside a command substitution, the message reaches the test's output.
fail() {
  {
    echo "FAIL: $*"
    [[ -s $scene_log ]] && { echo "scenes seen:"; cat "$scene_log"; }
  } >&2
  exit 1
}

start_x() {
  xvfb_start 640x480 "$tmp" || fail "Xvfb did not start"
  xvfb=$xvfb_pid
}

# Starts a program (korimo or korimo-cpu) with the environment given before it as
# NAME=VALUE words, waits for its window, focuses it and starts the scene log.
start_game() {
  local envs=()
  while [[ $1 == *=* ]]; do envs+=("$1"); shift; done
  local exe=$1
  : >"$scene_log"
  scene_mark=0
  "$bin/screen_probe" "$data" watch 600 ${scene_clock:+"$scene_clock"} >"$scene_log" \
    2>"$tmp/probe.err" &
  probe=$!
  (cd "$data" && exec env SDL_AUDIODRIVER=dummy "${envs[@]}" "$exe") &
  game=$!
  wid=
  for _ in $(seq 150); do
    wid=$(xdotool search --name '^zendry$' 2>/dev/null | head -n1)
    [[ -n $wid ]] && break
    if ! kill -0 "$game" 2>/dev/null; then
      local code=0
      wait "$game" || code=$?
      fail "the game ended with $code before its window showed"
    fi
    sleep 0.1
  done
  [[ -n $wid ]] || fail "no window named zendry"
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# Waits until the screen shows the scene (a prefix: "result" takes any winner),
# looking only at what was logged since the last wait; prints the log line.
wait_scene() {
  local want=$1 timeout=${2:-10} deadline line
  deadline=$(($(date +%s%N) + ${timeout%.*} * 1000000000))
  while (($(date +%s%N) < deadline)); do
    line=$(tail -n +"$((scene_mark + 1))" "$scene_log" | grep -n -m1 " $want" || true)
    if [[ -n $line ]]; then
      scene_mark=$((scene_mark + ${line%%:*}))
      echo "${line#*:}"
      return 0
    fi
    kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for $want"
    sleep 0.02
  done
  fail "no $want within $timeout s"
}

# The scene showing now (the last one logged).
scene_now() { tail -n1 "$scene_log" | cut -d' ' -f2; }

# A real key press long enough for a frame to see it, also when a busy machine makes
# frames slow.
press() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
  sleep 0.05
}

# Presses Escape and expects the game to end with 0 within a few seconds.
escape_ends_with_zero() {
  local code
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key Escape
    for _ in $(seq 30); do
      if ! kill -0 "$game" 2>/dev/null; then
        wait "$game"
        code=$?
        game=
        [[ $code -eq 0 ]] || fail "exit code $code after Escape in $1"
        echo "Escape in $1: exit code 0"
        stop_game
        return 0
      fi
      sleep 0.1
    done
  done
  fail "the game did not end after Escape in $1"
}

# Player 1 walks forward and throws straights until the match has a result. Keys go
# only to a running round: none is down from the knockout on, so that none can reach
# the result picture and leave it.
fight_until_result() {
  local timeout=$1 deadline walking=
  deadline=$(($(date +%s) + timeout))
  while (($(date +%s) < deadline)); do
    if tail -n +"$((scene_mark + 1))" "$scene_log" | grep -q " result"; then
      [[ -n $walking ]] && xdotool keyup d
      return 0
    fi
    if [[ $(scene_now) == fight ]]; then
      [[ -n $walking ]] || xdotool keydown d
      walking=1
      press t
      sleep 0.1
    else
      [[ -n $walking ]] && xdotool keyup d
      walking=
      sleep 0.02
    fi
  done
  [[ -n $walking ]] && xdotool keyup d
  fail "no result within $timeout s of fighting"
}
