#!/bin/sh
# Makes the Wine prefix WINEPREFIX of the kind WINEARCH (win64, win32) where
# it is not there yet, and starts its Wine server and Wine's own service
# processes for the tests that follow, which then start their programs at
# once.
#
#   WINEPREFIX=<dir> WINEARCH=<kind> make_wine_prefix.sh <wineserver> <wine>...
#
# <wine>... is the command that runs a program of the prefix's kind. The
# server stays 30 seconds after the last program in the prefix ends, then
# ends by itself, its service processes with it; a server of the prefix that
# is running already is used as it is. Nothing stops it: other test runs may
# share the prefix.
#
# Every Wine process here has /dev/null for its input and output, and its
# messages go to wineboot.log in the prefix, shown when it fails: the server
# and the service processes outlive this script, and would otherwise hold on
# to the caller's pipes (ctest waits for a test's output to end).
set -eu
wineserver=$1
shift
mkdir -p "$WINEPREFIX"
log=$WINEPREFIX/wineboot.log
: >"$log"
export WINEDEBUG=-all
# No browser or .NET runtime is wanted: nothing is offered for download.
export WINEDLLOVERRIDES=mscoree,mshtml=
fail() {
  cat "$log" >&2
  echo "make_wine_prefix.sh: $*" >&2
  exit 1
}
# A new prefix is written out when its server ends: this one ends with the
# making.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  { "$@" wineboot --init && "$wineserver" -w; } </dev/null >>"$log" 2>&1 ||
    fail "no $WINEARCH prefix in $WINEPREFIX"
fi
grep -qx "#arch=$WINEARCH" "$WINEPREFIX/system.reg" || fail "$WINEPREFIX is not a $WINEARCH prefix"
# Status 2: a server of this prefix is running already.
"$wineserver" -p30 </dev/null >>"$log" 2>&1 || [ $? -eq 2 ] || fail "no Wine server for $WINEPREFIX"
# The first program in a server's session starts the service processes.
"$@" wineboot </dev/null >>"$log" 2>&1 || fail "Wine does not start in $WINEPREFIX"
