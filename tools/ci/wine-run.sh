#!/usr/bin/env bash
# Runs a cross-built Windows program under wine in the fixture's prefix; its exit code is ours.
#   wine-run.sh PREFIX PROGRAM [ARGS...]
set -u
export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift
exec wine "$@"
