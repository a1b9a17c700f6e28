#!/usr/bin/env bash
# Protects vst2host's command line: numbers that are not whole, finite and in range are refused
# with a message and exit code 2 before anything is loaded.
#   bad_options.sh [--sample] MODULE HOST... (HOST may be a runner and the program, e.g.
#   wine-run.sh P host.exe). --sample runs four cases only: a wine start costs seconds, and the
#   parsing is the same code on both platforms.
set -u
sample=""
[ "$1" = --sample ] && { sample=1; shift; }
module=$1
shift
rc=0
while IFS= read -r args; do
  [ -z "$args" ] && continue
  [ -n "$sample" ] && ! grep -qxE -- '--(rate (-48000|nan)|seconds -1|block 2147483647)' <<<"$args" && continue
  # shellcheck disable=SC2086
  err=$("$@" $args "$module" 2>&1 >/dev/null)
  code=$?
  if [ $code != 2 ] || ! grep -q '^vst2host: ' <<<"$err"; then
    echo "FAIL: '$args' gave exit code $code: $err"
    rc=1
  else
    echo "refused '$args': $(head -n 1 <<<"$err")"
  fi
done <<'LIST'
--rate -48000
--rate 0
--rate nan
--rate inf
--rate 48k
--seconds -1
--seconds 1e9
--block 2147483647
--block 0
--block 1.5
--bench-runs 0
--knob-mode 3
--editor-seconds -0.5
--program -1
--set 0=nan
--set x=0.5
--set 0=0.5:-1
--dispatch 1
--dispatch 50:0:=GRd
--expect novalue
--no-such-option
--rate
LIST
[ $rc = 0 ] && echo "result=ok"
exit $rc
