#!/usr/bin/env bash
# Runs a VST2 module in Ardour, headless, in a private home (nothing of the user's is read or
# written): Ardour's VST2 scanner caches and reports the module, our host's report agrees with
# it, and a dummy-backend session hosts it as LXVST on a stereo track, saves, reloads and
# reads the parameter back; the saved session holds the effect's bank chunk.
#   ardour_vst2_checks.sh MODULE WORKDIR VST2HOST NAME VENDOR VALUE BANK_BYTES
set -euo pipefail
module=$1 work=$2 host=$3 name=$4 vendor=$5 value=$6 bank_bytes=$7
here=$(cd "$(dirname "$0")" && pwd)

scanner=$(dpkg -L ardour 2>/dev/null | grep '/ardour-vst-scanner$' | head -n 1 || true)
[ -x "$scanner" ] || { echo "FAIL: ardour-vst-scanner not installed (scripts/deps.sh)"; exit 1; }
libdir=$(dirname "$scanner")

rm -rf "$work"
mkdir -p "$work/home/.vst"
export HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config"
# Ardour's Linux VST search path does not include ~/.vst by default; the session needs it.
export LXVST_PATH="$work/home/.vst"
# Ardour looks in ~/.vst, and takes a cache only when it is newer than the module: a copy made in
# the second of the scan would not count.
target="$HOME/.vst/$(basename "$module")"
cp "$module" "$target"
touch -d "1 minute ago" "$target"
LD_LIBRARY_PATH="$libdir" "$scanner" -f -v "$target" >"$work/scan.log" 2>&1 || {
  cat "$work/scan.log"
  echo "FAIL: the scanner failed on $(basename "$module")"
  exit 1
}
cache=$(grep -o 'Saved VST2 plugin cache to .*' "$work/scan.log" | sed 's/^Saved VST2 plugin cache to //' | tail -n 1)
[ -f "$cache" ] || { cat "$work/scan.log"; echo "FAIL: no cache file"; exit 1; }
attr() {
  grep -o "<VST2Info [^>]*" "$cache" | head -n 1 | grep -o " $1=\"[^\"]*\"" | sed "s/^ $1=\"//; s/\"$//" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g'
}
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

lua=(timeout 120 ardour7-lua "$here/session_roundtrip.lua")
"${lua[@]}" create "$work/session" "$name" "$value" >"$work/create.log" 2>&1 || true
"${lua[@]}" reload "$work/session" "$name" >"$work/reload.log" 2>&1 || true
grep -h "=" "$work/create.log" "$work/reload.log" || true
for want in "plugin.name=$name" "plugin.maker=$vendor" "played=yes" "set.value=$value" \
    "reloaded.name=$name" "reloaded.value=$value"; do
  grep -hqxF "$want" "$work/create.log" "$work/reload.log" || { echo "FAIL: expected $want"; exit 1; }
done
chunk=$(grep -o '<chunk program="[0-9]*">[^<]*' "$work/session/roundtrip.ardour" | head -n 1 | sed 's/^<chunk[^>]*>//')
saved=$(printf '%s' "$chunk" | base64 -d | wc -c)
echo "session.chunk.bytes=$saved"
[ "$saved" = "$bank_bytes" ] || { echo "FAIL: the session's chunk has $saved bytes, not $bank_bytes"; exit 1; }
echo "result=ok"
