#!/usr/bin/env bash
# Protects INFO -> About box in a real host on X11: the console EQ's INFO button opens the
# pop-up panel, a click on Ok closes it, and with a failing URL opener a click on the link leaves
# the error box up (and the panel open) until its Ok.
#   info_about_x11.sh VST3HOST BUNDLE PRODUCT
set -u
host=$1 bundle=$2 product=$3
rc=0
title="$product VST3 Plug-In"
fail() { echo "FAIL $*"; rc=1; }

# INFO sits at window (162, 11): the 144-pixel console EQ panel is centred in the 364-pixel view.
# At DPI scale 1 on the 1920x1080 display the panel is 800x600 (scale 1.25): Ok's centre is at
# window (400, 395), the link's at about (400, 327).
# The scripts wait for the panel to show or go (up to 20 s each: a loaded machine can take
# seconds to answer a click); the host pumps the editor until its script exits.
waits='wait_shown() { for _ in $(seq 100); do p=$(xdotool search --onlyvisible --name "^'"$title"'$" | head -1); [ -n "$p" ] && return 0; sleep 0.2; done; return 1; }
wait_gone() { for _ in $(seq 100); do xdotool search --name "^'"$title"'$" >/dev/null || return 0; sleep 0.2; done; return 1; }
'
ok_click="$waits"'sleep 0.4; xdotool mousemove --window $EDITOR_WINDOW 162 11 click 1
wait_shown || { echo "no panel"; exit 11; }
g=$(xwininfo -id $p | tr -d " " | grep -E "^(Width|Height):" | tr "\n" " "); echo "panel.geometry=$g"
xdotool mousemove --window $p 400 395 click 1
wait_gone || { echo "panel still open"; exit 12; }'
out=$(ULXDPI=96 "$host" --editor --editor-seconds 2.5 --editor-script "$ok_click" "$bundle" 2>&1)
grep -qxF "editor.script=ok" <<<"$out" || fail "Ok closes the About box: $(grep -E 'panel|script' <<<"$out")"
grep -qxF "panel.geometry=Width:800 Height:600 " <<<"$out" || fail "panel size: $(grep panel.geometry <<<"$out")"

# A URL opener that fails, first on PATH.
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho "$1" > "%s/seen"\nexit 1\n' "$fake" > "$fake/xdg-open"
chmod +x "$fake/xdg-open"
# The opener's record shows the link was followed; the error box then keeps the panel up.
link_click="$waits"'sleep 0.4; xdotool mousemove --window $EDITOR_WINDOW 162 11 click 1
wait_shown || { echo "no panel"; exit 11; }
xdotool mousemove --window $p 400 327 click 1
for _ in $(seq 100); do [ -s "'"$fake"'/seen" ] && break; sleep 0.2; done; sleep 0.8
xdotool search --name "^'"$title"'$" >/dev/null || { echo "panel closed with the error box"; exit 12; }
xdotool mousemove --window $p 400 395 click 1
wait_gone || { echo "error box did not close"; exit 13; }'
out=$(PATH="$fake:$PATH" ULXDPI=96 "$host" --editor --editor-seconds 3 --editor-script "$link_click" "$bundle" 2>&1)
grep -qxF "editor.script=ok" <<<"$out" || fail "failing opener: $(grep -E 'panel|error box|script' <<<"$out")"
grep -qxF "[$product-VST3] ERROR: Failed starting xdg-open" <<<"$out" || fail "no opener error line"
[ -f "$fake/seen" ] && [ -n "$(cat "$fake/seen")" ] || fail "the opener did not get the address"

[ $rc = 0 ] && echo "INFO and About box checks passed"
exit $rc
