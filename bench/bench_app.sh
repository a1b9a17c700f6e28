#!/usr/bin/env bash
# Start-up of every standalone application that dist holds, from exec to its editor's first
# frame on the screen (bench_app_startup), against the aim of 300 ms: the median of
# BENCH_APP_STARTS starts (5), each with an empty configuration folder. The programs run on a
# private Xvfb and join a private JACK server on the dummy driver (48 kHz, periods of 256), both
# started here and stopped by their process ids; without Xvfb or jackd it says why and skips.
# Usage: bench/bench_app.sh BUILD_DIR DIST_DIR [CODE...]
set -euo pipefail

build=${1:?build dir}
dist=${2:?dist dir}
shift 2
starts=${BENCH_APP_STARTS:-5}
aim_ms=300
tool="$build/bench/bench_app_startup"
tsv=${BASH_SOURCE[0]%/*}/../products/products.tsv

skip() { echo "application start-up: skipped ($1)"; exit 0; }
command -v Xvfb >/dev/null || skip "no Xvfb"
command -v jackd >/dev/null || skip "no jackd"
command -v jack_lsp >/dev/null || skip "no jack_lsp"
[ -x "$tool" ] || skip "$tool is not built"

codes=("$@")
if [ ${#codes[@]} -eq 0 ]; then
  while read -r code; do codes+=("$code"); done < <(awk -F'\t' '!/^#/ && NF > 1 { print $1 }' "$tsv")
fi

work=$(mktemp -d)
xvfb_pid="" jackd_pid=""
stop() {
  for pid in $jackd_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Xvfb chooses a free display itself and names it once it takes connections; -br: a black root,
# not the default pattern, under the windows.
: > "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -dpi 96 -br 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 600); do
  [ "$(wc -l < "$work/displayfd")" -ge 1 ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || skip "Xvfb did not start: $(tail -n1 "$work/xvfb.log")"
  sleep 0.05
done
[ "$(wc -l < "$work/displayfd")" -ge 1 ] || skip "Xvfb gave no display in 30 s"
DISPLAY=":$(head -n1 "$work/displayfd")"
export DISPLAY

# The user's private server, in its turn with the tests' (tests/standalone/jack_server.h: one at a
# time, under one name); the programs may not start one of their own.
exec 9>"/tmp/orvt-jackd-$(id -u).lock"
flock 9
export JACK_DEFAULT_SERVER="orvt-private-$(id -u)" JACK_NO_START_SERVER=1
jackd -n "$JACK_DEFAULT_SERVER" -r -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
for _ in $(seq 1 300); do
  jack_lsp >/dev/null 2>&1 && break
  kill -0 "$jackd_pid" 2>/dev/null || skip "jackd did not start: $(tail -n1 "$work/jackd.log")"
  sleep 0.1
done
jack_lsp >/dev/null 2>&1 || skip "jackd took no client in 30 s"

echo "application start-up, exec to the editor's first whole frame, ms: median of $starts starts under"
echo "Xvfb with a JACK dummy server (48 kHz, 256), empty configuration; aim $aim_ms ms; load average $(cut -d' ' -f1-3 /proc/loadavg)"
fmt='%-12s %10s %10s %10s  %s\n'
printf "$fmt" "" "median" "fastest" "slowest" ""
rc=0
for code in "${codes[@]}"; do
  program="$dist/$code-amd64"
  [ -x "$program" ] || continue
  # The main window's class is the JACK client's name, the product code on a server of our own.
  if ! out=$("$tool" --starts "$starts" "$program" "$code" 2>"$work/err"); then
    printf "$fmt" "$code" - - - "failed: $(tail -n1 "$work/err")"
    rc=1
    continue
  fi
  median=$(awk -F= '$1 == "startup.median_ms" { print $2 }' <<< "$out")
  lo=$(awk -F= '$1 == "startup.ms" { print $2 }' <<< "$out" | sort -g | head -n1)
  hi=$(awk -F= '$1 == "startup.ms" { print $2 }' <<< "$out" | sort -g | tail -n1)
  printf "$fmt" "$code" "$median" "$lo" "$hi" "$(awk -v a="$median" -v b="$aim_ms" 'BEGIN { print (a <= b ? "ok" : "MISS") }')"
done
exit $rc
