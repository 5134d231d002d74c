#!/usr/bin/env bash
# What `cmake --install` puts in place from a build in which the sample board
# was tried (tools/run-sample leaves its reports in the board's folder): the
# program, the manual, the licence and the board's own files, never a report.
#
#   install_tree_test.sh <build dir> <scratch dir>
set -euo pipefail
build=$1 work=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=checks.sh
source "$source_dir/tests/packaging/checks.sh"

board=$build/sample-board
rm -rf "$work"
mkdir -p "$work"
# A report left by a run, as tools/run-sample leaves it; gone again afterwards.
report=$board/CONF007.RPT
[[ -e $report ]] && fail "the board already holds $report"
trap 'rm -f "$report"' EXIT
printf 'a report\r\n' >"$report"

DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install failed (see $work/install.log)"
rm -f "$report"

examples=$work/root/usr/share/doc/rolstat/examples/sample-board
expect_eq "the installed sample board" "$(cd "$examples" && find . -type f | sort)" \
  "$(cd "$board" && find . -type f -name '*.DAT' | sort)"
for file in usr/bin/rolstat usr/share/man/man1/rolstat.1.gz usr/share/doc/rolstat/LICENSE; do
  [[ -f $work/root/$file ]] || fail "$file is not installed"
done
finish_checks "install tree"
