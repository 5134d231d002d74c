#!/usr/bin/env bash
# The plain-text manual for the Windows zip, made from the built man page by
# tools/make-packages' plain_manual and with_crlf: plain text that reads as
# the manual does, every line ending in CR LF, and says things the Windows
# way where the installed page says them the POSIX way.
#
#   plain_manual_test.sh <built man page, gzip-compressed> <release>
#     <scratch dir>
#
# The release is as the program says it ("0.50 beta"); the zip's folder
# carries it with a hyphen (rolstat-0.50-beta-win64).
set -euo pipefail
page=$1 version=$2 work=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../tools/make-packages
source "$source_dir/tools/make-packages"
# shellcheck source=checks.sh
source "$source_dir/tests/packaging/checks.sh"

rm -rf "$work"
mkdir -p "$work"
text=$work/rolstat.txt
folder=rolstat-${version// /-}-win64
plain_manual "$page" "$folder" | with_crlf >"$text"

[[ -s $text ]] || fail "the manual text is empty"
LC_ALL=C grep -q $'[\x1b\x08\t]' "$text" &&
  fail "escape codes, overstriking or tabs left in the text"
# Every line feed follows a carriage return, and there is no lone one.
lines=$(wc -l <"$text")
crlf=$(LC_ALL=C grep -c $'\r$' "$text" || true)
[[ $lines == "$crlf" ]] || fail "$crlf of $lines lines end in CR LF"
[[ $(tail -c 2 "$text" | od -An -c | tr -d ' ') == '\r\n' ]] ||
  fail "the last line does not end in CR LF"
LC_ALL=C grep -q $'\r.' "$text" && fail "a carriage return inside a line"
plain=$(tr -d '\r' <"$text")
# UTF-8 kept whole, whatever the locale.
LC_ALL=C grep -q $'80\xc3\x9725 text screen' <<<"$plain" ||
  fail "the multiplication sign of 80x25 is lost"
# Headings, options as they are typed (ASCII hyphens, none split by
# hyphenation), the code page command, the version in the footer.
for line in 'SYNOPSIS' 'OPTIONS' 'EXIT STATUS' '       rolstat --help' \
  '       --version' \
  '              chcp 437' '              type CONF007.RPT'; do
  grep -qxF -- "$line" <<<"$plain" || fail "no line '$line'"
done
grep -qE "^rolstat $version +December 2026 +ROLSTAT\(1\)$" <<<"$plain" ||
  fail "footer without rolstat $version"
# Lines of at most 79 characters, so that the manual reads in Notepad and in
# an 80-column console without wrapping.
expect_width "the Windows manual" "$plain" 79
# Hyphenation would end a line in U+2010, which groff uses for it.
LC_ALL=C grep -q $'\xe2\x80\x90$' <<<"$plain" &&
  fail "a word hyphenated at a line end"

# Each form says the sample board's copy, the report's code page, PATH's
# separator and a stop by Ctrl+C its host's way, and not the other's; both
# say what a "%" before a figure means. Phrases are looked for in the text
# with its lines joined and its runs of blanks made one.
flat() { tr -s ' \n' ' ' <<<"$1"; }
windows=$(flat "$plain")
posix=$(flat "$(plain_manual "$page")")
windows_says=('rolstat /?' 'separated by “;”' "cd /d %USERPROFILE%\\Downloads\\$folder"
  "Downloads\\$folder\\$folder" '“Extract All”' 'set PATH=%PATH%;%CD%'
  'xcopy /e /i sample-board %USERPROFILE%\sample-board'
  'Copy-Item -Recurse sample-board $env:USERPROFILE\sample-board' '"C:\My Board"'
  'Enable Win32 long paths' 'Windows 10 version 1607 and later' 'Windows 7, 8 and 8.1'
  'Get-Content -Encoding OEM CONF007.RPT' '0xC000013A' 'for /L %n in (0,1,20)'
  '“Start in”')
posix_says=('cp -r /usr/share/doc/rolstat/examples/sample-board ~/'
  'iconv -f CP437 -t UTF-8 CONF007.RPT'
  'separated by “:”' '128 + n' 'Ctrl+Z' 'for n in $(seq 0 20); do')
for phrase in "${windows_says[@]}"; do
  grep -qF -- "$phrase" <<<"$windows" ||
    fail "the Windows manual does not say '$phrase'"
done
for phrase in 'cp -r' '~/' '/usr/share/doc' 'iconv' 'Ctrl+Z' 'seq 0 20'; do
  grep -qF -- "$phrase" <<<"$windows" &&
    fail "the Windows manual says '$phrase'"
done
for phrase in "${posix_says[@]}"; do
  grep -qF -- "$phrase" <<<"$posix" ||
    fail "the installed manual does not say '$phrase'"
done
for phrase in 'xcopy' 'Copy-Item' '%USERPROFILE%' 'chcp 437' '“Start in”'; do
  grep -qF -- "$phrase" <<<"$posix" &&
    fail "the installed manual says '$phrase'"
done
for text in "$windows" "$posix"; do
  grep -qF 'A “%” in front of a figure means it is wider than its field' \
    <<<"$text" ||
    fail "a manual does not say what % in the report means"
  grep -qF '(Low %65535)' <<<"$text" || fail "a manual does not show Low %65535"
done

# with_crlf: idempotent, and it ends an unfinished last line.
expect_bytes() {  # what, actual, expected (as printf formats)
  [[ $(printf "$2" | with_crlf | od -An -c) == \
    "$(printf "$3" | od -An -c)" ]] ||
    fail "with_crlf: $1"
}
expect_bytes "plain line ends" 'a\nb\n' 'a\r\nb\r\n'
expect_bytes "CR LF kept" 'a\r\nb\r\n' 'a\r\nb\r\n'
expect_bytes "unfinished last line" 'a\nb' 'a\r\nb\r\n'
expect_bytes "blank lines" '\n\n' '\r\n\r\n'

finish_checks "plain-text manual"
