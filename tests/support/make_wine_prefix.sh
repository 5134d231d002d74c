#!/bin/sh
# Makes the Wine prefix WINEPREFIX of the kind WINEARCH (win64, win32), or
# brings an existing one up to date, and waits until Wine has written it out.
#
#   WINEPREFIX=<dir> WINEARCH=<kind> make_wine_prefix.sh <wine> <wineserver>
#
# Wine's output goes to wineboot.log in the prefix, shown when it fails: the
# Wine server outlives wineboot and would otherwise hold on to the caller's
# pipes.
set -eu
wine=$1 wineserver=$2
mkdir -p "$WINEPREFIX"
log=$WINEPREFIX/wineboot.log
export WINEDEBUG=-all
# No browser or .NET runtime is wanted: nothing is offered for download.
export WINEDLLOVERRIDES=mscoree,mshtml=
if ! "$wine" wineboot --init </dev/null >"$log" 2>&1 || ! "$wineserver" -w </dev/null >>"$log" 2>&1; then
  cat "$log" >&2
  echo "make_wine_prefix.sh: no $WINEARCH prefix in $WINEPREFIX" >&2
  exit 1
fi
grep -qx "#arch=$WINEARCH" "$WINEPREFIX/system.reg" || {
  echo "make_wine_prefix.sh: $WINEPREFIX is not a $WINEARCH prefix" >&2
  exit 1
}
