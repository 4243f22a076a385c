#!/bin/sh
# The Wine launcher of the tests runs a program once more only when Wine
# killed it after its test printed that it passed: run_under_wine_test.sh LAUNCHER.
# A stand-in for wine on PATH plays each way a run can end.
launcher=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cat >"$dir/wine" <<'FAKE'
#!/bin/sh
# $1: how this run ends; each run is counted in runs.
echo run >>"$(dirname "$0")/runs"
case $1 in
  passed-then-killed) echo '[  PASSED  ] 1 test.'; [ "$(wc -l <"$(dirname "$0")/runs")" -gt 1 ] || kill -SEGV $$ ;;
  killed-before-verdict) kill -SEGV $$ ;;
  failed) echo '[  FAILED  ] 1 test, listed below:'; exit 1 ;;
  passed) echo '[  PASSED  ] 1 test.' ;;
esac
FAKE
chmod +x "$dir/wine"
failures=0
check() {  # ending, expected status, expected runs
  rm -f "$dir/runs"
  PATH=$dir:$PATH "$launcher" "$1" >/dev/null 2>&1
  status=$?
  runs=$(wc -l <"$dir/runs")
  if [ "$status" -ne "$2" ] || [ "$runs" -ne "$3" ]; then
    echo "$1: status $status after $runs runs, expected $2 after $3"
    failures=$((failures + 1))
  fi
}
check passed 0 1
check passed-then-killed 0 2
check killed-before-verdict 139 1
check failed 1 1
[ "$failures" -eq 0 ]
