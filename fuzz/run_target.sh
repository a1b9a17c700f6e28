#!/usr/bin/env bash
# Runs one fuzz target for $ORVT_FUZZ_SECONDS (3 when unset) on a working corpus grown from the
# committed seeds. Usage: run_target.sh PROGRAM ARTIFACT_PREFIX WORK_CORPUS SEED_CORPUS
program=$1 artifacts=$2 work=$3 seeds=$4
mkdir -p "$work" "$(dirname "$artifacts")"
exec "$program" -max_total_time="${ORVT_FUZZ_SECONDS:-3}" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$artifacts" "$work" "$seeds"
