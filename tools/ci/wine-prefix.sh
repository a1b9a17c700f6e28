#!/usr/bin/env bash
# ctest fixture: a private wine prefix inside the build tree, booted once, with a wineserver
# kept alive for the tests and stopped afterwards.
#   wine-prefix.sh start|stop PREFIX
set -eu
cmd=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
case "$cmd" in
start)
  mkdir -p "$WINEPREFIX"
  # A server left from an earlier run keeps its desktop on that run's display, which may be gone.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
  fi
  # Whichever program first needs wine's desktop starts it on its own display: every program
  # of this prefix gets the display the prefix started on (wine-run.sh reads it back).
  rm -f "$WINEPREFIX/orvt-display"
  [ -n "${DISPLAY:-}" ] && echo "$DISPLAY" >"$WINEPREFIX/orvt-display"
  wineserver -p 120 </dev/null >/dev/null 2>&1 &
  # The first run after boot proves the prefix works.
  wine cmd /c exit 0 >/dev/null 2>&1
  ;;
stop)
  wineserver -k 2>/dev/null || true
  rm -f "$WINEPREFIX/orvt-display"
  ;;
esac
