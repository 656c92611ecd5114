#!/usr/bin/env bash
# CI: builds the libFuzzer targets with clang and runs each for a fixed time,
# starting from a copy of its committed seed corpus (tests/fuzz/corpus/NAME
# seeds NAME_fuzz). A crash, a failed check, a leak or a timeout fails CI;
# the input that caused it is kept in build-ci-fuzz/findings/.
#   FUZZ_SECONDS  time per target (default 25)
set -euo pipefail
suite_root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-25}
dir=$suite_root/build-ci-fuzz
findings=$dir/findings
# Longest time one input may take, and the memory the process may hold.
input_timeout_s=10
rss_limit_mb=2048

CC=clang CXX=clang++ cmake -S "$suite_root" -B "$dir" -G Ninja
cmake --build "$dir" -j "$(nproc)" --target fuzz_targets

# One target reads the report through the GUI's poll.
export QT_QPA_PLATFORM=offscreen
source "$suite_root/scripts/leak-suppressions.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$findings"
mkdir -p "$findings"
status=0
for seeds in "$suite_root"/tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  target=$dir/tests/fuzz/${name}_fuzz
  corpus=$work/$name
  cp -r "$seeds" "$corpus"
  echo "---- ${name}_fuzz for ${seconds} s"
  # Paths are absolute: a target may change its working folder.
  if "$target" -max_total_time="$seconds" -timeout="$input_timeout_s" -rss_limit_mb="$rss_limit_mb" \
       -artifact_prefix="$findings/${name}-" -print_final_stats=1 "$corpus" > "$work/$name.log" 2>&1; then
    runs=$(grep -oE '^Done [0-9]+ runs' "$work/$name.log" | grep -oE '[0-9]+' || echo "?")
    echo "fuzz: ${name}_fuzz: $runs runs in ${seconds} s, no finding"
  else
    status=1
    tail -n 60 "$work/$name.log"
    echo "fuzz: ${name}_fuzz: FINDING, input kept in $findings/"
  fi
done
exit "$status"
