#!/usr/bin/env bash
# Protects claphost's refusals: bad numbers on the command line end with exit code 2 and a
# message naming the option; damaged state records leave the plug-in's settings as they were.
#   refusals.sh CLAPHOST MODULE SCRATCH_DIR
set -u
host=$1 module=$2 scratch=$3
mkdir -p "$scratch"
rc=0

while read -r option value; do
  out=$("$host" "$option" "$value" --process "$module" 2>&1)
  code=$?
  if [ "$code" != 2 ] || ! grep -q -- "$option" <<<"$out"; then
    echo "FAIL: $option $value gave exit $code: $out"
    rc=1
  fi
done <<'TABLE'
--rate -48000
--rate nan
--rate inf
--rate 0
--rate 48k
--seconds -1
--seconds 1e400
--block 2147483647
--block 0
--block 1.5
--bench-runs 0
--bench-block 0
--refuse-pushes -1
--set 0=nan
--set 0=0.5@-3
--set 0=0.5:x
--event x@3
--editor-seconds -0.1
--editor-resize 0x5
--editor-resize 300
TABLE

# State records: tag "FOG1", then the gain as a little-endian float. A refused record leaves
# the default gain; the good one moves it.
while read -r name hex want; do
  [ "$hex" = "-" ] && hex=""
  printf "$hex" >"$scratch/$name.bin"
  out=$("$host" --load-state "$scratch/$name.bin" "$module" 2>&1)
  unchanged=yes
  [ "$want" = true ] && unchanged=no
  for line in "state.file.load=$want" "state.file.unchanged=$unchanged"; do
    if ! grep -qxF "$line" <<<"$out"; then
      echo "FAIL: record $name: missing $line"
      rc=1
    fi
  done
done <<'TABLE'
empty - false
tag_only \x46\x4F\x47\x31 false
short \x46\x4F\x47\x31\x00\x00 false
wrong_tag \x46\x4F\x47\x32\x00\x00\x80\x3E false
nan \x46\x4F\x47\x31\x00\x00\xC0\x7F false
plus_inf \x46\x4F\x47\x31\x00\x00\x80\x7F false
minus_inf \x46\x4F\x47\x31\x00\x00\x80\xFF false
above_range \x46\x4F\x47\x31\x00\x00\xC0\x3F false
below_range \x46\x4F\x47\x31\x00\x00\x00\xBF false
good \x46\x4F\x47\x31\x00\x00\x80\x3E true
TABLE

[ $rc = 0 ] && echo "all refusals held"
exit $rc
