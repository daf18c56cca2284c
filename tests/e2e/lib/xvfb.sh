# Sourced: xvfb_start WxH DIR starts Xvfb with a screen of that size on a display it
# chooses itself (its fifo and log in DIR), exports DISPLAY and sets xvfb_pid; returns 1,
# the server's log printed, when no display came within 20 s.
# -noreset: between two programs the server has no client and would otherwise reset,
# refusing a program that connects meanwhile (a game then ends with 0, windowless).
xvfb_pid=
xvfb_start() {
  local size=$1 dir=$2 number
  mkfifo "$dir/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb_pid=$!
  if ! read -r -t 20 number <"$dir/display"; then
    cat "$dir/xvfb.log"
    return 1
  fi
  export DISPLAY=:$number
}
