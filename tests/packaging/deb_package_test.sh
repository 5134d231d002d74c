#!/usr/bin/env bash
# The Debian package as a sysop gets it: built from the source package by
# tools/make-packages under a strict umask, its control fields and file list
# with modes and owners, unpacked into a scratch root (dpkg -x), the
# unpacked program asked for its version and run on the sample board the
# package ships, the package's own test (debian/tests, read with
# autopkgtest's parser) run on the unpacked package, and lintian on what
# dpkg-buildpackage made, with no error or warning.
#
#   deb_package_test.sh <work dir> <package version> <sample board dir> <reference rolstat> [architecture]
#
# The package is built without its test suite (DEB_BUILD_OPTIONS=nocheck):
# the same tests run in the build that runs this one. The reference is that
# build's rolstat: the unpacked one must write the same report on the same
# board (but for the minute it was prepared in). The package is for this
# machine's Debian architecture unless another is given (arm64, armhf): that
# one is cross-built, and its unpacked program runs under qemu-user, with the
# libraries of that architecture that its Depends name, as installed on this
# machine.
set -euo pipefail
work=$1 package_version=$2 board=$3 reference=$4
arch=${5:-$(dpkg --print-architecture)}
# The release as the program says it: 0.50~beta is "0.50 beta".
version=${package_version%-*}
version=${version//\~/ }
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=checks.sh
source "$source_dir/tests/packaging/checks.sh"
kind=deb
[[ $arch == "$(dpkg --print-architecture)" ]] || kind=$arch

# The package's build tree inside stays from run to run; the rest is new.
rm -rf "$work/root" "$work/emulated" "$work/installed-board" "$work/reference-board" "$work/autopkgtest"
rm -f "$work"/packages/rolstat*_*
mkdir -p "$work"
# A umask that would leave every directory the build makes private.
(umask 077 && DEB_BUILD_OPTIONS=nocheck "$source_dir/tools/make-packages" "$work/packages" "$kind" \
  >"$work/make-packages.log" 2>&1) || {
  tail -n 60 "$work/make-packages.log" >&2
  fail "tools/make-packages"
  exit 1
}
deb=$work/packages/rolstat_${package_version}_${arch}.deb
changes=$work/packages/rolstat_${package_version}_${arch}.changes
for made in "$deb" "$changes"; do
  [[ -f $made ]] || { fail "no $made"; ls -l "$work/packages" >&2; exit 1; }
done

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expect_eq Package "$(field Package)" rolstat
expect_eq Version "$(field Version)" "$package_version"
expect_eq Architecture "$(field Architecture)" "$arch"
expect_eq Section "$(field Section)" utils
expect_eq Priority "$(field Priority)" optional
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: '$(field Maintainer)'"
depends=$(field Depends)
for library in libc6 libstdc++6; do
  [[ $depends =~ (^|, )"$library (>= "[0-9][^\)]*\) ]] || fail "Depends has no versioned $library: '$depends'"
done
description=$(field Description)
[[ $(head -n 1 <<<"$description") == "conference usage report for bulletin-board systems" ]] ||
  fail "Description synopsis: '$(head -n 1 <<<"$description")'"
(($(wc -l <<<"$description") > 3)) || fail "Description has no long text"

# The file list, with modes and owners: the sample board's files are those
# of the build's own.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }')
examples=./usr/share/doc/rolstat/examples
expected="drwxr-xr-x root/root ./
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/rolstat
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/rolstat/
-rw-r--r-- root/root ./usr/share/doc/rolstat/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/rolstat/copyright
drwxr-xr-x root/root $examples/
$(cd "$board/.." && find sample-board | sort | while read -r entry; do
  if [[ -d $entry ]]; then echo "drwxr-xr-x root/root $examples/$entry/"; else echo "-rw-r--r-- root/root $examples/$entry"; fi
done)
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/rolstat.1.gz"
expect_eq "file list" "$(sort -k3 <<<"$listing")" "$(sort -k3 <<<"$expected")"

# Unpacked into a scratch root.
root=$work/root
dpkg -x "$deb" "$root"
program=$root/usr/bin/rolstat
# How the unpacked program is started: a cross build's by qemu-user, with
# the target's libraries as installed here (or else the cross toolchain's).
run=()
bin=$root/usr/bin
if [[ $kind != deb ]]; then
  triple=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE)
  emulator=$(command -v "qemu-$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_CPU)") ||
    { fail "no qemu-user emulator for $arch"; exit 1; }
  run=("$emulator")
  [[ -e /lib/$triple/libc.so.6 ]] || run+=(-L "/usr/$triple")
  # For the package's own test: a rolstat on PATH that runs the unpacked
  # one, with the package's share/ beside it.
  bin=$work/emulated/usr/bin
  mkdir -p "$bin"
  ln -s "$root/usr/share" "$work/emulated/usr/share"
  printf '#!/bin/sh\nexec %s "$@"\n' "$(printf "'%s' " "${run[@]}" "$program")" >"$bin/rolstat"
  chmod +x "$bin/rolstat"
