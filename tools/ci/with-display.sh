#!/usr/bin/env bash
# Runs a command on the fixture's Xvfb display when one is up (at build time, when gtest lists
# its cases, there is none and the command runs as it is).
state=$1
shift
[ -f "$state/display" ] && export DISPLAY="$(cat "$state/display")"
exec "$@"
