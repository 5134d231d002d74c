# The checks the package tests share; sourced. Every failed check is named
# and counted, so one run shows all that is wrong; end with finish_checks.
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

expect_eq() {  # what, actual, expected
  [[ $2 == "$3" ]] || fail "$1: got '$2', expected '$3'"
}

# Reports $1 and $2 hold the same lines but for line 5, which says when the
# report was prepared, to the minute.
same_report() {
  cmp -s <(sed 5d "$1") <(sed 5d "$2")
}

finish_checks() {  # what was checked
  if ((failures)); then
    echo "0 passed, $failures failed"
    exit 1
  fi
  echo "$1: all checks passed"
}
