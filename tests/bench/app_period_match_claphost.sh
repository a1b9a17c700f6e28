#!/usr/bin/env bash
# The application's period figure is only comparable with claphost's if the bench drives the
# product as claphost does: one second of the hosts' pink noise in periods of 256 through the
# application's bridge, and through the plug-in's process directly, gives the CLAP module's
# output under claphost with blocks of 256, bit for bit, with the same settings. The timed form
# then runs once and prints its figure.
# Usage: app_period_match_claphost.sh BENCH_APP_PERIOD CLAPHOST WAV_COMPARE MODULE SCRATCH
set -euo pipefail
bench=$1 claphost=$2 compare=$3 module=$4 scratch=$5
mkdir -p "$scratch"
sets=(--set 0=0.7 --set 1=0.3 --set 3=0.9 --set 4=0.6)

"$claphost" --process --signal pink --block 256 "${sets[@]}" --out "$scratch/clap.wav" "$module" > /dev/null
for path in "" --direct; do
  "$bench" "${sets[@]}" $path --out "$scratch/app$path.wav"
  "$compare" "$scratch/app$path.wav" "$scratch/clap.wav" 0
done
"$bench" "${sets[@]}" --bench-runs 1 | grep -E '^bench\.ns_per_stereo_sample=[0-9]+\.[0-9]+$'
