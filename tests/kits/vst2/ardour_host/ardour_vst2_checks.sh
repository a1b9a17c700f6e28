#!/usr/bin/env bash
# Runs a VST2 module in Ardour, headless, in a private home (nothing of the user's is read or
# written): Ardour's VST2 scanner caches and reports the module, our host's report agrees with
# it, and a dummy-backend session hosts it as LXVST on a stereo track, saves, reloads and
# reads the parameters back; the saved session holds the effect's bank chunk.
#   ardour_vst2_checks.sh MODULE WORKDIR VST2HOST NAME VENDOR SETTINGS BANK_BYTES
# SETTINGS: one VALUE for parameter 0, or INDEX=VALUE pairs separated by commas (values with at
# most four places, as they are read back to four).
set -euo pipefail
module=$1 work=$2 host=$3 name=$4 vendor=$5 value=$6 bank_bytes=$7
here=$(cd "$(dirname "$0")" && pwd)

# The shared scan step (tools/ci/ardour_scan.sh).
. "$here/../../../../tools/ci/ardour_scan.sh"
ardour_scan "$module" "$work" vst2
for a in id name creator n_inputs n_outputs can_process_replace has_editor is_instrument; do
  echo "scan.$a=$(attr $a)"
done
[ "$(attr name)" = "$name" ] || { echo "FAIL: scanned name"; exit 1; }
[ "$(attr creator)" = "$vendor" ] || { echo "FAIL: scanned vendor"; exit 1; }
[ "$(attr can_process_replace)/$(attr is_instrument)" = "1/0" ] || { echo "FAIL: scanned flags"; exit 1; }

# Our host reads the same record: the scanner's decimal ID is our packed four characters.
id_hex=$(printf '0x%08X' "$(attr id)")
"$host" --expect "effect.name=$(attr name)" --expect "effect.vendor=$(attr creator)" \
  --expect "effect.uniqueID.hex=$id_hex" --expect "effect.numInputs=$(attr n_inputs)" \
  --expect "effect.numOutputs=$(attr n_outputs)" --expect "effect.flags.hasEditor=$(attr has_editor)" \
  "$target" | grep -E '^(FAIL|result)'

# The shared session step (tools/ci/ardour_roundtrip.lua).
lua=(timeout 120 ardour7-lua "$here/../../../../tools/ci/ardour_roundtrip.lua")
IFS=, read -r -a settings <<<"$value"
wants=("plugin.name=$name" "plugin.maker=$vendor" "played=yes" "reloaded.name=$name")
if [ "${#settings[@]}" = 1 ] && [[ "$value" != *=* ]]; then
  wants+=("set.value=$value" "reloaded.value=$value")
else
  for s in "${settings[@]}"; do
    v=$(printf '%.4f' "${s#*=}")
    wants+=("set.${s%%=*}=$v" "reloaded.${s%%=*}=$v")
  done
fi
"${lua[@]}" create "$work/session" Fixture LXVST "$name" "${settings[@]}" >"$work/create.log" 2>&1 || true
"${lua[@]}" reload "$work/session" Fixture LXVST "$name" "${settings[@]}" >"$work/reload.log" 2>&1 || true
grep -h "=" "$work/create.log" "$work/reload.log" || true
for want in "${wants[@]}"; do
  grep -hqxF "$want" "$work/create.log" "$work/reload.log" || { echo "FAIL: expected $want"; exit 1; }
done
chunk=$(grep -o '<chunk program="[0-9]*">[^<]*' "$work/session/roundtrip.ardour" | head -n 1 | sed 's/^<chunk[^>]*>//')
saved=$(printf '%s' "$chunk" | base64 -d | wc -c)
echo "session.chunk.bytes=$saved"
[ "$saved" = "$bank_bytes" ] || { echo "FAIL: the session's chunk has $saved bytes, not $bank_bytes"; exit 1; }
echo "result=ok"
