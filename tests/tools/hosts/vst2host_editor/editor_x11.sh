#!/usr/bin/env bash
# Protects the VST2 editor on X11: its size before opening at two screen scales, embedding, the
# edits a knob drag sends, program stepping with LEFT, and a host window that is not valid.
#   editor_x11.sh VST2HOST MODULE PRODUCT KNOB_X KNOB_Y INDEX VALUE LAST_PROGRAM
# The knob at window point KNOB_X, KNOB_Y has host index INDEX and, dragged 10 pixels up in
# linear mode, sends VALUE; LAST_PROGRAM is the effect's last program.
set -u
host=$1 module=$2 product=$3 kx=$4 ky=$5 index=$6 value=$7 last=$8
rc=0
check() {  # check NAME OUTPUT PATTERN...; a failed check shows what the host said
  local name=$1 out=$2 missed=0
  shift 2
  for pat in "$@"; do
    if ! grep -qxF -- "$pat" <<<"$out"; then
      echo "FAIL $name: missing '$pat'"
      missed=1
    fi
  done
  [ $missed = 0 ] || { rc=1; sed "s/^/  $name| /" <<<"$out"; }
}

# The rectangle a host reads before it makes its window, at 96 and 192 dpi.
out=$(ULXDPI=96 "$host" --editor --editor-seconds 0.3 "$module" 2>&1)
check dpi96 "$out" editor.getRect=1 editor.rect=364x538 editor.open=1 editor.child_of_host=yes editor.viewable=yes \
  editor.child.size=364x538 "editor.child.wm_class=$product-VST" editor.idles=yes editor.close=1 \
  editor.children_after_close=0 effect.flags.hasEditor=1 result=ok
out=$(ULXDPI=192 "$host" --editor --editor-seconds 0.3 "$module" 2>&1)
check dpi192 "$out" editor.rect=728x1076 editor.child.size=728x1076 editor.close=1 result=ok

# Linear knob mode: one 10-pixel upward motion on the knob eases in to +2.8 %; one gesture.
drag="sleep 0.3; xdotool mousemove --window \$EDITOR_WINDOW $kx $ky mousedown 1 sleep 0.2 mousemove --window \$EDITOR_WINDOW $kx $((ky - 10)) sleep 0.2 mouseup 1"
out=$(ULXDPI=96 "$host" --editor --editor-seconds 1.5 --knob-mode 2 --editor-script "$drag" "$module" 2>&1)
check knob_drag "$out" editor.script=ok "host.call.0=beginEdit($index)" "host.call.1=automate($index, $value)" \
  "host.call.2=endEdit($index)"
if grep -q '^host.call.3=' <<<"$out"; then echo "FAIL knob_drag: more than one gesture"; rc=1; fi

# LEFT: the first press shows the current program's name, the second wraps from the first
# program to the last and tells the host its display changed.
left="sleep 0.3; xdotool mousemove --window \$EDITOR_WINDOW 202 11 click 1 sleep 0.3 click 1 sleep 0.2"
out=$(ULXDPI=96 "$host" --editor --editor-seconds 1.5 --editor-script "$left" "$module" 2>&1)
check left_wrap "$out" editor.script=ok editor.program=$last
if ! grep -qx 'host.call.[0-9]*=updateDisplay()' <<<"$out"; then echo "FAIL left_wrap: no display update"; rc=1; fi
n=$(grep -c '^host.call.[0-9]*=updateDisplay()' <<<"$out")
[ "$n" = 1 ] || { echo "FAIL left_wrap: $n display updates"; rc=1; }

# A host window that does not exist: two attempts 100 ms apart, each refusal logged; the host
# still hears 1 and keeps running.
out=$(ULXDPI=96 "$host" --editor --editor-seconds 0.3 --editor-invalid-parent "$module" 2>&1)
check invalid_parent "$out" editor.open=1 editor.child_of_host=no effect.close=1 result=ok
n=$(grep -cxF "[$product-VST] PM12:Plugin Editor - Host supplied window was not valid - retrying" <<<"$out")
[ "$n" = 2 ] || { echo "FAIL invalid_parent: $n retry lines"; rc=1; }

[ $rc = 0 ] && echo "all editor checks passed"
exit $rc
