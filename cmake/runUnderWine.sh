#!/bin/sh
# Runs a Windows program under Wine: headless, quiet, in the given prefix, which is created on
# first use (under a lock, since tests start in parallel).
# Usage: runUnderWine.sh PREFIX PROGRAM [ARGUMENTS...]
set -e
WINEPREFIX=$1
shift
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs, no display.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/.ready" ]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.ready" ]; then
            wine wineboot --init >/dev/null 2>&1
            wineserver --wait
            touch "$WINEPREFIX/.ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
