#!/usr/bin/env bash
# `make run`: starts one product's standalone application when a display is there. It joins a
# running JACK server; when none runs it starts one for the session (the first ALSA card when
# the machine has one, else the dummy driver) and stops it again when the application quits.
# Without a display it only says how to start an application. Usage: run_app.sh PROGRAM
set -u
app=$1
dist=$(dirname "$app")

if [ -z "${DISPLAY:-}" ]; then
  echo "No display: the plug-ins are installed. To run a product as a standalone JACK application,"
  echo "start it on an X11 desktop, for example:"
  echo "    $app"
  echo "(every product has one: $dist/CODE-amd64). It joins a running JACK server; start one with"
  echo "'jackd -d alsa' for a sound card or 'jackd -d dummy' to try it without one."
  exit 0
fi

# Asks the server without letting the client library start one of its own.
server_up() { JACK_NO_START_SERVER=1 jack_lsp >/dev/null 2>&1; }

jackd_pid=""
stop_server() {
  if [ -n "$jackd_pid" ]; then
    kill "$jackd_pid" 2>/dev/null
    wait "$jackd_pid" 2>/dev/null
    jackd_pid=""
  fi
}
trap stop_server EXIT
trap 'exit 130' INT TERM

start_server() {
  jackd "$@" >/dev/null 2>&1 &
  jackd_pid=$!
  for _ in $(seq 1 100); do
    server_up && return 0
    kill -0 "$jackd_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop_server
  return 1
}

if ! server_up; then
  if grep -qE '^ *[0-9]+ ' /proc/asound/cards 2>/dev/null && start_server -d alsa; then
    echo "Started a JACK server on the ALSA card for this session."
  elif start_server -r -d dummy; then
    echo "Started a JACK server with the dummy driver for this session (no sound card in use)."
  else
    echo "Could not start a JACK server; the application runs without audio."
  fi
fi

"$app"
rc=$?
stop_server
exit $rc
