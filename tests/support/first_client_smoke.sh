#!/usr/bin/env bash
# Starts a built windowed program as the first client of a fresh X server,
# several times, with one busy process per processor during each start: every
# start must come up and show its window. An X server whose last client
# leaves resets itself; a start that opens the display and leaves it before
# the toolkit holds its own connection makes the toolkit's connection land in
# that reset, and the toolkit aborts.
# Nothing here connects to a server before the program holds its connection:
# Xvfb's -displayfd tells when it is ready, its audit log when the program
# holds a connection. The server runs at the lowest priority: on a busy
# machine it then notices late that a client left, and a connection made
# meanwhile is cut by the reset that follows.
#   first_client_smoke.sh PROGRAM TITLE STARTS WAIT_SECONDS X11_WINDOW_TOOL
set -euo pipefail
program=$1 title=$2 starts=$3 wait_s=$4 tool=$5

work=$(mktemp -d)
busy_pids=()
xvfb_pid=
program_pid=
cleanup() {
  local pid
  for pid in $program_pid $xvfb_pid "${busy_pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program runs from a copy, so that its data/ meets no other test's.
mkdir "$work/bin" "$work/bin/data"
find "$(dirname "$program")" -maxdepth 1 -type f -exec cp -p {} "$work/bin" \;
copy=$work/bin/$(basename "$program")

start_busy() {
  local _
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    busy_pids+=($!)
  done
}

stop_busy() {
  [ ${#busy_pids[@]} -gt 0 ] || return 0
  kill -KILL "${busy_pids[@]}"
  wait "${busy_pids[@]}" 2>/dev/null || true
  busy_pids=()
}

# Starts Xvfb and waits until it has written its display number, which it
# does once it accepts clients; sets display and xvfb_pid.
start_xvfb() {
  local number=$work/display _
  : > "$number"
  nice -n 19 Xvfb -displayfd 3 -audit 4 -screen 0 1280x1024x24 3> "$number" > /dev/null 2> "$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq $((wait_s * 10))); do
    if grep -q . "$number"; then
      display=$(head -n 1 "$number")
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}

# True while the process holds a connection that the audit log shows: a
# client it connected has not disconnected since.
holds_connection() {
  awk -v me="pid=$1 )" '
    function client(line) { match(line, /client [0-9]+/); return substr(line, RSTART + 7, RLENGTH - 7) }
    / connected from / && index($0, me) { open[client($0)] = 1 }
    / disconnected$/ { delete open[client($0)] }
    END { for (c in open) exit 0; exit 1 }' "$work/xvfb.log"
}

# Waits while the program starts; true once it holds its connection and its
# window shows while it still runs.
comes_up() {
  local _ tool_pid
  for _ in $(seq $((wait_s * 10))); do
    kill -0 "$program_pid" 2>/dev/null || return 1
    if holds_connection "$program_pid"; then
      stop_busy
      DISPLAY=:$display "$tool" wait "$title" "$wait_s" &
      tool_pid=$!
      while kill -0 "$tool_pid" 2>/dev/null; do
        if ! kill -0 "$program_pid" 2>/dev/null; then
          kill "$tool_pid"
          wait "$tool_pid" 2>/dev/null || true
          return 1
        fi
        sleep 0.1
      done
      wait "$tool_pid" && kill -0 "$program_pid" 2>/dev/null
      return
    fi
    sleep 0.1
  done
  echo "the program holds no connection after $wait_s s" >&2
  return 1
}

failed=0
for start in $(seq "$starts"); do
  start_xvfb
  start_busy
  DISPLAY=:$display "$copy" > /dev/null 2> "$work/program.err" &
  program_pid=$!
  if comes_up; then
    echo "start $start: up"
    kill -KILL "$program_pid"
    wait "$program_pid" 2>/dev/null || true
  else
    stop_busy
    status=0
    kill -KILL "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || status=$?
    echo "start $start: not up, exit status $status; its errors:" >&2
    cat "$work/program.err" >&2
    failed=$((failed + 1))
  fi
  program_pid=
  kill "$xvfb_pid"
  wait "$xvfb_pid" || true
  xvfb_pid=
done
echo "$failed of $starts starts failed"
[ "$failed" -eq 0 ]
