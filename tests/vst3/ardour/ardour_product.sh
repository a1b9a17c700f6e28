#!/usr/bin/env bash
# One product in Ardour, headless, in a private home: the scanner caches and reports it with
# its vendor and category; a dummy-backend session hosts it on a stereo track, sets three
# parameters, rolls audio, saves, reloads and reads the same values back.
#   ardour_product.sh BUNDLE WORKDIR CODE [CATEGORY PARAMETER_COUNT THIRD_INDEX]
# (defaults: the console EQ's EQ, 16 and 15; the third parameter set is Ardour's index THIRD_INDEX)
set -euo pipefail
bundle=$1 work=$2 code=$3 category=${4:-EQ} count=${5:-16} third=${6:-15}
here=$(cd "$(dirname "$0")" && pwd)

# The shared scan step (tools/ci/ardour_scan.sh).
. "$here/../../../tools/ci/ardour_scan.sh"
ardour_scan "$bundle" "$work"

for a in name vendor category n_inputs n_outputs; do echo "scan.$a=$(attr $a)"; done
[ "$(attr name)" = "$code" ] || { echo "FAIL: scanned name"; exit 1; }
[ "$(attr vendor)" = "Orvanta Ltd" ] || { echo "FAIL: scanned vendor"; exit 1; }
[ "$(attr category)" = "Fx|$category" ] || { echo "FAIL: scanned category"; exit 1; }
[ "$(attr n_inputs)/$(attr n_outputs)" = "2/2" ] || { echo "FAIL: scanned channels"; exit 1; }

# The shared session step (tools/ci/ardour_roundtrip.lua).
lua=(timeout 120 ardour7-lua "$here/../../../tools/ci/ardour_roundtrip.lua")
settings=(0=0.25 1=0.75 "$third=0.125")
"${lua[@]}" create "$work/session" EQ VST3 "$code" "${settings[@]}" >"$work/create.log" 2>&1 || true
"${lua[@]}" reload "$work/session" EQ VST3 "$code" "${settings[@]}" >"$work/reload.log" 2>&1 || true
grep -h "=" "$work/create.log" "$work/reload.log" || true
for want in "plugin.name=$code" "plugin.maker=Orvanta Ltd" "played=yes" "reloaded.name=$code" \
    "set.0=0.2500" "set.1=0.7500" "set.$third=0.1250" "reloaded.0=0.2500" "reloaded.1=0.7500" "reloaded.$third=0.1250"; do
  grep -hqxF "$want" "$work/create.log" "$work/reload.log" || { echo "FAIL: expected $want"; exit 1; }
done
# Ardour lists every declared parameter but the host bypass.
grep -hqxF "plugin.parameter_count=$count" "$work/create.log" || { echo "FAIL: parameter count"; exit 1; }
echo "result=ok"
