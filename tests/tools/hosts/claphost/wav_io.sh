#!/usr/bin/env bash
# Protects claphost's audio files: a processed signal written as WAV, read back as input and
# processed again with the gain at full (+6 dB) gives the expected level.
#   wav_io.sh CLAPHOST MODULE SCRATCH_DIR
set -u
host=$1 module=$2 scratch=$3
mkdir -p "$scratch"
rc=0
out=$("$host" --process --signal sine --seconds 0.2 --out "$scratch/sine.wav" \
      --expect process.out.0.rms_db=-9.03 "$module" 2>&1) || { echo "FAIL writing: $out"; rc=1; }
out=$("$host" --process --in "$scratch/sine.wav" --set 0=1.0 --expect process.frames=9600 \
      --expect process.out.0.gain_db=6.02 --expect process.out.1.gain_db=6.02 "$module" 2>&1) ||
  { echo "FAIL reading: $out"; rc=1; }
out=$("$host" --process --in "$scratch/no-such.wav" "$module" 2>&1) && { echo "FAIL: a missing file was taken"; rc=1; }
[ $rc = 0 ] && echo "WAV output and input hold"
exit $rc
