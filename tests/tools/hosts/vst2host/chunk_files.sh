#!/usr/bin/env bash
# Protects chunks through files: a preset and a bank saved by one host run load into a fresh
# instance in another and bring their values with them.
#   chunk_files.sh HOST MODULE WORKDIR
set -u
host=$1 module=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$host" --program 1 --save-preset "$work/half.fxp" --save-bank "$work/bank.fxb" "$module" >/dev/null || exit 1
[ "$(stat -c %s "$work/half.fxp")" = 32 ] || { echo "FAIL: preset size"; exit 1; }
[ "$(stat -c %s "$work/bank.fxb")" = 64 ] || { echo "FAIL: bank size"; exit 1; }
"$host" --load-preset "$work/half.fxp" --process --seconds 0.1 --params \
  --expect chunk.load.preset=1 --expect param.0.value=0.250000 --expect process.out.0.gain_db=-6.02 \
  --expect program.current.name=Half "$module" | grep -E '^(FAIL|result)' || exit 1
"$host" --load-bank "$work/bank.fxb" --program 1 --expect chunk.load.bank=1 --expect program.current.name=Half \
  --expect param.0.value=0.250000 "$module" | grep -E '^(FAIL|result)'
