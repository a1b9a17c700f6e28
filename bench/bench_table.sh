#!/usr/bin/env bash
# One table of what every engine and plug-in costs, side by side with the Debian zam-plugins
# peers: ns per stereo sample at 48 kHz, blocks of 512, pink noise at -12 dBFS, working
# settings. Engines per sample and in their run form (bench_engines), plug-ins and peers through
# vst3host --bench. The whole set is measured BENCH_ROUNDS times in turn (3), so a burst of load
# from elsewhere hits every row alike, and each figure is its lowest round.
# Usage: bench/bench_table.sh BUILD_DIR DIST_DIR
set -euo pipefail

build=${1:?build dir}
dist=${2:?dist dir}
rounds=${BENCH_ROUNDS:-3}
engines="$build/bench/bench_engines"
host="$build/tools/bin/vst3host"
peers_dir=${ZAM_VST3_DIR:-/usr/lib/vst3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Rows: label | engine benchmark, per sample | engine benchmark, run form | plug-in and its
# --set working settings | peer(s), "+" joined | peer settings, one "--set" list per peer, ";"
# between peers.
rows=(
  "console EQ A|BM_ConsoleEq_Still/black:0/runs:0|BM_ConsoleEq_Still/black:0/runs:1|ORV731EA 0=0.6 6=0.85 1=0.4 7=0.2 4=0.7 3=0.3 9=0.8 2=0.6 8=0.35 5=0.4|ZamEQ2|3=0.9 6=0.5 9=0.8 11=0.6"
  "console EQ B|BM_ConsoleEq_Still/black:1/runs:0|BM_ConsoleEq_Still/black:1/runs:1|ORV731EB 0=0.6 6=0.85 1=0.4 7=0.2 4=0.7 3=0.3 9=0.8 2=0.6 8=0.35 5=0.4|ZamEQ2|3=0.9 6=0.5 9=0.8 11=0.6"
  "console EQ A, all knobs sweeping|BM_ConsoleEq_AllKnobsSweeping/black:0/runs:0|BM_ConsoleEq_AllKnobsSweeping/black:0/runs:1|||"
  "channel EQ|BM_ChannelEq|BM_ChannelEq_Run|ORV731E1 0=0.35 1=0.75 3=0.6 10=1|ZamEQ2|3=0.9 6=0.5 9=0.8 11=0.6"
  "bus compressor|BM_BusCompressor|BM_BusCompressor_Run|ORV753C1 0=0.8 4=0.5 2=0.4 3=1 8=1|ZamCompX2|7=0.5 6=0.3"
  "channel compressor|BM_ChannelCompressor|BM_ChannelCompressor_Run|ORV742D1 1=0.5 4=0.3 10=1|ZamComp|7=0.5 6=0.3"
  "console dynamics|BM_ConsoleDynamics|BM_ConsoleDynamics_Run|ORV742DA 0=0.5 1=0.6 8=1 5=0.5 4=0.5|ZamComp+ZamGate|7=0.5 6=0.3;5=0.8"
  "plate reverb|BM_PlateReverb|BM_PlateReverb_Run|ORV764R1 0=0.67 1=0.4 3=0.08 2=0.4 4=0.8 9=1||"
)

# Lowest value seen so far for a key, kept in one file per key.
keep_lowest() {
  local key=$1 value=$2 file="$work/${1//\//_}"
  [ -n "$value" ] || return 0
  if [ ! -f "$file" ] || awk -v a="$value" -v b="$(cat "$file")" 'BEGIN { exit !(a < b) }'; then
    echo "$value" > "$file"
  fi
}
lowest() { local file="$work/${1//\//_}"; [ -f "$file" ] && cat "$file" || true; }

plugin_ns() { # BUNDLE [TAG=VALUE...]
  local bundle=$1
  shift
  local args=()
  for s in "$@"; do args+=(--set "$s"); done
  "$host" --bench --bench-runs 5 "${args[@]}" "$bundle" 2>/dev/null |
    awk -F= '$1 == "bench.ns_per_stereo_sample" { print $2 }'
}

filter=$(for r in "${rows[@]}"; do IFS='|' read -r _ a b _ <<< "$r"; printf '%s$|%s$|' "$a" "$b"; done)
filter="^(${filter%|})"

for ((round = 1; round <= rounds; ++round)); do
  "$engines" --benchmark_filter="$filter" --benchmark_min_time=0.3 --benchmark_format=json 2>/dev/null |
    awk -F'"' '/"name":/ { name = $4 } /"per_stereo_sample":/ { split($3, v, /[:,]/); printf "%s %.2f\n", name, v[2] * 1e9 }' \
      > "$work/engines.txt"
  while read -r name ns; do keep_lowest "engine:$name" "$ns"; done < "$work/engines.txt"
  keep_lowest "plugin:fixture" "$(plugin_ns "$build/fixtures/OrvtFixtureGain.vst3")"
  for r in "${rows[@]}"; do
    IFS='|' read -r _ _ _ plugin peer peer_sets <<< "$r"
    if [ -n "$plugin" ]; then
      read -r code sets <<< "$plugin"
      # shellcheck disable=SC2086
      keep_lowest "plugin:$code" "$(plugin_ns "$dist/$code.vst3" $sets)"
    fi
    if [ -n "$peer" ] && [ -d "$peers_dir" ]; then
      IFS='+' read -r -a names <<< "$peer"
      IFS=';' read -r -a sets <<< "$peer_sets"
      for i in "${!names[@]}"; do
        [ -d "$peers_dir/${names[$i]}.vst3" ] || continue
        # shellcheck disable=SC2086
        keep_lowest "peer:${names[$i]}" "$(plugin_ns "$peers_dir/${names[$i]}.vst3" ${sets[$i]:-})"
      done
    fi
  done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.2f", a / b }'; }
show() { [ -n "$1" ] && awk -v v="$1" 'BEGIN { printf "%.2f", v }' || echo "-"; }

echo "ns per stereo sample, 48 kHz, blocks of 512, pink noise -12 dBFS, working settings;"
echo "lowest of $rounds alternating rounds; mono peers count twice; load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %9s %9s %9s  %-16s %9s %10s %10s\n' "" "engine" "engine" "VST3" "peer" "peer" "VST3/peer" "run/peer"
printf '%-34s %9s %9s %9s  %-16s %9s %10s %10s\n' "" "per-smp" "run form" "plug-in" "" "(VST3)" "" ""
for r in "${rows[@]}"; do
  IFS='|' read -r label per_sample run_form plugin peer _ <<< "$r"
  e1=$(lowest "engine:$per_sample")
  e2=$(lowest "engine:$run_form")
  p=""
  [ -n "$plugin" ] && p=$(lowest "plugin:${plugin%% *}")
  q=""
  if [ -n "$peer" ]; then
    IFS='+' read -r -a names <<< "$peer"
    for n in "${names[@]}"; do
      v=$(lowest "peer:$n")
      [ -n "$v" ] || { q=""; break; }
      q=$(awk -v a="${q:-0}" -v b="$v" 'BEGIN { printf "%.2f", a + b }')
    done
  fi
  printf '%-34s %9s %9s %9s  %-16s %9s %10s %10s\n' "$label" "$(show "$e1")" "$(show "$e2")" "$(show "$p")" \
    "${peer:--}" "$(show "$q")" "$(ratio "$p" "$q")" "$(ratio "$e2" "$q")"
done
printf '%-34s %9s %9s %9s\n' "host overhead (fixture gain)" "-" "-" "$(show "$(lowest plugin:fixture)")"
