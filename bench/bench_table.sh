#!/usr/bin/env bash
# One table of what every engine and plug-in costs, side by side with the Debian zam-plugins
# peers: ns per stereo sample at 48 kHz, blocks of 512, pink noise at -12 dBFS, working
# settings. Engines per sample and in their run form (bench_engines, one block of the signal
# looped: the figures the engine aims are stated in); each engine again as the hosts drive its
# plug-ins (bench_engine_runs: the hosts' second of signal, the product's settings and set-up,
# with and without 16 parameter events per block); every product's module of each format that
# dist holds through its own host (vst3host, claphost, vst2host --bench; CLAP also with 16
# parameter events per block); peers through vst3host. Below it the console EQs and the bus
# compressor beside their peers from Debian's lsp-plugins-vst (VST2, through vst2host), skipped
# with a note where that package is not installed. A second table gives each format's shell
# overhead over its engine driven the same way and the spread between formats, against their
# aims. A third gives each standalone application's cost of one JACK period of 256 frames
# (bench_app_period_CODE) beside the CLAP module's in blocks of 256. The whole set is measured
# BENCH_ROUNDS times in turn (3), so a burst of load from elsewhere hits every row alike, and
# each figure is its lowest round.
# Usage: bench/bench_table.sh BUILD_DIR DIST_DIR [PRODUCTS_TSV]
set -euo pipefail

