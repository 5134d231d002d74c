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

# The lines of UTF-8 text $2 longer than $3 characters (CR LF ends taken as
# line ends), as "line: length", failing check $1 when there is one.
expect_width() {  # what, text, most
  local LC_ALL=C.UTF-8 long="" number=0 line
  while IFS= read -r line; do
    number=$((number + 1))
    line=${line%$'\r'}
    if ((${#line} > $3)); then long+=" $number: ${#line}"; fi
  done <<<"$2"
  [[ -z $long ]] || fail "$1: lines longer than $3 characters (line: length):$long"
}

finish_checks() {  # what was checked
  if ((failures)); then
    echo "0 passed, $failures failed"
    exit 1
  fi
  echo "$1: all checks passed"
}
