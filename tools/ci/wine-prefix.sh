#!/usr/bin/env bash
# ctest fixture: a private wine prefix inside the build tree, booted once, with a wineserver
# kept alive for the tests and stopped afterwards.
#   wine-prefix.sh start PREFIX [SECONDS]   SECONDS: how long the server outlives its last
#                                           program (120; 0 lets `wineserver -w` return once
#                                           every program of the prefix has ended)
#   wine-prefix.sh stop PREFIX
set -eu
cmd=$1
. "$(dirname "$0")/wine-env.sh" "$2"
case "$cmd" in
start)
  mkdir -p "$WINEPREFIX"
  # A server left from an earlier run keeps its desktop on that run's display, which may be gone.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  # Whichever program first needs wine's desktop starts it on its own display: every program
  # of this prefix gets the display the prefix started on (wine-run.sh reads it back).
  rm -f "$WINEPREFIX/orvt-display"
  [ -n "${DISPLAY:-}" ] && echo "$DISPLAY" >"$WINEPREFIX/orvt-display"
  # The server starts before the boot: a boot starts a short-lived server of its own, which
  # would still be running, and so win, when a persistent one was asked for after it.
  wineserver -p"${3:-120}" </dev/null >/dev/null 2>&1
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
  fi
  # The boot links the user's Desktop, Documents and other shell folders to HOME or its XDG
  # folders: a program saving there would write into the caller's home. Plain folders keep it
  # in the prefix (a later boot leaves them as they are). Every start, for a prefix booted
  # before this was done.
  find "$WINEPREFIX/drive_c/users" -type l -print0 2>/dev/null |
    while IFS= read -r -d '' link; do rm "$link" && mkdir "$link"; done
  # The first run after boot proves the prefix works.
  wine cmd /c exit 0 >/dev/null 2>&1
  ;;
stop)
  wineserver -k 2>/dev/null || true
  rm -f "$WINEPREFIX/orvt-display"
  ;;
esac