fi
sections=$(readelf -S -W "$program")
for section in .symtab .debug_info .comment; do
  grep -qF " $section " <<<"$sections" && fail "the program keeps its $section section"
done
expect_eq "rolstat --version" "$("${run[@]}" "$program" --version </dev/null)" "rolstat $version"
"${run[@]}" "$program" --help </dev/null | head -n 1 | grep -qx 'Usage: rolstat \[conference\]' || fail "rolstat --help"
expect_eq "man page footer" "$(gzip -dc "$root/usr/share/man/man1/rolstat.1.gz" | grep '^\.TH ')" \
  ".TH ROLSTAT 1 \"December 2026\" \"rolstat $version\" \"User Commands\""
expect_eq "changelog" "$(gzip -dc "$root/usr/share/doc/rolstat/changelog.Debian.gz" | head -n 1 | cut -d' ' -f1-2)" \
  "rolstat ($package_version)"
grep -qx 'License: Expat' "$root/usr/share/doc/rolstat/copyright" || fail "copyright names no licence"
[[ $(head -n 1 "$root/usr/share/doc/rolstat/copyright") == Format:\ *copyright-format/1.0/ ]] ||
  fail "copyright is not in the machine-readable format"
diff -r "$board" "$root/usr/share/doc/rolstat/examples/sample-board" >/dev/null ||
  fail "the packaged sample board differs from the build's"

# The unpacked program on a copy of the sample board it ships, with no
# terminal, against the build's own program on another copy.
cp -r "$root/usr/share/doc/rolstat/examples/sample-board" "$work/installed-board"
cp -r "$board" "$work/reference-board"
status=0
(cd "$work/installed-board" && "${run[@]}" "$program" 7 </dev/null >"$work/installed-screen.txt") || status=$?
expect_eq "exit status on the sample board" "$status" 0
grep -q 'Output file: CONF007.RPT, is complete' "$work/installed-screen.txt" ||
  fail "the final screen does not show the report complete"
(cd "$work/reference-board" && "$reference" 7 </dev/null >/dev/null)
same_report "$work/installed-board/CONF007.RPT" "$work/reference-board/CONF007.RPT" ||
  fail "the installed program's CONF007.RPT differs from the build's"

# The package's own tests, as autopkgtest reads debian/tests/control, each
# run from the source tree with the unpacked program first on PATH (for a
# cross build, the one that runs it under the emulator).
# Debian's own python3, which has the modules the parser needs.
if tests=$(/usr/bin/python3 - "$source_dir" "$arch" <<'PY'
import sys
sys.path.insert(0, "/usr/share/autopkgtest/lib")
import testdesc
tests, skipped = testdesc.parse_debian_source(sys.argv[1], [], sys.argv[2], auto_control=False)
if skipped or not tests:
    sys.exit("no test to run, or some skipped")
for test in tests:
    if test.depends != ["rolstat"] or test.restrictions:
        sys.exit(f"{test.name}: depends on {test.depends}, restrictions {sorted(test.restrictions)}")
    print(test.name, test.path or "", sep="\t")
PY
); then
  while IFS=$'\t' read -r name path; do
    [[ -n $path ]] || { fail "autopkgtest $name: a command, not a script"; continue; }
    mkdir -p "$work/autopkgtest/$name"
    (cd "$source_dir" && PATH=$bin:$PATH AUTOPKGTEST_TMP=$work/autopkgtest/$name "$path" \
      >"$work/autopkgtest/$name.log" 2>&1) || { cat "$work/autopkgtest/$name.log" >&2; fail "autopkgtest $name"; }
  done <<<"$tests"
else
  fail "debian/tests/control as autopkgtest reads it"
fi

# lintian on the .changes (the package, its -dbgsym package and the
# .buildinfo): errors and warnings fail, but for initial-upload-closes-no-bugs,
# which only Debian's archive can settle (a first upload closes the bug that
# asked for the package). Everything it says is shown.
lintian_output=$(lintian --display-info --fail-on none "$changes" 2>&1) || fail "lintian did not run"
grep -v '^running with root privileges' <<<"$lintian_output" || true
if grep -E '^[EW]: ' <<<"$lintian_output" | grep -vq ' initial-upload-closes-no-bugs'; then
  fail "lintian reports errors or warnings"
fi

finish_checks "Debian package $deb"
