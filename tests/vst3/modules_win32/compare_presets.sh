#!/usr/bin/env bash
# Every factory preset of one product, played by the Windows module under wine and by the
# Linux module natively, must give the same audio within float rounding.
#   compare_presets.sh WINEPREFIX WIN_HOST LINUX_HOST COMPARE WIN_BUNDLE LINUX_BUNDLE SCRATCH TOLERANCE
set -eu
prefix=$1 win_host=$2 linux_host=$3 compare=$4 win_bundle=$5 linux_bundle=$6 scratch=$7 tol=$8
here=$(dirname "$0")
mkdir -p "$scratch"
params=$("$linux_host" "$linux_bundle" --params)
count=$(sed -n 's/^programList\.0\.count=//p' <<<"$params")
tag=$(sed -n 's/^unit\.0\.programListId=//p' <<<"$params")
[ -n "$count" ] && [ -n "$tag" ] || { echo "no factory presets found"; exit 1; }
common=(--process --signal pink --rate 48000 --block 512 --seconds 0.25)
for ((i = 0; i < count; i++)); do
  # The preset value i/count selects preset i; the last is chosen with 1.0.
  value=$(awk -v i=$i -v n=$count 'BEGIN { printf "%.17g", (i == n - 1) ? 1.0 : i / n }')
  "$linux_host" "$linux_bundle" "${common[@]}" --set "$tag=$value" --out "$scratch/linux_$i.wav" >/dev/null
  "$here/../../../tools/ci/wine-run.sh" "$prefix" "$win_host" "${common[@]}" --set "$tag=$value" \
    --out "$scratch/win_$i.wav" "$win_bundle" >/dev/null
  echo -n "preset $i: "
  "$compare" "$scratch/linux_$i.wav" "$scratch/win_$i.wav" "$tol"
done
