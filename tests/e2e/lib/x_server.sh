# Sourced by the end-to-end scripts: an X server of the script's own on a free display,
# the game started in a process group of its own, and the bounded waits they share. The
# game runs as a player would start it: no sanitizer options in its environment.
unset LSAN_OPTIONS ASAN_OPTIONS UBSAN_OPTIONS

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
work=$(mktemp -d)
x_pid=
game=
cleanup() {
  # The game and a message box's own process go together.
  [[ -n $game ]] && kill -KILL -- "-$game" 2>/dev/null
  [[ -n $x_pid ]] && kill "$x_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [[ -s $work/err ]]; then echo "--- the game's standard error:"; cat "$work/err"; fi
  exit 1
}

# An X server of 1024x768 on a display of its own; DISPLAY exported.
start_x() {
  xvfb_start 1024x768 "$work" || fail "Xvfb did not start"
  x_pid=$xvfb_pid
}

# Makes $data: a data directory of links to every file of $1 but the ones named after it.
data_without() {
  local from=$1 f
  shift
  data=$work/data
  mkdir "$data"
  for f in "$from"/*; do ln -s "$f" "$data/"; done
  for f in "$@"; do rm "$data/$f" || fail "no $f in $from"; done
}

# Starts the game (the executable $1) in the directory $2 with dummy audio output, or,
# with a third argument "system", on whatever sound output the system offers; its
# standard error goes to $work/err.
start_game() {
  local audio=(SDL_AUDIODRIVER=dummy)
  [[ ${3:-} == system ]] && audio=(-u SDL_AUDIODRIVER)
  (cd "$2" && exec env "${audio[@]}" setsid "$1" >"$work/out" 2>"$work/err") &
  game=$!
}

game_running() { kill -0 "$game" 2>/dev/null; }

# Waits up to $1 seconds for the game to end; its exit code in $code.
wait_game_end() {
  local tries=$(($1 * 50))
  while game_running && ((tries-- > 0)); do sleep 0.02; done
  game_running && return 1
  wait "$game"
  code=$?
  game=
}

# The id of the game's window, once it exists (empty after $1 seconds).
wait_game_window() {
  local tries=$(($1 * 20)) id
  while ((tries-- > 0)); do
    id=$(xdotool search --name '^zendry$' 2>/dev/null | head -n1)
    [[ -n $id ]] && { echo "$id"; return; }
    game_running || return
    sleep 0.05
  done
}

# The id of a shown top-level window whose title is exactly $1 (a message box's title is
# UTF-8, which xdotool cannot match), once one is viewable (empty after $2 seconds).
wait_box() {
  local tries=$(($2 * 20 + 1)) id
  while ((tries-- > 0)); do
    id=$(xwininfo -root -children 2>/dev/null | awk -v t="\"$1\":" '$2 == t {print $1; exit}')
    if [[ -n $id ]] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
      echo "$id"
      return
    fi
    game_running || return
    sleep 0.05
  done
}

# A real key press on the window $1: the focus is set first, and set again on each try
# while a loaded machine lets it settle (a dismissed box or closed window ends the tries).
press_on() {
  local window=$1 key=$2 tries
  for tries in 1 2 3 4 5; do
    xwininfo -id "$window" >/dev/null 2>&1 || return 0
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key "$key"
    sleep 0.5
    xwininfo -id "$window" 2>/dev/null | grep -q IsViewable || return 0
  done
}

# Fails on any sanitizer report in the game's standard error.
no_sanitizer_report() {
  if grep -qE "Sanitizer|runtime error:" "$work/err"; then fail "sanitizer report"; fi
}
