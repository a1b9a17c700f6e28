#!/usr/bin/env bash
# ctest fixture: start or stop a private Xvfb on a free display.
#   xvfb.sh start STATE_DIR   writes STATE_DIR/display (":N") and STATE_DIR/pid
#   xvfb.sh stop STATE_DIR
# Xvfb picks the display itself (-displayfd): it claims each number through its lock file and
# reports the one it got once it accepts connections. Choosing the number here instead, from
# the lock files, let two suites started at the same moment (another work tree, another
# platform's suite) pick the same one; the loser's Xvfb exited, its tests ran on the winner's
# server and failed when that suite ended and stopped it.
set -eu
cmd=$1 state=$2
case "$cmd" in
start)
  mkdir -p "$state"
  rm -f "$state/display" "$state/pid" "$state/displayfd"
  : >"$state/displayfd"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -dpi 96 -maxclients 512 3>"$state/displayfd" >"$state/xvfb.log" 2>&1 &
  pid=$!
  # Up to 30 s: on a loaded machine the server can take a while to come up.
  for _ in $(seq 1 600); do
    # Only a whole line counts: the number may arrive in pieces.
    if [ "$(wc -l <"$state/displayfd")" -ge 1 ]; then
      n=$(head -n1 "$state/displayfd")
      echo ":$n" >"$state/display"
      echo "$pid" >"$state/pid"
      echo "Xvfb on :$n (pid $pid)"
      exit 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  echo "Xvfb did not come up:" >&2
  cat "$state/xvfb.log" >&2
  exit 1
  ;;
stop)
  if [ -f "$state/pid" ]; then
    pid=$(cat "$state/pid")
    kill "$pid" 2>/dev/null || true
    # Wait for it to go, so its display number and lock file are free when the next suite starts.
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    rm -f "$state/pid" "$state/display"
  fi
  ;;
esac
