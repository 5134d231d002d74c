#!/usr/bin/env bash
# A Windows zip as a sysop gets it: built by tools/make-packages, unpacked,
# its file list, its texts as Notepad reads them and the guide for Windows
# users, rolstat.exe needing no DLL of the toolchain, its version resource,
# and the unpacked rolstat.exe run under Wine: its version, and a report on
# the sample board the zip holds.
#
#   win_zip_test.sh <work dir> <release> <sample board dir>
#     <reference rolstat> <wine> <wine prefix> [win64|win32]
#
# The release is as the program says it ("0.50 beta"), which the zip's name
# carries with a hyphen. The last argument names the zip (64-bit Windows
# unless given); the Wine prefix must be of the same kind.
# The reference is the build's own rolstat: rolstat.exe must write the same
# report on the same board (but for the minute it was prepared in).
set -euo pipefail
work=$1 version=$2 board=$3 reference=$4 wine=$5 prefix=$6 kind=${7:-win64}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=checks.sh
source "$source_dir/tests/packaging/checks.sh"

rm -rf "$work/unpacked" "$work/exe-board" "$work/reference-board" \
  "$work"/packages/*.zip
mkdir -p "$work/unpacked"
"$source_dir/tools/make-packages" "$work/packages" "$kind" \
  >"$work/make-packages.log" 2>&1 || {
  cat "$work/make-packages.log" >&2
  fail "tools/make-packages"
  exit 1
}
name=rolstat-${version// /-}-$kind
case $kind in
  win64) objdump=x86_64-w64-mingw32-objdump format=pei-x86-64 ;;
  win32) objdump=i686-w64-mingw32-objdump format=pei-i386 ;;
  *) echo "win_zip_test.sh: no zip '$kind' (win64, win32)" >&2; exit 2 ;;
esac
zip=$work/packages/$name.zip
[[ -f $zip ]] || { fail "no $zip"; ls -l "$work/packages" >&2; exit 1; }
[[ $(head -c 4 "$zip" | od -An -tx1 | tr -d ' ') == 504b0304 ]] ||
  fail "$zip is no zip archive"

# Unpacked: one folder of four files and the sample board.
(cd "$work/unpacked" && cmake -E tar xf "$zip")
folder=$work/unpacked/$name
expect_eq "file list" "$(cd "$work/unpacked" && find . -type f | sort)" \
  "./$name/LICENSE.txt
./$name/README.txt
./$name/rolstat.exe
./$name/rolstat.txt
$(cd "$board/.." && find sample-board -type f | sort | sed "s|^|./$name/|")"
diff -r "$board" "$folder/sample-board" >/dev/null ||
  fail "the zip's sample board differs from the build's"

# Texts as Notepad reads them: every line ending in CR LF, and plain ASCII
# or UTF-8 after a byte-order mark (Notepad before Windows 10 shows UTF-8
# without one garbled).
for text in README.txt LICENSE.txt rolstat.txt; do
  file=$folder/$text
  lines=$(wc -l <"$file")
  crlf=$(LC_ALL=C grep -c $'\r$' "$file" || true)
  ((lines > 0)) && [[ $lines == "$crlf" ]] ||
    fail "$text: $crlf of $lines lines end in CR LF"
  LC_ALL=C grep -q $'\r.' "$file" &&
    fail "$text: a carriage return inside a line"
  if [[ $(head -c 3 "$file" | od -An -tx1 | tr -d ' ') == efbbbf ]]; then
    tail -c +4 "$file" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 ||
      fail "$text: a byte-order mark before text that is not UTF-8"
  else
    LC_ALL=C grep -q $'[\x80-\xff]' "$file" &&
      fail "$text: neither ASCII nor UTF-8 with a byte-order mark"
  fi
done
cmp -s <(tr -d '\r' <"$folder/LICENSE.txt") "$source_dir/LICENSE" ||
  fail "LICENSE.txt is not the licence"
manual=$(tr -d '\r' <"$folder/rolstat.txt")
grep -q -- '--version' <<<"$manual" ||
  fail "rolstat.txt does not read as the manual"
LC_ALL=C grep -q $'80\xc3\x9725' <<<"$manual" ||
  fail "rolstat.txt has lost its UTF-8"
# The manual says it the Windows way: the zip's own folder in its examples,
# nothing of a Debian install.
for phrase in "cd /d %USERPROFILE%\\Downloads\\$name" \
  'xcopy /e /i sample-board %USERPROFILE%\sample-board' \
  'Copy-Item -Recurse sample-board $env:USERPROFILE\sample-board' \
  'chcp 437' 'rolstat /?'; do
  grep -qF -- "$phrase" <<<"$manual" ||
    fail "rolstat.txt does not say '$phrase'"
done
for phrase in 'cp -r' '/usr/share/doc' 'iconv'; do
  grep -qF -- "$phrase" <<<"$manual" && fail "rolstat.txt says '$phrase'"
done
# In lines of at most 79 characters, for Notepad and an 80-column console.
expect_width "rolstat.txt" "$(tail -c +4 "$folder/rolstat.txt")" 79

# README.txt: the guide for Windows users, in lines of at most 79
# characters, that says how to run rolstat there and read its report.
guide=$(tr -d '\r' <"$folder/README.txt")
long=$(awk 'length($0) > 79 { print NR ": " length($0) }' <<<"$guide")
[[ -z $long ]] ||
  fail "README.txt: lines longer than 79 characters (line: length): $long"
grep -q '@[A-Z]*@' <<<"$guide" &&
  fail "README.txt: a placeholder is left: $(grep '@[A-Z]*@' <<<"$guide")"
grep -q '^## \|```\|apt install\|tools/' <<<"$guide" &&
  fail "README.txt holds Markdown or Debian matters"
# Phrases are looked for with the lines joined.
flat_guide=$(tr -s ' \n' ' ' <<<"$guide")
for phrase in "version $version" "Expand-Archive $name.zip" \
  'Windows 7 and later' 'on 32-bit Windows it does not start' 'win32 zip' \
  '"Extract All..."' "%USERPROFILE%\\Downloads\\$name\\$name" \
  "cd /d %USERPROFILE%\\Downloads\\$name cd $name set PATH=%PATH%;%CD%" \
  "cd \$env:USERPROFILE\\Downloads\\$name cd $name \$env:Path += \";\$PWD\"" \
  'ROLSTAT_DRIVE_C' '0xC000013A' 'chcp 437' \
  'type CONF007.RPT' 'Get-Content -Encoding OEM CONF007.RPT' 'sample-board' \
  'PowerShell' '$env:Path' \
  'xcopy /e /i sample-board %USERPROFILE%\sample-board' \
  'Copy-Item -Recurse sample-board $env:USERPROFILE\sample-board' \
  'Enable Win32 long paths' \
  'no installer and no administrator rights' 'Windows protected your PC' \
  '"Run anyway"' 'Unblock' 'A double click on rolstat.exe' \
  'stops at once with "MAKEWILD.DAT not found"' '"Start in"'; do
  grep -qF -- "$phrase" <<<"$flat_guide" ||
    fail "README.txt does not say '$phrase'"
done
# Each exit status on a line of its own.
for status in 0 1 2 3 4 5 0xC000013A; do
  grep -qE "^  $status +[A-Za-z]" <<<"$guide" ||
    fail "README.txt has no line for exit status $status"
done

# rolstat.exe: a console program for the zip's Windows, stripped, importing
# system DLLs only.
exe=$folder/rolstat.exe
headers=$($objdump -p "$exe")
grep -q "file format $format\$" <<<"$headers" ||
  fail "rolstat.exe is not a $kind program ($format)"
grep -qE 'Subsystem[[:space:]]+0*3[[:space:]]' <<<"$headers" ||
  fail "rolstat.exe is not a console program"
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'a-z' 'A-Z' |
  sort | tr '\n' ' ')
expect_eq "DLLs imported" "$dlls" "ADVAPI32.DLL KERNEL32.DLL MSVCRT.DLL SHELL32.DLL "
$objdump -h "$exe" | grep -q '\.debug_' &&
  fail "rolstat.exe keeps debug sections"
# Its resources, read back from the stripped program: the version
# information from the one version, and the manifest.
resources=$("${objdump%objdump}windres" -i "$exe" -O rc 2>&1) ||
  fail "windres cannot read rolstat.exe's resources"
for value in "\"ProductName\", \"rolstat\"" "\"ProductVersion\", \"$version\"" \
  "\"FileVersion\", \"$version\""; do
  grep -qF "VALUE $value" <<<"$resources" ||
    fail "the version resource has no $value"
done
grep -q 'VALUE "LegalCopyright", "Copyright .*MIT licence"' <<<"$resources" ||
  fail "LegalCopyright names no MIT licence"
grep -q '^1 24 ' <<<"$resources" ||
  fail "rolstat.exe has no application manifest"

# Run under Wine, with no console: its version, then the sample board.
export WINEPREFIX=$prefix WINEDEBUG=-all
expect_eq "rolstat.exe --version" \
  "$("$wine" "$exe" --version </dev/null | tr -d '\r')" "rolstat $version"
cp -r "$folder/sample-board" "$work/exe-board"
cp -r "$board" "$work/reference-board"
status=0
(cd "$work/exe-board" && "$wine" "$exe" 7 </dev/null >"$work/exe-screen.txt") ||
  status=$?
expect_eq "exit status on the sample board" "$status" 0
grep -q 'Output file: CONF007.RPT, is complete' "$work/exe-screen.txt" ||
  fail "the final screen does not show the report complete"
(cd "$work/reference-board" && "$reference" 7 </dev/null >/dev/null)
same_report "$work/exe-board/CONF007.RPT" "$work/reference-board/CONF007.RPT" ||
  fail "rolstat.exe's CONF007.RPT differs from the build's"

finish_checks "Windows zip $zip"
