#!/usr/bin/env bash
# The README's test command is the one CI runs: README.md holds it once, in
# a line of its own in a code block, and .ci/run runs that line and nothing
# else; run with stand-ins for the two tools, it runs both in order and
# stops when the install fails.
#
#   ci_command_test.sh <scratch dir>
set -euo pipefail
work=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../packaging/checks.sh
source "$source_dir/tests/packaging/checks.sh"

# The code lines of README.md that start the test tools, without their indent.
mapfile -t readme < <(sed -n 's/^    \(tools\/install-deps --tests.*\)$/\1/p' "$source_dir/README.md")
expect_eq "the README's test command lines" "${#readme[@]}" 1
command=${readme[0]-}
expect_eq "the README's test command" "$command" "tools/install-deps --tests && tools/run-tests"
# A code block of its own: blank lines around it.
grep -B1 -A1 -xF "    $command" "$source_dir/README.md" | sed -n '1p;3p' | grep -q . &&
  fail "the README's test command shares its code block"

# .ci/run's commands, but for the shell's settings and the change to the
# source tree.
ci=$(grep -v -e '^#' -e '^$' -e '^set -euo pipefail$' -e '^cd "$(dirname "$0")/.."$' \
  "$source_dir/.ci/run")
expect_eq ".ci/run's commands" "$ci" "$command"

# .ci/run with stand-ins that note their arguments; the install's status is
# given by INSTALL_STATUS.
rm -rf "$work"
mkdir -p "$work/tree/.ci" "$work/tree/tools"
cp "$source_dir/.ci/run" "$work/tree/.ci/run"
for tool in install-deps run-tests; do
  printf '#!/bin/sh\necho "%s $*" >>"$NOTES"\nexit "${%s:-0}"\n' "$tool" \
    "$([[ $tool == install-deps ]] && echo INSTALL_STATUS || echo TESTS_STATUS)" \
    >"$work/tree/tools/$tool"
  chmod +x "$work/tree/tools/$tool"
done
status=0
(cd / && NOTES=$work/notes "$work/tree/.ci/run") || status=$?
expect_eq ".ci/run's status" "$status" 0
expect_eq "what .ci/run ran" "$(cat "$work/notes")" "install-deps --tests
run-tests "
rm -f "$work/notes"
status=0
(cd / && NOTES=$work/notes INSTALL_STATUS=3 "$work/tree/.ci/run") || status=$?
expect_eq ".ci/run's status when the install fails" "$status" 3
expect_eq "what .ci/run ran when the install fails" "$(cat "$work/notes")" "install-deps --tests"
rm -f "$work/notes"
status=0
(cd / && NOTES=$work/notes TESTS_STATUS=1 "$work/tree/.ci/run") || status=$?
expect_eq ".ci/run's status when a test fails" "$status" 1

finish_checks "CI's test command"
