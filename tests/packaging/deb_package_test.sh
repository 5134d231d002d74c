#!/usr/bin/env bash
# The Debian package as a sysop gets it: built by tools/make-packages under
# a strict umask, its control fields and file list with modes and owners,
# unpacked into a scratch root (dpkg -x), the installed program asked for
# its version and run on the sample board, and lintian without errors.
#
#   deb_package_test.sh <work dir> <version> <sample board dir> <reference rolstat> [architecture]
#
# The reference is the build's own rolstat: the installed one must write the
# same report on the same board (but for the minute it was prepared in). The
# package is for this machine's Debian architecture unless another is given
# (arm64, armhf): that one is cross-built, and its unpacked program runs
# under the emulator its build names (qemu-user), with the libraries of
# that architecture that its Depends name, as installed on this machine.
set -euo pipefail
work=$1 version=$2 board=$3 reference=$4
arch=${5:-$(dpkg --print-architecture)}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=checks.sh
source "$source_dir/tests/packaging/checks.sh"
kind=deb
[[ $arch == "$(dpkg --print-architecture)" ]] || kind=$arch

# The package's build tree inside stays from run to run; the rest is new.
rm -rf "$work/root" "$work/installed-board" "$work/reference-board" "$work"/packages/*.deb
mkdir -p "$work"
# A umask that would leave every directory the build makes private.
(umask 077 && "$source_dir/tools/make-packages" "$work/packages" "$kind" >"$work/make-packages.log" 2>&1) || {
  cat "$work/make-packages.log" >&2
  fail "tools/make-packages"
  exit 1
}
deb=$work/packages/rolstat_${version}-1_${arch}.deb
[[ -f $deb ]] || { fail "no $deb"; ls -l "$work/packages" >&2; exit 1; }
# How the unpacked program is started: by the emulator of a cross build.
run=()
if [[ $kind != deb ]]; then
  emulator=$(sed -n 's/^ROLSTAT_QEMU_PROGRAM:[A-Z]*=//p' "$work/packages/deb-build-$arch/CMakeCache.txt")
  [[ -x $emulator ]] || { fail "no emulator for $arch in its build"; exit 1; }
  run=("$emulator")
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expect_eq Package "$(field Package)" rolstat
expect_eq Version "$(field Version)" "${version}-1"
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

# The file list, with modes and owners.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }')
expected="drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/rolstat
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/rolstat/
-rw-r--r-- root/root ./usr/share/doc/rolstat/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/rolstat/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/rolstat.1.gz"
expect_eq "file list" "$(sort -k3 <<<"$listing")" "$expected"

# Unpacked into a scratch root.
root=$work/root
dpkg -x "$deb" "$root"
program=$root/usr/bin/rolstat
sections=$(readelf -S -W "$program")
for section in .symtab .debug_info .comment; do
  grep -qF " $section " <<<"$sections" && fail "the program keeps its $section section"
done
expect_eq "rolstat --version" "$("${run[@]}" "$program" --version </dev/null)" "rolstat $version"
"${run[@]}" "$program" --help </dev/null | head -n 1 | grep -qx 'Usage: rolstat \[conference\]' || fail "rolstat --help"
expect_eq "man page footer" "$(gzip -dc "$root/usr/share/man/man1/rolstat.1.gz" | grep '^\.TH ')" \
  ".TH ROLSTAT 1 \"December 2026\" \"rolstat $version\" \"User Commands\""
expect_eq "changelog" "$(gzip -dc "$root/usr/share/doc/rolstat/changelog.Debian.gz" | head -n 1 | cut -d' ' -f1-2)" \
  "rolstat (${version}-1)"
grep -qx 'License: Expat' "$root/usr/share/doc/rolstat/copyright" || fail "copyright names no licence"
[[ $(head -n 1 "$root/usr/share/doc/rolstat/copyright") == Format:\ *copyright-format/1.0/ ]] ||
  fail "copyright is not in the machine-readable format"

# The installed program on the sample board, with no terminal, against the
# build's own program on a second copy.
cp -r "$board" "$work/installed-board"
cp -r "$board" "$work/reference-board"
status=0
(cd "$work/installed-board" && "${run[@]}" "$program" 7 </dev/null >"$work/installed-screen.txt") || status=$?
expect_eq "exit status on the sample board" "$status" 0
grep -q 'Output file: CONF007.RPT, is complete' "$work/installed-screen.txt" ||
  fail "the final screen does not show the report complete"
(cd "$work/reference-board" && "$reference" 7 </dev/null >/dev/null)
same_report "$work/installed-board/CONF007.RPT" "$work/reference-board/CONF007.RPT" ||
  fail "the installed program's CONF007.RPT differs from the build's"

# lintian: errors fail; everything it says is shown.
if lintian_output=$(lintian --fail-on error --display-info "$deb" 2>&1); then :; else
  fail "lintian reports errors"
fi
grep -v '^running with root privileges' <<<"$lintian_output" || true

finish_checks "Debian package $deb"
