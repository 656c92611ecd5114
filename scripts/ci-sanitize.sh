#!/usr/bin/env bash
# CI: the test suite built with a sanitizer, in its own build folder.
#   ci-sanitize.sh address   every test under ASan + UBSan (leaks checked),
#                            but the long counts the plain build already ran
#   ci-sanitize.sh thread    the tests that run threads, under TSan
set -euo pipefail
suite_root=$(cd "$(dirname "$0")/.." && pwd)
source "$suite_root/scripts/packages.sh"
mode=${1:?address or thread}
suppressions=$suite_root/tests/sanitizers
jobs=$(nproc)

# 48 full counts at once (label slow) and gravik's whole run (2^31 sieve)
# take many minutes under a sanitizer; the same code runs there in the
# engine's and the sieve's shorter tests.
address_skipped='^gravik_end_to_end\.'

# The thread tests: the platform's threads and the opener's reaper thread,
# and zendaric's runs and event loop, whose workers run beside the GUI thread.
thread_tests='^(threads|open_url|runs|runs/.*|event_loop|event_loop/.*)\.'
thread_targets=(platform_core_tests spine_tests)

case "$mode" in
address)
  dir=$suite_root/build-ci-asan
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  source "$suite_root/scripts/leak-suppressions.sh"
  # The build lists each test program's tests by running it; the leak check
  # at its end scans the engine's 600 MB of bitmaps and would outlast the
  # 5 s that listing may take. -O1 halves the compile time of -O3 and keeps
  # the sanitizer's reports exact.
  ASAN_OPTIONS=detect_leaks=0 build_suite "$dir" -DSUITE_SANITIZE=address \
    -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG"
  cd "$dir"
  ctest --output-on-failure --no-tests=error -j "$jobs" -LE slow -E "$address_skipped"
  ;;
thread)
  dir=$suite_root/build-ci-tsan
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions/tsan.supp"
  cmake -S "$suite_root" -B "$dir" -G Ninja -DSUITE_SANITIZE=thread
  cmake --build "$dir" -j "$jobs" --target "${thread_targets[@]}"
  cd "$dir"
  ctest --output-on-failure --no-tests=error -j "$jobs" -R "$thread_tests"
  ;;
*)
  echo "usage: $0 address|thread" >&2
  exit 2
  ;;
esac
