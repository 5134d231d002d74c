#!/usr/bin/env bash
# tools/run-tests' summary after a part fails: it names the failed part with
# its time, besides the parts before it and the whole. The builds and test
# runs are stand-ins on PATH (cmake and ctest that succeed or fail on cue,
# and take a second), so nothing is built.
#
#   run_tests_summary_test.sh <scratch dir>
set -euo pipefail
work=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail() {
  echo "run_tests_summary_test.sh: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/bin"
# Each stand-in fails when its arguments hold the text in FAIL_ON.
for tool in cmake ctest; do
  cat >"$work/bin/$tool" <<'STAND_IN'
#!/bin/sh
sleep 1
case " $* " in *"$FAIL_ON"*) exit 3 ;; esac
exit 0
STAND_IN
  chmod +x "$work/bin/$tool"
done

# summary_after FAIL_ON: the summary lines of a run whose stand-ins fail on FAIL_ON.
summary_after() {
  local status=0
  PATH=$work/bin:$PATH FAIL_ON=$1 "$source_dir/tools/run-tests" >"$work/out" 2>"$work/err" || status=$?
  ((status != 0)) || fail "run-tests succeeded although '$1' failed"
  grep '^tools/run-tests: ' "$work/err" || true
}
# expect_line SUMMARY NAME SUFFIX: SUMMARY has a line for part NAME, of at
# least one second, ending in SUFFIX ("" or ", failed").
expect_line() {
  local line seconds
  line=$(grep -F "tools/run-tests: $(printf '%-28s' "$2") " <<<"$1") || fail "no line for '$2' in:"$'\n'"$1"
  [[ $line =~ \ ([0-9]+)\ s(.*)$ ]] || fail "no time in '$line'"
  seconds=${BASH_REMATCH[1]}
  [[ ${BASH_REMATCH[2]} == "$3" ]] || fail "'$line' does not end in '$3'"
  ((seconds >= 1)) || fail "'$line': the part took a second at least"
}

# The first part fails: it alone is named, as failed.
summary=$(summary_after "--build --preset windows ")
expect_line "$summary" "build windows (64-bit)" ", failed"
expect_line "$summary" "whole" ", failed"
(($(wc -l <<<"$summary") == 2)) || fail "more than the failed part and the whole:"$'\n'"$summary"

# A later part fails: the parts before it with their times, then it.
summary=$(summary_after "--test-dir build-windows32 ")
expect_line "$summary" "build windows (64-bit)" ""
expect_line "$summary" "test windows (64-bit)" ""
expect_line "$summary" "build windows (32-bit)" ""
expect_line "$summary" "test windows (32-bit)" ", failed"
expect_line "$summary" "whole" ", failed"
(($(wc -l <<<"$summary") == 5)) || fail "not the four parts and the whole:"$'\n'"$summary"
# In the order they ran.
[[ $(sed -n 4p <<<"$summary") == *"test windows (32-bit)"* ]] || fail "the failed part is not last before the whole"
echo "run_tests_summary_test.sh: passed"
