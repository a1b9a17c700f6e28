#!/usr/bin/env bash
# Protects vst2host's files: a preset and a bank saved by one host run load into a fresh
# instance in another and bring their values with them; audio written by one run is read back
# by the next as its input.
#   files.sh HOST MODULE WORKDIR
set -u
host=$1 module=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
run() {  # run ARGS...: the host's checks pass
  local out
  out=$("$host" "$@" "$module")
  grep -E '^(FAIL|result)' <<<"$out"
  grep -qx result=ok <<<"$out"
}
# Program 1 ("Half") turned up to 0.75 by the fixture's test gesture.
run --program 1 --dispatch 50:0:=OFgT:0.75 --save-preset "$work/half.fxp" --save-bank "$work/bank.fxb" || exit 1
[ "$(stat -c %s "$work/half.fxp")" = 32 ] || { echo "FAIL: preset size"; exit 1; }
[ "$(stat -c %s "$work/bank.fxb")" = 64 ] || { echo "FAIL: bank size"; exit 1; }
run --load-preset "$work/half.fxp" --params --process --seconds 0.1 --expect chunk.load.preset=1 \
  --expect program.current=0 --expect program.current.name=Half --expect param.0.value=0.750000 \
  --expect process.out.0.gain_db=3.52 || exit 1
run --load-bank "$work/bank.fxb" --params --program 1 --expect chunk.load.bank=1 --expect program.0.name=Unity \
  --expect program.current.name=Half --expect param.0.value=0.750000 || exit 1
# Half gain written at 44.1 kHz, then read back through half gain again: -12 dB from the first input.
run --program 1 --process --rate 44100 --seconds 0.2 --signal sine --out "$work/half.wav" \
  --expect process.frames=8820 --expect process.out.0.rms_db=-15.05 || exit 1
run --program 1 --process --in "$work/half.wav" --expect process.frames=8820 --expect process.out.0.gain_db=-6.02 \
  --expect process.out.0.rms_db=-21.07
