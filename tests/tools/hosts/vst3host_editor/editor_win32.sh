#!/usr/bin/env bash
# Protects the VST3 editor view on Windows (under wine): the resize corner under a host that
# compares the view's size with the request and one that never calls onSize.
#   editor_win32.sh WINE_RUN PREFIX VST3HOST BUNDLE SIZE
# Pressed 4 pixels inside the corner of the SIZE editor, three motions of 20 pixels: the host's
# window, the editor's window inside it and the stored size all end 60 pixels larger each way.
# The number of requests is not checked: the window system adds a motion of its own now and
# then when a window changes size under the pointer.
set -u
run=$1 prefix=$2 host=$3 bundle=$4 size=$5
w=${size%x*} h=${size#*x}
to="$((w + 60))x$((h + 60))"
points=""
for k in 0 1 2 3; do points="$points $((w - 4 + 20 * k)),$((h - 4 + 20 * k))"; done
rc=0
for mode in compare no-onsize; do
  if ! out=$("$run" "$prefix" "$host" "$bundle" --editor --editor-seconds 0.3 --resize-view $mode \
      --editor-drag "${points# }" --expect editor.attached=ok --expect editor.child_of_host=yes \
      --expect editor.viewable=yes --expect editor.child.size=$size --expect editor.last_resize=$to \
      --expect editor.final_size=$to --expect editor.host_window.final_size=$to \
      --expect editor.child.final_size=$to --expect editor.stored_size=$to \
      --expect editor.children_after_close=0 2>&1); then
    echo "FAIL corner_$mode"
    grep '^FAIL' <<<"$out"
    sed "s/^/  corner_$mode| /" <<<"$out" | grep -E '\| (editor\.|result=)'
    rc=1
  fi
done
[ $rc = 0 ] && echo "all editor checks passed"
exit $rc
