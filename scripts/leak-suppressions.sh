# Sourced by scripts/ci-sanitize.sh and scripts/ci-fuzz.sh (with suite_root
# set): LeakSanitizer leaves out what tests/sanitizers/lsan.supp lists, the
# caches of system libraries, which are no leak of ours.
export LSAN_OPTIONS=suppressions=$suite_root/tests/sanitizers/lsan.supp:print_suppressions=0
