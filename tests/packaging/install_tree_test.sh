#!/usr/bin/env bash
# What `cmake --install` puts in place from a build in which the sample board
# was tried (tools/run-sample leaves its reports in the board's folder): the
# program, the manual, the licence and the board's own files, never a report;
# and what the uninstall target takes away again: every file the install
# put there and rolstat's own folders, but nothing of other programs, and
# no file the install did not put there; and the README's example for an
# installed program, run as it stands after an install under /usr and
# under /usr/local.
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
# The build's own install manifest (from an install of the user's) is put
# back at the end: the uninstall target reads it.
manifest=$build/install_manifest.txt
[[ -e $manifest ]] && cp -p "$manifest" "$work/manifest.saved"
# A report left by a run, as tools/run-sample leaves it; gone again afterwards.
report=$board/CONF007.RPT
[[ -e $report ]] && fail "the board already holds $report"
restore() {
  rm -f "$report"
  if [[ -e $work/manifest.saved ]]; then mv "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
}
trap restore EXIT
printf 'a report\r\n' >"$report"

# The root holds other programs' files in the folders rolstat shares.
root=$work/root
for file in usr/bin/other usr/share/man/man1/other.1.gz usr/share/doc/other/README; do
  mkdir -p "$root/${file%/*}"
  : >"$root/$file"
done
tree() { (cd "$root" && find . | sort); }
before=$(tree)

DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install failed (see $work/install.log)"
rm -f "$report"

examples=$root/usr/share/doc/rolstat/examples/sample-board
expect_eq "the installed sample board" "$(cd "$examples" && find . -type f | sort)" \
  "$(cd "$board" && find . -type f -name '*.DAT' | sort)"
for file in usr/bin/rolstat usr/share/man/man1/rolstat.1.gz usr/share/doc/rolstat/LICENSE; do
  [[ -f $root/$file ]] || fail "$file is not installed"
done
expect_eq "the install manifest" "$(sort "$manifest")" \
  "$(cd "$root" && find . -type f ! -name 'other*' ! -name README | sed 's/^\.//' | sort)"

# uninstall: the root as it was before.
uninstall() {
  DESTDIR=$root cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
    fail "the uninstall target failed (see $work/uninstall.log)"
}
uninstall
expect_eq "the root after uninstall" "$(tree)" "$before"

# Installed again with a report written into the installed board's folder:
# uninstall keeps it, and the folders that hold it.
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install failed the second time (see $work/install.log)"
printf 'a report\r\n' >"$examples/CONF007.RPT"
uninstall
expect_eq "the root after uninstall, a report left in the board" "$(tree)" "$(sort <<<"$before
./usr/share/doc/rolstat
./usr/share/doc/rolstat/examples
./usr/share/doc/rolstat/examples/sample-board
./usr/share/doc/rolstat/examples/sample-board/CONF007.RPT")"
# The README's lines "With the program installed", with the installed
# program first on PATH and a home of their own.
example=$(sed -n '/^With the program installed/,/^## /p' "$source_dir/README.md" |
  sed -n 's/^    //p')
[[ $example == *rolstat\ 7* ]] || fail "no example for the installed program in README.md: '$example'"
for prefix in /usr /usr/local; do
  prefix_root=$work/prefix${prefix//\//-}
  DESTDIR=$prefix_root cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install --prefix $prefix failed (see $work/install.log)"
  mkdir -p "$prefix_root/home"
  status=0
  HOME=$prefix_root/home PATH=$prefix_root$prefix/bin:$PATH bash -euo pipefail -c "$example" \
    </dev/null >"$work/example.out" 2>&1 || status=$?
  expect_eq "the README's example under $prefix" "$status" 0
  [[ -s $prefix_root/home/sample-board/CONF007.RPT ]] ||
    fail "the README's example under $prefix wrote no report: $(cat "$work/example.out")"
done
finish_checks "install tree"
