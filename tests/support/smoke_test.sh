#!/usr/bin/env bash
# Starts a built windowed program under its own Xvfb, waits for its window
# title, saves a screenshot, presses the close box and expects exit code 0.
#   smoke_test.sh PROGRAM TITLE SCREENSHOT.png WAIT_SECONDS X11_WINDOW_TOOL
set -euo pipefail
program=$1 title=$2 shot=$3 wait_s=$4 tool=$5

if [ -z "${SMOKE_INSIDE_XVFB:-}" ]; then
  export SMOKE_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

"$program" &
pid=$!
if ! "$tool" wait "$title" "$wait_s"; then
  import -window root "$shot" || true
  kill "$pid" 2>/dev/null || true
  exit 1
fi
sleep 1 # let the window paint before the picture is taken
import -window root "$shot"
"$tool" close "$title"
status=0
wait "$pid" || status=$?
echo "exit code $status"
exit "$status"