build=${1:?build dir}
dist=${2:?dist dir}
tsv=${3:-$(dirname "$0")/../products/products.tsv}
rounds=${BENCH_ROUNDS:-3}
engines="$build/bench/bench_engines"
engine_runs="$build/bench/bench_engine_runs"
bin="$build/tools/bin"
peers_dir=${ZAM_VST3_DIR:-/usr/lib/vst3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The formats: name | module suffix | host | extra host arguments.
formats=(
  "VST3|vst3|vst3host|"
  "CLAP|clap|claphost|"
  "CLAP 16 ev|clap|claphost|--bench-events 16"
  "VST2|so|vst2host|"
)

# What is known about a product, by code: label | engine benchmark, per sample | engine
# benchmark, run form | working settings as VST3 tag=value | the same by CLAP id (empty: as
# VST3) | the same by VST2 index (empty: as VST3) | peer(s), "+" joined | peer settings, one
# list per peer, ";" between peers. A product of products.tsv without a row here still gets its
# plug-in figures, with default settings.
products=(
  "ORV731EA|console EQ A|BM_ConsoleEq_Still/black:0/runs:0|BM_ConsoleEq_Still/black:0/runs:1|0=0.6 6=0.85 1=0.4 7=0.2 4=0.7 3=0.3 9=0.8 2=0.6 8=0.35 5=0.4|0=0.6 1=0.85 2=0.4 3=0.2 4=0.7 8=0.3 9=0.8 5=0.6 6=0.35 7=0.4||ZamEQ2|3=0.9 6=0.5 9=0.8 11=0.6"
  "ORV731EB|console EQ B|BM_ConsoleEq_Still/black:1/runs:0|BM_ConsoleEq_Still/black:1/runs:1|0=0.6 6=0.85 1=0.4 7=0.2 4=0.7 3=0.3 9=0.8 2=0.6 8=0.35 5=0.4|0=0.6 1=0.85 2=0.4 3=0.2 4=0.7 8=0.3 9=0.8 5=0.6 6=0.35 7=0.4||ZamEQ2|3=0.9 6=0.5 9=0.8 11=0.6"
  "ORV731E1|channel EQ|BM_ChannelEq|BM_ChannelEq_Run|0=0.35 1=0.75 3=0.6 10=1|||ZamEQ2|3=0.9 6=0.5 9=0.8 11=0.6"
  "ORV753C1|bus compressor|BM_BusCompressor|BM_BusCompressor_Run|0=0.8 4=0.5 2=0.4 3=1 8=1|||ZamCompX2|7=0.5 6=0.3"
  "ORV742D1|channel compressor|BM_ChannelCompressor|BM_ChannelCompressor_Run|1=0.5 4=0.3 10=1|1=0.5 4=0.3 9=1|1=0.5 4=0.3 9=1|ZamComp|7=0.5 6=0.3"
  "ORV742DA|console dynamics|BM_ConsoleDynamics|BM_ConsoleDynamics_Run|0=0.5 1=0.6 8=1 5=0.5 4=0.5|||ZamComp+ZamGate|7=0.5 6=0.3;5=0.8"
  "ORV764R1|plate reverb|BM_PlateReverb|BM_PlateReverb_Run|0=0.67 1=0.4 3=0.08 2=0.4 4=0.8 9=1|||"
)
# Peers from Debian's lsp-plugins-vst, VST2 modules through vst2host, beside the zam peers: code |
# module name | settings by parameter index. The para EQ x16 gets four bells (band k: type at
# 13 + 9k, 0.15 = Bell; frequency at 18 + 9k, 10 Hz × 2400^v; gain at 19 + 9k, 72 v − 36 dB;
# Q at 20 + 9k) at 10 kHz +7.5, 2.5 kHz −7.5, 400 Hz +9 and 100 Hz −6 dB, the console EQ's
# four bands; the stereo compressor keeps its 4:1 and gets a threshold (17) that takes about
# 7.5 dB off this signal.
lsp_eq4="13=0.15 18=0.8863 19=0.604 20=0.3  22=0.15 27=0.7077 28=0.396 29=0.3"
lsp_eq4+=" 31=0.15 36=0.474 37=0.625 38=0.3  40=0.15 45=0.2958 46=0.4167 47=0.3"
lsp_peers=(
  "ORV731EA|para-equalizer-x16-stereo|$lsp_eq4"
  "ORV731EB|para-equalizer-x16-stereo|$lsp_eq4"
  "ORV753C1|compressor-stereo|17=0.6"
)
lsp_dir=${LSP_VST_DIR:-/usr/lib/vst/lsp-plugins}

# Engine-only rows: label | per sample | run form.
engine_rows=(
  "console EQ A, all knobs sweeping|BM_ConsoleEq_AllKnobsSweeping/black:0/runs:0|BM_ConsoleEq_AllKnobsSweeping/black:0/runs:1"
)

# Aims, ns per stereo sample: each format over the run form, and the spread between formats.
declare -A aim=([VST3]=2 [CLAP]=2 ["CLAP 16 ev"]=4 [VST2]=1)
spread_aim=2

codes=$(awk -F'\t' '!/^#/ && NF > 1 { print $1 }' "$tsv")
row_of() { # CODE: the product's row, or a bare one named after its kind in products.tsv
  local r
  for r in "${products[@]}"; do [ "${r%%|*}" = "$1" ] && { echo "$r"; return; }; done
  awk -F'\t' -v c="$1" '$1 == c { printf "%s|%s||||||||\n", c, $2 }' "$tsv"
}

# Lowest value seen so far for a key, kept in one file per key.
keep_lowest() {
  local value=$2 file="$work/${1//[\/ ]/_}"
  [ -n "$value" ] || return 0
  if [ ! -f "$file" ] || awk -v a="$value" -v b="$(cat "$file")" 'BEGIN { exit !(a < b) }'; then
    echo "$value" > "$file"
  fi
}
lowest() { local file="$work/${1//[\/ ]/_}"; [ -f "$file" ] && cat "$file" || true; }

host_ns_with() { # PROGRAM MODULE EXTRA [TAG=VALUE...]: a --bench run's figure
  local program=$1 module=$2 extra=$3
  shift 3
  local args=()
  for s in "$@"; do args+=(--set "$s"); done
  # shellcheck disable=SC2086
  "$program" $extra "${args[@]}" --bench-runs 5 "$module" 2>/dev/null |
    awk -F= '$1 == "bench.ns_per_stereo_sample" { print $2 }' || true
}
host_ns() { # HOST MODULE EXTRA [TAG=VALUE...]
  local host=$1 module=$2 extra=$3
  shift 3
  host_ns_with "$bin/$host" "$module" "--bench $extra" "$@"
}

app_ns() { # CODE EXTRA [ID=VALUE...]: the application's period figure, when its bench is built
  local program="$build/bench/bench_app_period_$1" extra=$2
  shift 2
  [ -x "$program" ] || return 0
  local args=()
  for s in "$@"; do args+=(--set "$s"); done
  # shellcheck disable=SC2086
  "$program" --period "$app_period" $extra "${args[@]}" --bench-runs 5 2>/dev/null |
    awk -F= '$1 == "bench.ns_per_stereo_sample" { print $2 }' || true
}
app_period=256

filter=""
for r in "${products[@]}"; do IFS='|' read -r _ _ a b _ <<< "$r"; filter+="$a\$|$b\$|"; done
for r in "${engine_rows[@]}"; do IFS='|' read -r _ a b <<< "$r"; filter+="$a\$|$b\$|"; done
filter="^(${filter%|})"

for ((round = 1; round <= rounds; ++round)); do
  "$engines" --benchmark_filter="$filter" --benchmark_min_time=0.3 --benchmark_format=json 2>/dev/null |
    awk -F'"' '/"name":/ { name = $4 } /"per_stereo_sample":/ { split($3, v, /[:,]/); printf "%s %.2f\n", name, v[2] * 1e9 }' \
      > "$work/engines.txt"
  while read -r name ns; do keep_lowest "engine:$name" "$ns"; done < "$work/engines.txt"
  keep_lowest "plugin:fixture" "$(host_ns vst3host "$build/fixtures/OrvtFixtureGain.vst3" "")"
  for code in $codes; do
    IFS='|' read -r _ _ _ _ vst3_sets clap_sets vst2_sets peer peer_sets <<< "$(row_of "$code")"
    # The engine alone, as claphost drives the CLAP module (settings by CLAP id).
    # shellcheck disable=SC2086
    keep_lowest "hosted:$code" "$(host_ns_with "$engine_runs" "$code" "" ${clap_sets:-$vst3_sets})"
    # shellcheck disable=SC2086
    keep_lowest "hosted 16 ev:$code" "$(host_ns_with "$engine_runs" "$code" "--bench-events 16" ${clap_sets:-$vst3_sets})"
    for f in "${formats[@]}"; do
      IFS='|' read -r name suffix host extra <<< "$f"
      module="$dist/$code.$suffix"
      [ -e "$module" ] || continue
      case $name in
        CLAP*) sets=${clap_sets:-$vst3_sets} ;;
        VST2) sets=${vst2_sets:-$vst3_sets} ;;
        *) sets=$vst3_sets ;;
      esac
      # shellcheck disable=SC2086
      keep_lowest "$name:$code" "$(host_ns "$host" "$module" "$extra" $sets)"
    done
    # The application's JACK period beside the CLAP module in blocks of the same size.
    # shellcheck disable=SC2086
    keep_lowest "app:$code" "$(app_ns "$code" "" ${clap_sets:-$vst3_sets})"
    # shellcheck disable=SC2086
    keep_lowest "app direct:$code" "$(app_ns "$code" --direct ${clap_sets:-$vst3_sets})"
    if [ -e "$dist/$code.clap" ]; then
      # shellcheck disable=SC2086
      keep_lowest "CLAP $app_period:$code" \
        "$(host_ns claphost "$dist/$code.clap" "--bench-block $app_period" ${clap_sets:-$vst3_sets})"
    fi
    for r in "${lsp_peers[@]}"; do
      IFS='|' read -r c name sets <<< "$r"
      [ "$c" = "$code" ] && [ -e "$lsp_dir/$name.so" ] || continue
      # shellcheck disable=SC2086
      keep_lowest "lsp:$code" "$(host_ns vst2host "$lsp_dir/$name.so" "" $sets)"
    done
    if [ -n "$peer" ] && [ -d "$peers_dir" ]; then
      IFS='+' read -r -a names <<< "$peer"
      IFS=';' read -r -a sets <<< "$peer_sets"
      for i in "${!names[@]}"; do
        [ -d "$peers_dir/${names[$i]}.vst3" ] || continue
        # shellcheck disable=SC2086
        keep_lowest "peer:${names[$i]}" "$(host_ns vst3host "$peers_dir/${names[$i]}.vst3" "" ${sets[$i]:-})"
      done
    fi
  done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.2f", a / b }'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "") print "-"; else printf "%+.2f", a - b }'; }
