#!/usr/bin/env bash
# ctest fixture: start or stop a private Xvfb on the first free display.
#   xvfb.sh start STATE_DIR   writes STATE_DIR/display (":N") and STATE_DIR/pid
#   xvfb.sh stop STATE_DIR
set -eu
cmd=$1 state=$2
case "$cmd" in
start)
  mkdir -p "$state"
  for n in $(seq 90 140); do
    [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -dpi 96 >"$state/xvfb.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
      if [ -e /tmp/.X11-unix/X$n ]; then
        echo ":$n" >"$state/display"
        echo "$pid" >"$state/pid"
        echo "Xvfb on :$n (pid $pid)"
        exit 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
  done
  echo "no free display for Xvfb" >&2
  exit 1
  ;;
stop)
  if [ -f "$state/pid" ]; then
    kill "$(cat "$state/pid")" 2>/dev/null || true
    rm -f "$state/pid" "$state/display"
  fi
  ;;
esac
