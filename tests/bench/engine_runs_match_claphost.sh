#!/usr/bin/env bash
# The bench table's base is only fair if bench_engine_runs computes what the CLAP module does:
# one second of the hosts' pink noise through the engine alone and through claphost, with the
# same settings, then with 16 events on the first parameter in every block, bit for bit.
# Usage: engine_runs_match_claphost.sh ENGINE_RUNS CLAPHOST WAV_COMPARE MODULE CODE SCRATCH
set -euo pipefail
engine_runs=$1 claphost=$2 compare=$3 module=$4 code=$5 scratch=$6
mkdir -p "$scratch"
sets=(--set 0=0.7 --set 1=0.3 --set 3=0.9 --set 4=0.6)

"$engine_runs" "${sets[@]}" --out "$scratch/engine.wav" "$code"
"$claphost" --process --signal pink "${sets[@]}" --out "$scratch/clap.wav" "$module" > /dev/null
"$compare" "$scratch/engine.wav" "$scratch/clap.wav" 0

# The events claphost --bench sends, here as scripted events of every block of the second (the
# last block is 384 samples long and keeps those that fall inside it).
default=$("$claphost" --params "$module" | awk -F= '$1 == "param.0.default" { print $2 }')
events=()
for ((block = 0; block < 94; ++block)); do
  for ((i = 0; i < 16; ++i)); do
    at=$((i * 512 / 16))
    ((block < 93 || at < 384)) || continue
    if ((i % 2)); then v=$default; else v=0.9; fi
    events+=(--set "0=$v@$at:$block")
  done
done
"$engine_runs" "${sets[@]}" --bench-events 16 --out "$scratch/engine_events.wav" "$code"
"$claphost" --process --signal pink "${sets[@]}" "${events[@]}" --out "$scratch/clap_events.wav" "$module" > /dev/null
"$compare" "$scratch/engine_events.wav" "$scratch/clap_events.wav" 0
