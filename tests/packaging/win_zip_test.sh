#!/usr/bin/env bash
# A Windows zip as a sysop gets it: built by tools/make-packages, unpacked,
# its file list and CR LF texts, rolstat.exe needing no DLL of the toolchain,
# and the unpacked rolstat.exe run under Wine: its version, and a report on
# the sample board.
#
#   win_zip_test.sh <work dir> <version> <sample board dir> <reference rolstat> <wine> <wine prefix> [win64|win32]
#
# The last argument names the zip (64-bit Windows unless given); the Wine
# prefix must be of the same kind.
# The reference is the build's own rolstat: rolstat.exe must write the same
# report on the same board (but for the minute it was prepared in).
set -euo pipefail
work=$1 version=$2 board=$3 reference=$4 wine=$5 prefix=$6 kind=${7:-win64}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=checks.sh
source "$source_dir/tests/packaging/checks.sh"

rm -rf "$work/unpacked" "$work/exe-board" "$work/reference-board" "$work"/packages/*.zip
mkdir -p "$work/unpacked"
"$source_dir/tools/make-packages" "$work/packages" "$kind" >"$work/make-packages.log" 2>&1 || {
  cat "$work/make-packages.log" >&2
  fail "tools/make-packages"
  exit 1
}
name=rolstat-$version-$kind
case $kind in
  win64) objdump=x86_64-w64-mingw32-objdump format=pei-x86-64 ;;
  win32) objdump=i686-w64-mingw32-objdump format=pei-i386 ;;
  *) echo "win_zip_test.sh: no zip '$kind' (win64, win32)" >&2; exit 2 ;;
esac
zip=$work/packages/$name.zip
[[ -f $zip ]] || { fail "no $zip"; ls -l "$work/packages" >&2; exit 1; }
[[ $(head -c 4 "$zip" | od -An -tx1 | tr -d ' ') == 504b0304 ]] || fail "$zip is no zip archive"

# Unpacked: one folder of four files.
(cd "$work/unpacked" && cmake -E tar xf "$zip")
expect_eq "file list" "$(cd "$work/unpacked" && find . -type f | sort)" \
  "./$name/LICENSE.txt
./$name/README.txt
./$name/rolstat.exe
./$name/rolstat.txt"
folder=$work/unpacked/$name
for text in README.txt LICENSE.txt rolstat.txt; do
  lines=$(wc -l <"$folder/$text")
  crlf=$(LC_ALL=C grep -c $'\r$' "$folder/$text" || true)
  ((lines > 0)) && [[ $lines == "$crlf" ]] || fail "$text: $crlf of $lines lines end in CR LF"
done
cmp -s <(tr -d '\r' <"$folder/README.txt") "$source_dir/README.md" || fail "README.txt is not the README"
cmp -s <(tr -d '\r' <"$folder/LICENSE.txt") "$source_dir/LICENSE" || fail "LICENSE.txt is not the licence"
grep -q -- '--version' "$folder/rolstat.txt" || fail "rolstat.txt does not read as the manual"

# rolstat.exe: a console program for the zip's Windows, stripped, importing
# system DLLs only.
exe=$folder/rolstat.exe
headers=$($objdump -p "$exe")
grep -q "file format $format\$" <<<"$headers" || fail "rolstat.exe is not a $kind program ($format)"
grep -qE 'Subsystem[[:space:]]+0*3[[:space:]]' <<<"$headers" || fail "rolstat.exe is not a console program"
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
expect_eq "DLLs imported" "$dlls" "KERNEL32.DLL MSVCRT.DLL SHELL32.DLL "
$objdump -h "$exe" | grep -q '\.debug_' && fail "rolstat.exe keeps debug sections"

# Run under Wine, with no console: its version, then the sample board.
export WINEPREFIX=$prefix WINEDEBUG=-all
expect_eq "rolstat.exe --version" "$("$wine" "$exe" --version </dev/null | tr -d '\r')" "rolstat $version"
cp -r "$board" "$work/exe-board"
cp -r "$board" "$work/reference-board"
status=0
(cd "$work/exe-board" && "$wine" "$exe" 7 </dev/null >"$work/exe-screen.txt") || status=$?
expect_eq "exit status on the sample board" "$status" 0
grep -q 'Output file: CONF007.RPT, is complete' "$work/exe-screen.txt" ||
  fail "the final screen does not show the report complete"
(cd "$work/reference-board" && "$reference" 7 </dev/null >/dev/null)
same_report "$work/exe-board/CONF007.RPT" "$work/reference-board/CONF007.RPT" ||
  fail "rolstat.exe's CONF007.RPT differs from the build's"

finish_checks "Windows zip $zip"
