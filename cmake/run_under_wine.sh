#!/bin/sh
# Runs a Windows test program under Wine: run_under_wine.sh PROGRAM [ARGS...].
# Debian's Wine 8 now and then kills a finished 32-bit program with a
# segmentation fault inside its own ntdll, after the test has printed that it
# passed (measured in README.md). That crash alone is run once more; any
# other failure, a crash before the verdict included, fails as it is.
output=$(mktemp) || exit 1
trap 'rm -f "$output"' EXIT
wine "$@" >"$output" 2>&1
status=$?
cat "$output"
if [ "$status" -gt 128 ] && grep -q '^\[  PASSED  \] 1 test\.' "$output" && ! grep -q '^\[  FAILED  \]' "$output"; then
  echo "run_under_wine.sh: Wine ended the passed test with signal $((status - 128)); running it once more"
  wine "$@"
  status=$?
fi
exit "$status"
