#!/usr/bin/env bash
# The plain-text manual for the Windows zip, made from the built man page by
# tools/make-packages' plain_manual and with_crlf: plain text that reads as
# the manual does, every line ending in CR LF.
#
#   plain_manual_test.sh <built man page, gzip-compressed> <version> <scratch dir>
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
plain_manual "$page" | with_crlf >"$text"

[[ -s $text ]] || fail "the manual text is empty"
LC_ALL=C grep -q $'[\x1b\x08\t]' "$text" && fail "escape codes, overstriking or tabs left in the text"
# Every line feed follows a carriage return, and there is no lone one.
lines=$(wc -l <"$text")
crlf=$(LC_ALL=C grep -c $'\r$' "$text" || true)
[[ $lines == "$crlf" ]] || fail "$crlf of $lines lines end in CR LF"
[[ $(tail -c 2 "$text" | od -An -c | tr -d ' ') == '\r\n' ]] || fail "the last line does not end in CR LF"
LC_ALL=C grep -q $'\r.' "$text" && fail "a carriage return inside a line"
plain=$(tr -d '\r' <"$text")
# UTF-8 kept whole, whatever the locale.
LC_ALL=C grep -q $'80\xc3\x9725 text screen' <<<"$plain" || fail "the multiplication sign of 80x25 is lost"
# Headings, options as they are typed (ASCII hyphens, none split by
# hyphenation), the code page command, the version in the footer.
for line in 'SYNOPSIS' 'OPTIONS' 'EXIT STATUS' '       rolstat --help' '       --version' \
  '              iconv -f CP437 -t UTF-8 CONF007.RPT'; do
  grep -qxF -- "$line" <<<"$plain" || fail "no line '$line'"
done
grep -qE "^rolstat $version +December 2026 +ROLSTAT\(1\)$" <<<"$plain" || fail "footer without rolstat $version"
# Hyphenation would end a line in U+2010, which groff uses for it.
LC_ALL=C grep -q $'\xe2\x80\x90$' <<<"$plain" && fail "a word hyphenated at a line end"

# with_crlf: idempotent, and it ends an unfinished last line.
expect_bytes() {  # what, actual, expected (as printf formats)
  [[ $(printf "$2" | with_crlf | od -An -c) == "$(printf "$3" | od -An -c)" ]] || fail "with_crlf: $1"
}
expect_bytes "plain line ends" 'a\nb\n' 'a\r\nb\r\n'
expect_bytes "CR LF kept" 'a\r\nb\r\n' 'a\r\nb\r\n'
expect_bytes "unfinished last line" 'a\nb' 'a\r\nb\r\n'
expect_bytes "blank lines" '\n\n' '\r\n\r\n'

finish_checks "plain-text manual"
