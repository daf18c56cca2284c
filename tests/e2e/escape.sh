#!/usr/bin/env bash
# Starts the real game in its own X server, finds its window and closes it with a real
# Escape key press; the program must end with 0 within a few seconds.
# Arguments: the korimo executable, the data directory, the test binaries' directory.
set -u
exe=$1
data=$2

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb=$!
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -f "$fdfile"
}
trap cleanup EXIT

for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
[ -s "$fdfile" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$fdfile")"

cd "$data" || exit 1
SDL_AUDIODRIVER=dummy "$exe" &
game=$!

wid=
for _ in $(seq 150); do
  wid=$(xdotool search --name '^zendry$' 2>/dev/null | head -n1)
  [ -n "$wid" ] && break
  kill -0 "$game" 2>/dev/null || { wait "$game"; echo "the game ended before its window showed (exit $?)"; game=; exit 1; }
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window named zendry"; exit 1; }

# Give the game a moment to run frames, then press Escape on its focused window.
sleep 1
if ! kill -0 "$game" 2>/dev/null; then
  wait "$game"
  echo "the game ended by itself before Escape (exit $?)"
  game=
  exit 1
fi
# The focus can take a moment to settle on a loaded machine: press again every two
# seconds until the game has gone.
for attempt in $(seq 5); do
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key Escape
  for _ in $(seq 20); do
    if ! kill -0 "$game" 2>/dev/null; then
      wait "$game"
      code=$?
      game=
      [ "$code" -eq 0 ] || { echo "exit code $code"; exit 1; }
      echo "closed by Escape (press $attempt) with exit code 0"
      exit 0
    fi
    sleep 0.1
  done
done
echo "the game did not end within 10 s of Escape"
exit 1
