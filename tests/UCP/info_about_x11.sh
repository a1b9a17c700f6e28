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
ok_click='sleep 0.4; xdotool mousemove --window $EDITOR_WINDOW 162 11 click 1; sleep 0.5
p=$(xdotool search --name "^'"$title"'$" | head -1); [ -n "$p" ] || { echo "no panel"; exit 11; }
g=$(xwininfo -id $p | tr -d " " | grep -E "^(Width|Height):" | tr "\n" " "); echo "panel.geometry=$g"
xdotool mousemove --window $p 400 395 click 1; sleep 0.5
if xdotool search --name "^'"$title"'$" >/dev/null; then echo "panel still open"; exit 12; fi'
out=$(ULXDPI=96 "$host" --editor --editor-seconds 2.5 --editor-script "$ok_click" "$bundle" 2>&1)
grep -qxF "editor.script=ok" <<<"$out" || fail "Ok closes the About box: $(grep -E 'panel|script' <<<"$out")"
grep -qxF "panel.geometry=Width:800 Height:600 " <<<"$out" || fail "panel size: $(grep panel.geometry <<<"$out")"

# A URL opener that fails, first on PATH.
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho "$1" > "%s/seen"\nexit 1\n' "$fake" > "$fake/xdg-open"
chmod +x "$fake/xdg-open"
link_click='sleep 0.4; xdotool mousemove --window $EDITOR_WINDOW 162 11 click 1; sleep 0.5
p=$(xdotool search --name "^'"$title"'$" | head -1); [ -n "$p" ] || { echo "no panel"; exit 11; }
xdotool mousemove --window $p 400 327 click 1; sleep 0.8
xdotool search --name "^'"$title"'$" >/dev/null || { echo "panel closed with the error box"; exit 12; }
xdotool mousemove --window $p 400 395 click 1; sleep 0.5
if xdotool search --name "^'"$title"'$" >/dev/null; then echo "error box did not close"; exit 13; fi'
out=$(PATH="$fake:$PATH" ULXDPI=96 "$host" --editor --editor-seconds 3 --editor-script "$link_click" "$bundle" 2>&1)
grep -qxF "editor.script=ok" <<<"$out" || fail "failing opener: $(grep -E 'panel|error box|script' <<<"$out")"
grep -qxF "[$product-VST3] ERROR: Failed starting xdg-open" <<<"$out" || fail "no opener error line"
[ -f "$fake/seen" ] && [ -n "$(cat "$fake/seen")" ] || fail "the opener did not get the address"

[ $rc = 0 ] && echo "INFO and About box checks passed"
exit $rc
