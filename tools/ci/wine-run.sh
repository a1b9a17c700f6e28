#!/usr/bin/env bash
# Runs a cross-built Windows program under wine in the fixture's prefix; its exit code is ours.
#   wine-run.sh PREFIX PROGRAM [ARGS...]
set -u
. "$(dirname "$0")/wine-env.sh" "$1"
shift
# The display of the prefix's desktop, when the prefix was started on one.
[ -z "${DISPLAY:-}" ] && [ -f "$WINEPREFIX/orvt-display" ] && export DISPLAY="$(cat "$WINEPREFIX/orvt-display")"
exec wine "$@"
