#!/usr/bin/env bash
# CI: builds the libFuzzer targets in the fuzzer build (clang, every library
# instrumented) and runs each for a fixed time, starting from a copy of its
# committed seed corpus (tests/fuzz/corpus/NAME seeds NAME_fuzz). A crash, a
# failed check, a leak or a timeout fails CI; the input that caused it is kept
# in build-ci-fuzz/findings/.
#   FUZZ_SECONDS  time per target (default 25)
set -euo pipefail
suite_root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-25}
dir=$suite_root/build-ci-fuzz
findings=$dir/findings
# Longest time one input may take, and the memory the process may hold.
input_timeout_s=10
rss_limit_mb=2048

CC=clang CXX=clang++ cmake -S "$suite_root" -B "$dir" -G Ninja -DSUITE_SANITIZE=fuzzer
cmake --build "$dir" -j "$(nproc)" --target fuzz_targets

# The file layer cuts each line at line_length_limit bytes and stops reading
# a file after file_read_limit bytes; file_bounds prints both as the code has
# them. The targets of the readers spend a third of their time on inputs
# past both.
bounds=$("$dir/tests/fuzz/file_bounds")
bound() {
  local value
  value=$(sed -n "s/^$1=\([1-9][0-9]*\)\$/\1/p" <<<"$bounds")
  if [ -z "$value" ]; then
    echo "ci-fuzz: file_bounds printed no $1:" >&2
    echo "$bounds" >&2
    exit 1
  fi
  echo "$value"
}
line_length_limit=$(bound line_length_limit)
file_read_limit=$(bound file_read_limit)
readers_max_len=$((file_read_limit + 64 * 1024))
bounds_seconds=$(((seconds + 2) / 3))
# Never 0, which libFuzzer takes for no limit.
usual_seconds=$((seconds > bounds_seconds ? seconds - bounds_seconds : 1))

source "$suite_root/scripts/leak-suppressions.sh"

# Writes one line a byte longer than the line bound, then lines of 63
# characters, to one byte past the file bound.
write_past_bounds_seed() {
  awk -v line="$line_length_limit" -v file="$file_read_limit" 'BEGIN {
    x = "x"; while (length(x) <= line) x = x x
    printf "%s\n", substr(x, 1, line + 1)
    size = line + 2
    z = substr(x, 1, 63); gsub(/x/, "z", z)
    for (; size + 64 <= file; size += 64) printf "%s\n", z
    printf "%s", substr(z, 1, file + 1 - size)
  }' > "$1"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$findings"
mkdir -p "$findings"
status=0

# run_target NAME CORPUS SECONDS [OPTION...]: fuzzes NAME_fuzz from CORPUS,
# which it grows; a finding fails CI.
run_target() {
  local name=$1 corpus=$2 run_seconds=$3
  shift 3
  local log=$work/$name.log
  echo "---- ${name}_fuzz for ${run_seconds} s $*"
  # Paths are absolute: a target may change its working folder.
  if "$dir/tests/fuzz/${name}_fuzz" -max_total_time="$run_seconds" -timeout="$input_timeout_s" \
       -rss_limit_mb="$rss_limit_mb" "$@" -artifact_prefix="$findings/${name}-" -print_final_stats=1 \
       "$corpus" > "$log" 2>&1; then
    runs=$(grep -oE '^Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' || echo "?")
    echo "fuzz: ${name}_fuzz: $runs runs in ${run_seconds} s, no finding"
  else
    status=1
    tail -n 60 "$log"
    echo "fuzz: ${name}_fuzz: FINDING, input kept in $findings/"
  fi
}

for seeds in "$suite_root"/tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  corpus=$work/$name
  cp -r "$seeds" "$corpus"
  case $name in
    line_reader|profile_reader|system_report)
      # Inputs of a megabyte run a hundred times slower than the usual few
      # kilobytes, so the readers first spend most of their time on those,
      # then go on from a seed just past the bounds with inputs that reach them.
      run_target "$name" "$corpus" "$usual_seconds"
      write_past_bounds_seed "$corpus/past_bounds"
      run_target "$name" "$corpus" "$bounds_seconds" -max_len="$readers_max_len" ;;
    *)
      run_target "$name" "$corpus" "$seconds" ;;
  esac
done
exit "$status"
