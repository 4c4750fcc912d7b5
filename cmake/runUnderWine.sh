#!/bin/sh
# Runs a Windows program under Wine: headless, quiet, in the given prefix.
# Usage: runUnderWine.sh PREFIX PROGRAM [ARGUMENTS...]
#
# Tests start in parallel, so the set-up runs under a lock: the prefix is created on first use,
# and one Wine server serves the whole run, kept for a minute after its last program. (The
# default server stops 3 s after its last client, and a program starting just then fails with
# "wine client error: recvmsg: Connection reset by peer".) A new server gets Wine's own
# services started at once with no output of a test's: services started by a test's program
# would hold that test's output open, and the test with it, for as long as the server lives.
set -e
WINEPREFIX=$1
shift
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs, no display.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.ready" ]; then
        wine wineboot --init </dev/null >/dev/null 2>&1 9>&-
        wineserver --wait 9>&-
        touch "$WINEPREFIX/.ready"
    fi
    # Exit status 0: no server was running, this one is new.
    # (The server and the services must not inherit the lock, descriptor 9.)
    if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
        wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$WINEPREFIX.lock"
exec wine "$@"
