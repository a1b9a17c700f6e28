#!/usr/bin/env bash
# Protects the Xvfb fixture against suites starting at the same moment: four fixtures started
# together get four different displays, each served by the fixture's own live server.
# Usage: xvfb_parallel_starts.sh XVFB_SH
fixture=$1
root=$(mktemp -d)
trap 'for i in 1 2 3 4; do "$fixture" stop "$root/$i" >/dev/null 2>&1; done; rm -rf "$root"' EXIT
for i in 1 2 3 4; do "$fixture" start "$root/$i" >/dev/null & done
wait
fail=0
seen=""
for i in 1 2 3 4; do
  display=$(cat "$root/$i/display" 2>/dev/null) pid=$(cat "$root/$i/pid" 2>/dev/null)
  if [ -z "$display" ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: fixture $i has no live server (display '$display', pid '$pid')"; fail=1; continue
  fi
  case " $seen " in *" $display "*) echo "FAIL: display $display handed out twice"; fail=1 ;; esac
  seen="$seen $display"
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 || { echo "FAIL: $display does not answer"; fail=1; }
done
echo "displays:$seen"
exit $fail
