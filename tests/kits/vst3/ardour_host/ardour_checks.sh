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

# The shared scan step (tools/ci/ardour_scan.sh).
. "$here/../../../../tools/ci/ardour_scan.sh"
ardour_scan "$bundle" "$work"

case "$mode" in
fixture)
  echo "scan.name=$(attr name)"
  echo "scan.vendor=$(attr vendor)"
  echo "scan.uid=$(attr uid)"
  [ "$(attr name)" = "ORVT Fixture Gain" ] || { echo "FAIL: scanned name"; exit 1; }
  [ "$(attr vendor)" = "Orvanta Ltd" ] || { echo "FAIL: scanned vendor"; exit 1; }
  [ "$(attr n_inputs)/$(attr n_outputs)" = "2/2" ] || { echo "FAIL: scanned channels"; exit 1; }
  # The shared session step (tools/ci/ardour_roundtrip.lua).
  lua=(timeout 120 ardour7-lua "$here/../../../../tools/ci/ardour_roundtrip.lua")
  "${lua[@]}" create "$work/session" Fixture VST3 "ORVT Fixture Gain" 0.25 >"$work/create.log" 2>&1 || true
  "${lua[@]}" reload "$work/session" Fixture VST3 "ORVT Fixture Gain" >"$work/reload.log" 2>&1 || true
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
