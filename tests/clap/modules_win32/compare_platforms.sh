#!/usr/bin/env bash
# One CLAP product played by the Windows module under wine and by the Linux module natively must
# give the same audio within float rounding: at its start values and with every parameter set
# to each of a few values from the second block on.
#   compare_platforms.sh WINEPREFIX WIN_HOST LINUX_HOST COMPARE WIN_MODULE LINUX_MODULE SCRATCH TOLERANCE
set -eu
prefix=$1 win_host=$2 linux_host=$3 compare=$4 win_module=$5 linux_module=$6 scratch=$7 tol=$8
here=$(dirname "$0")
mkdir -p "$scratch"
count=$("$linux_host" "$linux_module" --params | sed -n 's/^params\.count=//p')
[ -n "$count" ] || { echo "no parameters found"; exit 1; }
common=(--process --signal pink --rate 48000 --block 512 --seconds 0.25)
for value in start 0.25 0.6 1; do
  sets=()
  if [ "$value" != start ]; then
    # Host Bypass (the last parameter) stays off, so the product is heard.
    for ((id = 0; id < count - 1; id++)); do sets+=(--set "$id=$value@0:1"); done
  fi
  "$linux_host" "$linux_module" "${common[@]}" "${sets[@]}" --out "$scratch/linux_$value.wav" >/dev/null
  "$here/../../../tools/ci/wine-run.sh" "$prefix" "$win_host" "${common[@]}" "${sets[@]}" \
    --out "$scratch/win_$value.wav" "$win_module" >/dev/null
  echo -n "values $value: "
  "$compare" "$scratch/linux_$value.wav" "$scratch/win_$value.wav" "$tol"
done