show() { [ -n "$1" ] && awk -v v="$1" 'BEGIN { printf "%.2f", v }' || echo "-"; }
# "ok" or "MISS" for a figure against its aim; nothing where there is no figure.
mark() { [ "$1" = "-" ] && return 0; awk -v a="$1" -v b="$2" 'BEGIN { printf (a <= b ? "ok" : "MISS") }'; }

echo "ns per stereo sample, 48 kHz, blocks of 512, pink noise -12 dBFS, working settings;"
echo "lowest of $rounds alternating rounds; mono plug-ins and peers count twice; load average $(cut -d' ' -f1-3 /proc/loadavg)"
fmt='%-34s %9s %9s %9s %9s %10s %9s  %-16s %9s %10s %10s\n'
printf "$fmt" "" "engine" "engine" "VST3" "CLAP" "CLAP" "VST2" "peer" "peer" "VST3/peer" "run/peer"
printf "$fmt" "" "per-smp" "run form" "" "" "16 ev/blk" "" "" "(VST3)" "" ""
for code in $codes; do
  IFS='|' read -r _ label per_sample run_form _ _ _ peer _ <<< "$(row_of "$code")"
  q=""
  if [ -n "$peer" ]; then
    IFS='+' read -r -a names <<< "$peer"
    for n in "${names[@]}"; do
      v=$(lowest "peer:$n")
      [ -n "$v" ] || { q=""; break; }
      q=$(awk -v a="${q:-0}" -v b="$v" 'BEGIN { printf "%.2f", a + b }')
    done
  fi
  p=$(lowest "VST3:$code")
  printf "$fmt" "$label ($code)" "$(show "$(lowest "engine:$per_sample")")" "$(show "$(lowest "engine:$run_form")")" \
    "$(show "$p")" "$(show "$(lowest "CLAP:$code")")" "$(show "$(lowest "CLAP 16 ev:$code")")" \
    "$(show "$(lowest "VST2:$code")")" "${peer:--}" "$(show "$q")" "$(ratio "$p" "$q")" \
    "$(ratio "$(lowest "engine:$run_form")" "$q")"
