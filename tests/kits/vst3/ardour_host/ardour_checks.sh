#!/usr/bin/env bash
# Runs a VST3 module in Ardour, headless, in a private home (nothing of the user's is read or
# written):
#   ardour_checks.sh fixture BUNDLE WORKDIR          Ardour's scanner caches and reports the
#       bundle; a dummy-backend session hosts it on a stereo track, saves, reloads, reads back.
#   ardour_checks.sh compare BUNDLE WORKDIR VST3HOST our host's scan of BUNDLE must give the
#       same answers as Ardour's scanner.
set -euo pipefail
mode=$1 bundle=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

scanner=$(dpkg -L ardour 2>/dev/null | grep '/ardour-vst3-scanner$' | head -n 1 || true)
[ -x "$scanner" ] || { echo "FAIL: ardour-vst3-scanner not installed (scripts/deps.sh)"; exit 1; }
libdir=$(dirname "$scanner")

rm -rf "$work"
mkdir -p "$work/home/.vst3"
export HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config"
name=$(basename "$bundle")
# Ardour looks in ~/.vst3, and only at modules its scanner has cached under the same path.
cp -r "$bundle" "$HOME/.vst3/$name"
target="$HOME/.vst3/$name"
# A cache is valid only when it is newer than the module; a copy made in the same second as
# the scan would not count.
find "$target" -exec touch -d "1 minute ago" {} +

LD_LIBRARY_PATH="$libdir" "$scanner" -f -v "$target" >"$work/scan.log" 2>&1 || {
  cat "$work/scan.log"
  echo "FAIL: the scanner failed on $name"
  exit 1
}
cache=$(grep -o 'Saved VST3 plugin cache to .*' "$work/scan.log" | sed 's/^Saved VST3 plugin cache to //' | tail -n 1)
[ -f "$cache" ] || { cat "$work/scan.log"; echo "FAIL: no cache file"; exit 1; }

# attr NAME: one attribute of the cached class record, XML entities undone.
attr() {
  grep -o "<VST3Info [^>]*" "$cache" | head -n 1 | grep -o " $1=\"[^\"]*\"" | sed "s/^ $1=\"//; s/\"$//" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g'
}

case "$mode" in
fixture)
  echo "scan.name=$(attr name)"
  echo "scan.vendor=$(attr vendor)"
  echo "scan.uid=$(attr uid)"
  [ "$(attr name)" = "ORVT Fixture Gain" ] || { echo "FAIL: scanned name"; exit 1; }
  [ "$(attr vendor)" = "Orvanta Ltd" ] || { echo "FAIL: scanned vendor"; exit 1; }
  [ "$(attr n_inputs)/$(attr n_outputs)" = "2/2" ] || { echo "FAIL: scanned channels"; exit 1; }
  lua=(timeout 120 ardour7-lua "$here/session_roundtrip.lua")
  "${lua[@]}" create "$work/session" "ORVT Fixture Gain" 0.25 >"$work/create.log" 2>&1 || true
  "${lua[@]}" reload "$work/session" "ORVT Fixture Gain" >"$work/reload.log" 2>&1 || true
  grep -h "=" "$work/create.log" "$work/reload.log" || true
  for want in "plugin.name=ORVT Fixture Gain" "plugin.maker=Orvanta Ltd" "plugin.parameter_count=1" \
      "played=yes" "set.value=0.25" "reloaded.name=ORVT Fixture Gain" "reloaded.value=0.25"; do
    grep -hqxF "$want" "$work/create.log" "$work/reload.log" || { echo "FAIL: expected $want"; exit 1; }
  done
  ;;
compare)
  host=$4
  args=()
  for a in uid name vendor category version sdk-version url email n_inputs n_outputs n_aux_inputs \
      n_aux_outputs n_midi_inputs n_midi_outputs; do
    args+=(--expect "info.$a=$(attr "$a")")
  done
  # The bus counts come from an instance, as the scanner's do.
  "$host" --params "${args[@]}" "$target" | grep -E "^(info\.|FAIL|result)"
  ;;
*)
  echo "unknown mode $mode"
  exit 2
  ;;
esac
echo "result=ok"
