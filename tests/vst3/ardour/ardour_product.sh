#!/usr/bin/env bash
# One product in Ardour, headless, in a private home: the scanner caches and reports it with
# its vendor and category; a dummy-backend session hosts it on a stereo track, sets three
# parameters, rolls audio, saves, reloads and reads the same values back.
#   ardour_product.sh BUNDLE WORKDIR CODE [CATEGORY PARAMETER_COUNT THIRD_INDEX]
# (defaults: the console EQ's EQ, 16 and 15; the third parameter set is Ardour's index THIRD_INDEX)
set -euo pipefail
bundle=$1 work=$2 code=$3 category=${4:-EQ} count=${5:-16} third=${6:-15}
here=$(cd "$(dirname "$0")" && pwd)

scanner=$(dpkg -L ardour 2>/dev/null | grep '/ardour-vst3-scanner$' | head -n 1 || true)
[ -x "$scanner" ] || { echo "FAIL: ardour-vst3-scanner not installed (scripts/deps.sh)"; exit 1; }
libdir=$(dirname "$scanner")

rm -rf "$work"
mkdir -p "$work/home/.vst3"
export HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config"
name=$(basename "$bundle")
# Ardour looks in ~/.vst3, and only at modules its scanner has cached under the same path; a
# cache counts only when it is newer than the module.
cp -r "$bundle" "$HOME/.vst3/$name"
target="$HOME/.vst3/$name"
find "$target" -exec touch -d "1 minute ago" {} +

LD_LIBRARY_PATH="$libdir" "$scanner" -f -v "$target" >"$work/scan.log" 2>&1 || {
  cat "$work/scan.log"
  echo "FAIL: the scanner failed on $name"
  exit 1
}
cache=$(grep -o 'Saved VST3 plugin cache to .*' "$work/scan.log" | sed 's/^Saved VST3 plugin cache to //' | tail -n 1)
[ -f "$cache" ] || { cat "$work/scan.log"; echo "FAIL: no cache file"; exit 1; }
attr() {
  grep -o "<VST3Info [^>]*" "$cache" | head -n 1 | grep -o " $1=\"[^\"]*\"" | sed "s/^ $1=\"//; s/\"$//" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g'
}
for a in name vendor category n_inputs n_outputs; do echo "scan.$a=$(attr $a)"; done
[ "$(attr name)" = "$code" ] || { echo "FAIL: scanned name"; exit 1; }
[ "$(attr vendor)" = "Orvanta Ltd" ] || { echo "FAIL: scanned vendor"; exit 1; }
[ "$(attr category)" = "Fx|$category" ] || { echo "FAIL: scanned category"; exit 1; }
[ "$(attr n_inputs)/$(attr n_outputs)" = "2/2" ] || { echo "FAIL: scanned channels"; exit 1; }

export ORVT_ARDOUR_THIRD=$third
lua=(timeout 120 ardour7-lua "$here/product_roundtrip.lua")
"${lua[@]}" create "$work/session" "$code" >"$work/create.log" 2>&1 || true
"${lua[@]}" reload "$work/session" "$code" >"$work/reload.log" 2>&1 || true
grep -h "=" "$work/create.log" "$work/reload.log" || true
for want in "plugin.name=$code" "plugin.maker=Orvanta Ltd" "played=yes" "reloaded.name=$code" \
    "set.0=0.2500" "set.1=0.7500" "set.$third=0.1250" "reloaded.0=0.2500" "reloaded.1=0.7500" "reloaded.$third=0.1250"; do
  grep -hqxF "$want" "$work/create.log" "$work/reload.log" || { echo "FAIL: expected $want"; exit 1; }
done
# Ardour lists every declared parameter but the host bypass.
grep -hqxF "plugin.parameter_count=$count" "$work/create.log" || { echo "FAIL: parameter count"; exit 1; }
echo "result=ok"