done
for r in "${engine_rows[@]}"; do
  IFS='|' read -r label per_sample run_form <<< "$r"
  printf "$fmt" "$label" "$(show "$(lowest "engine:$per_sample")")" "$(show "$(lowest "engine:$run_form")")" \
    - - - - - - - -
done
printf "$fmt" "host overhead (fixture gain)" - - "$(show "$(lowest plugin:fixture)")" - - - - - - -

echo
if [ -d "$lsp_dir" ]; then
  echo "beside the zam peers, Debian's lsp-plugins-vst through vst2host: the para EQ x16 with four bells"
  echo "on, the stereo compressor at 4:1 taking about 7.5 dB off (same signal, ns per stereo sample)"
  fmt_lsp='%-34s %9s %9s  %-26s %9s %10s %10s\n'
  printf "$fmt_lsp" "" "engine" "VST3" "LSP peer" "LSP" "VST3/LSP" "run/LSP"
  printf "$fmt_lsp" "" "run form" "" "" "(VST2)" "" ""
  for r in "${lsp_peers[@]}"; do
    IFS='|' read -r code name _ <<< "$r"
    IFS='|' read -r _ label _ run_form _ <<< "$(row_of "$code")"
    q=$(lowest "lsp:$code")
    p=$(lowest "VST3:$code")
    e=$(lowest "engine:$run_form")
    printf "$fmt_lsp" "$label ($code)" "$(show "$e")" "$(show "$p")" "$name" "$(show "$q")" "$(ratio "$p" "$q")" \
      "$(ratio "$e" "$q")"
  done
else
  echo "LSP peers skipped: Debian's lsp-plugins-vst is not installed (no $lsp_dir)."
fi

echo
echo "shell overhead over the engine driven as the hosts drive the plug-ins (bench_engine_runs: the"
echo "hosts' second of signal, the product's settings and set-up, pieces of at most 64 samples through"
echo "the run form, the same 16 events per block for the CLAP 16 ev column) and spread between formats"
echo "(max - min of VST3, CLAP, VST2), ns per stereo sample; aims: VST3 ${aim[VST3]}, CLAP ${aim[CLAP]}, CLAP with 16"
echo "events ${aim["CLAP 16 ev"]}, VST2 ${aim[VST2]}, spread $spread_aim."
fmt2='%-34s %9s %9s %12s %12s %12s %12s %12s\n'
printf "$fmt2" "" "engine" "engine" "VST3" "CLAP" "CLAP 16 ev" "VST2" "spread"
printf "$fmt2" "" "as hosted" "16 ev/blk" "" "" "" "" ""
for code in $codes; do
  IFS='|' read -r _ label _ <<< "$(row_of "$code")"
  e=$(lowest "hosted:$code")
  e16=$(lowest "hosted 16 ev:$code")
  cells=()
  for f in "${formats[@]}"; do
    name=${f%%|*}
    if [ "$name" = "CLAP 16 ev" ]; then base=$e16; else base=$e; fi
    d=$(minus "$(lowest "$name:$code")" "$base")
    cells+=("$d $(mark "$d" "${aim[$name]}")")
  done
  s=$(for name in VST3 CLAP VST2; do lowest "$name:$code"; done |
    awk 'NF { if (n == 0 || $1 < lo) lo = $1; if (n == 0 || $1 > hi) hi = $1; ++n }
         END { if (n < 2) print "-"; else printf "%.2f", hi - lo }')
  printf "$fmt2" "$label ($code)" "$(show "$e")" "$(show "$e16")" "${cells[@]}" "$s $(mark "$s" "$spread_aim")"
done

echo
echo "the standalone application: one JACK period of $app_period frames through its process (the bridge's"
echo "input events, the built-in plug-in, its output events; called without a JACK server, whose graph"
echo "and wake-ups are JACK's cost), beside the CLAP module under claphost in blocks of $app_period and the"
echo "built-in plug-in's process called directly in the same program; the same second of signal and"
echo "working settings, ns per stereo sample."
fmt3='%-34s %12s %12s %12s %12s %12s\n'
printf "$fmt3" "" "CLAP" "built-in" "application" "bridge" "application"
printf "$fmt3" "" "blocks $app_period" "direct" "period" "adds" "- CLAP"
for code in $codes; do
  IFS='|' read -r _ label _ <<< "$(row_of "$code")"
  a=$(lowest "app:$code")
  [ -n "$a" ] || continue
  c=$(lowest "CLAP $app_period:$code")
  d=$(lowest "app direct:$code")
  printf "$fmt3" "$label ($code)" "$(show "$c")" "$(show "$d")" "$(show "$a")" "$(minus "$a" "$d")" "$(minus "$a" "$c")"
done
