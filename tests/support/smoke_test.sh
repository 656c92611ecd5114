#!/usr/bin/env bash
# Starts a built windowed program under its own Xvfb, waits for its window
# title, saves a screenshot, presses the close box and expects exit code 0.
#   smoke_test.sh PROGRAM TITLE SCREENSHOT.png WAIT_SECONDS X11_WINDOW_TOOL
set -euo pipefail
program=$1 title=$2 shot=$3 wait_s=$4 tool=$5

# A close can be lost as a click can: the program's event loop drops the
# event that one of its poll pairs takes. A user presses the close box again,
# so does this script, every few seconds, a few times.
close_presses=5
seconds_per_press=3

if [ -z "${SMOKE_INSIDE_XVFB:-}" ]; then
  export SMOKE_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# True once the process has ended within the given seconds.
ended_within() {
  local pid=$1 tenths=$(($2 * 10))
  while [ "$tenths" -gt 0 ]; do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
    tenths=$((tenths - 1))
  done
  ! kill -0 "$pid" 2>/dev/null
}

"$program" &
pid=$!
if ! "$tool" wait "$title" "$wait_s"; then
  import -window root "$shot" || true
  kill "$pid" 2>/dev/null || true
  exit 1
fi
sleep 1 # let the window paint before the picture is taken
import -window root "$shot"
for press in $(seq "$close_presses"); do
  "$tool" close "$title" || true
  if ended_within "$pid" "$seconds_per_press"; then
    status=0
    wait "$pid" || status=$?
    echo "exit code $status after $press close press(es)"
    exit "$status"
  fi
done
echo "still running after $close_presses close presses; its windows:" >&2
xwininfo -root -tree | grep '"' >&2 || true
import -window root "$shot" || true
kill "$pid" 2>/dev/null || true
exit 1
