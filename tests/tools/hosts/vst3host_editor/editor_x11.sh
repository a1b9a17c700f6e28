#!/usr/bin/env bash
# Protects the VST3 editor view on X11: embedding, pumping, pointer edits, live resize under
# each way a host answers the view's resize request, retries.
#   editor_x11.sh VST3HOST BUNDLE PRODUCT SIZE KNOB_X KNOB_Y TAG VALUE [full]
# SIZE is the default window; the knob at window point KNOB_X, KNOB_Y has tag TAG and, dragged
# 10 pixels up in linear mode, sends VALUE. "full" adds the corner under the default host and
# the invalid-parent checks.
set -u
host=$1 bundle=$2 product=$3 size=$4 kx=$5 ky=$6 tag=$7 value=$8 full=${9:-}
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

out=$("$host" --editor --editor-seconds 0.5 "$bundle" 2>&1)
check embed "$out" editor.platform.x11=yes editor.platform.longer=no editor.size=$size editor.attached=ok \
  editor.child_of_host=yes editor.viewable=yes editor.child.size=$size "editor.child.wm_class=$product-VST3" \
  editor.run_loop.fd=registered editor.run_loop.timer_ms=40 editor.ticks_pumped=yes result=ok

# Linear knob mode: one 10-pixel upward motion on the knob eases in to +2.8 %.
drag="sleep 0.3; xdotool mousemove --window \$EDITOR_WINDOW $kx $ky mousedown 1 sleep 0.2 mousemove --window \$EDITOR_WINDOW $kx $((ky - 10)) sleep 0.2 mouseup 1"
out=$("$host" --editor --editor-seconds 1.5 --knob-mode 2 --editor-script "$drag" "$bundle" 2>&1)
check knob_drag "$out" editor.script=ok editor.descriptor_pumped=yes "handler.call.0=beginEdit($tag)" \
  "handler.call.1=performEdit($tag, $value)" "handler.call.2=endEdit($tag)"
if grep -q '^handler.call.3=' <<<"$out"; then echo "FAIL knob_drag: more than one gesture"; rc=1; fi

# The resize corner under a host that resizes only when the view's size differs from the
# request and one that never calls onSize: three motions of 20 pixels from 4 pixels inside the
# corner; the host's window, the editor's window inside it and the stored size all end 60
# pixels larger each way, with one request on the second motion and one at the release.
w=${size%x*} h=${size#*x}
to="$((w + 60))x$((h + 60))"
moves=""
for k in 0 1 2 3; do
  moves="$moves mousemove --window \$EDITOR_WINDOW $((w - 4 + 20 * k)) $((h - 4 + 20 * k)) sleep 0.1"
  [ $k = 0 ] && moves="$moves mousedown 1"
done
for mode in compare no-onsize; do
  out=$("$host" --editor --editor-seconds 1.5 --resize-view $mode --editor-script "sleep 0.3; xdotool$moves mouseup 1" \
    "$bundle" 2>&1)
  check "corner_$mode" "$out" editor.script=ok editor.resizes=2 editor.window_resizes=2 editor.last_resize=$to \
    editor.final_size=$to editor.host_window.final_size=$to editor.child.final_size=$to editor.stored_size=$to
done

if [ "$full" != full ]; then
  [ $rc = 0 ] && echo "all editor checks passed"
  exit $rc
fi

# The resize corner: three motions of 20 pixels, the size follows the second and the release.
corner='sleep 0.3; xdotool mousemove --window $EDITOR_WINDOW 360 534 mousedown 1 sleep 0.1 mousemove --window $EDITOR_WINDOW 380 554 sleep 0.1 mousemove --window $EDITOR_WINDOW 400 574 sleep 0.1 mousemove --window $EDITOR_WINDOW 420 594 sleep 0.2 mouseup 1'
out=$("$host" --editor --editor-seconds 1.5 --editor-script "$corner" "$bundle" 2>&1)
check corner_drag "$out" editor.script=ok editor.resizes=2 editor.last_resize=424x598 editor.final_size=424x598 \
  editor.stored_size=424x598

out=$("$host" --editor --editor-seconds 0.3 --editor-invalid-parent "$bundle" 2>&1)
check invalid_parent "$out" editor.attached=failed editor.attach_ms_at_least_200=yes editor.child_of_host=no \
  editor.viewable=yes
n=$(grep -cxF "[$product-VST3] PM12:Plugin Editor - Host supplied window was not valid - retrying" <<<"$out")
[ "$n" = 2 ] || { echo "FAIL invalid_parent: $n retry lines"; rc=1; }

[ $rc = 0 ] && echo "all editor checks passed"
exit $rc
