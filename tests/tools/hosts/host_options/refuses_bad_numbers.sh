#!/usr/bin/env bash
# vst3host with each bad numeric option: exit code 2 and a message naming the option, before
# anything is loaded. Usage: refuses_bad_numbers.sh HOST BUNDLE
host=$1 bundle=$2
fail=0
while read -r option args; do
  [ -z "$option" ] && continue
  out=$("$host" --process $option $args "$bundle" 2>&1 >/dev/null)
  rc=$?
  if [ $rc -ne 2 ] || ! grep -q -- "${option}" <<<"$out"; then
    echo "FAIL: $option $args: exit $rc, stderr: $out"
    fail=1
  else
    echo "ok: $option $args: $out"
  fi
done <<'CASES'
--rate -48000
--rate nan
--rate 0
--rate 48k
--seconds -1
--seconds nan
--seconds 1e12
--block 2147483647
--block 0
--block abc
--editor-seconds inf
--bench-runs 0
--seconds 3600 --rate 384000
CASES
exit $fail
