#!/usr/bin/env bash
# Runs the smoke test on a copy of the built programs whose reporter leaves
# data/system.zorq as a FIFO that no one ever writes: zendaric must take it
# as no report, reach its main window and end with exit code 0 at its close
# box, in a real X server.
#   fifo_report_smoke.sh BIN_FOLDER TITLE SCREENSHOT.png WAIT_SECONDS X11_WINDOW_TOOL
set -euo pipefail
bin=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
find "$bin" -maxdepth 1 -type f -exec cp -p {} "$copy" \;
mkdir "$copy/data"
# The stand-in reporter notes that it made the FIFO, so that a start-up that
# never met one cannot pass.
cat > "$copy/zorq5.exe" <<'REPORTER'
#!/bin/sh
cd "$(dirname "$0")" && mkfifo data/system.zorq && : > fifo_made
REPORTER
chmod +x "$copy/zorq5.exe"

"$here/smoke_test.sh" "$copy/zendaric" "$@"
if [ ! -e "$copy/fifo_made" ]; then
  echo "the reporter never made the FIFO" >&2
  exit 1
fi
