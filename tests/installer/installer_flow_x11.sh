#!/usr/bin/env bash
# Whole installers driven like a user under Xvfb, as an unprivileged user with a private HOME:
# the VST3 and CLAP kinds install one product into the picked folder, the files equal dist/ and
# a host's scanner finds them; Escape on the welcome box leaves through the exit box; Ctrl-C in
# the middle of the unpack and a run without a display leave no temporary folder; root is
# refused with 255. Prints the time from start to the finished box for the VST3 kind.
#   installer_flow_x11.sh DIST_DIR WORK_DIR
# WORK_DIR keeps the logs and the scanners' files. Everything the installer's user touches (the
# installer programs, their homes and the folders they fill) lies in a folder made for this run
# under TMPDIR (else /tmp) and removed at its end: the checkout may lie where that user cannot
# go, such as root's own home.
set -u
dist=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
root_dir=$(cd "$here/../.." && pwd)
code=ORV731EA
rc=0
fail() { echo "FAIL: $*"; rc=1; }
# A set-up that cannot work ends the run at once, saying why.
cannot() { echo "FAIL: $*"; exit 1; }

for tool in xdotool xprop cmp mktemp; do
  command -v "$tool" >/dev/null || cannot "'$tool' is not installed"
done
rm -rf "$work" && mkdir -p "$work"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvt-installer-flow.XXXXXX") ||
  cannot "no scratch folder could be made under ${TMPDIR:-/tmp}"
trap 'rm -rf "$scratch"' EXIT
as_user=()
if [ "$(id -u)" = 0 ]; then
  # The installer refuses root, so it runs as nobody, who may pass through the scratch folder to
  # the programs and homes made for it there but not list it.
  command -v setpriv >/dev/null || cannot "'setpriv' is not installed: the installer cannot be run as another user"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 0711 "$scratch"
fi
bin="$scratch/bin"
mkdir "$bin" && chmod 0755 "$bin"
# Modes of their own: a plain copy takes the caller's umask (0700 under umask 077, which the
# installer's user may not run).
for kind in "VST3 Plug-In" "CLAP Plug-In"; do
  [ -x "$dist/$code $kind - Installer" ] && install -m 0755 "$dist/$code $kind - Installer" "$bin/"
done
[ -x "$bin/$code VST3 Plug-In - Installer" ] || cannot "no VST3 installer in $dist"

# why_not_runnable FILE: why the installer's user may not run FILE: the first folder on its way
# that they may not enter, else a file system mounted noexec, else the file's own mode and owner.
why_not_runnable() {
  local d="" part
  local -a parts
  IFS=/ read -r -a parts <<<"${1%/*}"
  for part in "${parts[@]}"; do
    d+="$part/"
    "${as_user[@]}" test -x "$d" ||
      { echo "they may not enter $d ($(stat -c '%A %U:%G' "$d")): set TMPDIR to a folder they may enter"; return; }
  done
  if findmnt -no OPTIONS -T "$1" 2>/dev/null | tr , '\n' | grep -qx noexec; then
    echo "its file system ($(findmnt -no TARGET -T "$1")) is mounted noexec: set TMPDIR to a folder on another"
  else
    echo "its mode and owner ($(stat -c '%A %U:%G' "$1")) do not let them run it"
  fi
}
installer="$bin/$code VST3 Plug-In - Installer"
"${as_user[@]}" test -x "$installer" ||
  cannot "the installer's user cannot run $installer: $(why_not_runnable "$installer")"

# make_home NAME FOLDER: a home of the installer's user with an empty FOLDER in it; sets home.
make_home() {
  home="$scratch/$1"
  mkdir -p "$home/$2" || cannot "cannot make $home/$2"
  [ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$home"
  "${as_user[@]}" test -w "$home/$2" || cannot "the installer's user cannot write $home/$2"
}

# wait_for SECONDS COMMAND...: polls until the command succeeds; false at the limit.
wait_for() {
  local limit=$(( $1 * 10 )) i=0
  shift
  while ! "$@" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -ge $limit ] && return 1
    sleep 0.1
  done
}
window_of() {
  local w
  w=$(xdotool search --onlyvisible --name "^$1 - Installer\$" 2>/dev/null | head -n 1)
  [ -n "$w" ] && echo "$w"
}
temp_of() { sed -n 's/^\[Installer\] AD16:ID:\(.*\)$/\/tmp\/orvt-\1-install/p' "$1" | head -n 1; }
has_line() { grep -qF "$2" "$1"; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# start NAME KIND HOME: starts one installer in the background; sets pid, log, win.
start() {
  local name="$1 $2"
  log="$work/$1_$2_$RANDOM.log"
  : >"$log"
  ( cd "$3" && exec env -i DISPLAY="$DISPLAY" HOME="$3" PATH=/usr/bin:/bin ULXDPI=96 \
      "${as_user[@]}" "$bin/$name - Installer" >"$log" 2>&1 ) &
  pid=$!
  wait_for 30 window_of "$name" || { fail "$name: no window"; cat "$log"; return 1; }
  win=$(window_of "$name")
  # xdotool sends keys to a window that has the focus through the server's input path, which
  # on a display without a window manager (focus follows the pointer) reaches the window under
  # the pointer: keep ours on top and the pointer inside it.
  xdotool windowraise "$win"
  xdotool mousemove --window "$win" 20 20
  sleep 0.3
}
key() { xdotool key --window "$win" "$1"; sleep 0.3; }
# A click at logical (x, y) of the 640 x 480 page; the window is 800 x 600 on the fixture's
# 1920 x 1080 screen (scale 1.25).
click() {
  local x=$(( $1 * 5 / 4 )) y=$(( $2 * 5 / 4 ))
  xdotool mousemove --window "$win" "$x" "$y" click --window "$win" 1
  sleep 0.3
}
finish() {  # finish EXPECTED_STATUS
  wait_for 60 gone "$pid" || { fail "installer did not end"; kill "$pid"; }
  wait "$pid"; local st=$?
  [ "$st" = "$1" ] || fail "exit status $st, want $1"
}

# install KIND FOLDER: welcome Ok, enter FOLDER (the only entry of the private home besides
# ".."), Ok, confirm, wait for the finished box, Ok.
install() {
  local kind=$1 folder=$2
  make_home "home_$1" "$folder"
  local t0; t0=$(date +%s%N)
  start "$code" "$kind" "$home" || return 1
  local temp; temp=$(temp_of "$log")
  [ -d "$temp" ] || fail "$kind: no temporary folder $temp"
  key Return             # welcome: Ok
  click 200 121          # the browser starts in HOME: row 1 is the folder
  key Return             # browser: Ok with the folder entered
  wait_for 10 has_line "$log" "Install path $home/$folder" || fail "$kind: path not chosen"
  key Return             # confirmation: Ok
  wait_for 60 has_line "$log" "Copying files to $home/$folder" || fail "$kind: no copy"
  # The finished box follows the removal of the temporary folder.
  wait_for 60 test ! -e "$temp" || fail "$kind: temporary folder left"
  sleep 0.5
  local t1; t1=$(date +%s%N)
  echo "figure.$kind.start_to_finished_ms=$(( (t1 - t0) / 1000000 ))"
  # complete: Ok ends the program. The removal box stays up a moment after the folder goes and
  # logs nothing when the finished box replaces it, so on a busy machine a single Return can come
  # while the removal box (which takes no keys) is still up: Return again until the program ends.
  local tries=0
  until [ $tries -ge 30 ] || gone "$pid"; do
    key Return
    wait_for 2 gone "$pid"
    tries=$((tries + 1))
  done
  finish 0
}

# 1. The VST3 kind, then Ardour's scanner on the installed bundle.
if install "VST3 Plug-In" .vst3; then
  got="$scratch/home_VST3 Plug-In/.vst3/$code.vst3"
  cmp -s "$got/Contents/x86_64-linux/$code.so" "$dist/$code.vst3/Contents/x86_64-linux/$code.so" ||
    fail "VST3: installed library differs from dist"
  [ -d "$got/Contents/Resources" ] || fail "VST3: no Resources folder"
  [ "$(stat -c %a "$got/Contents/x86_64-linux/$code.so")" = 644 ] || fail "VST3: library mode"
  [ "$(stat -c %a "$got")" = 755 ] || fail "VST3: bundle mode"
  ( . "$root_dir/tools/ci/ardour_scan.sh"; ardour_scan "$got" "$work/ardour" >/dev/null
    [ "$(attr name)" = "$code" ] ) || fail "Ardour's scanner did not find the installed bundle"
fi

# 2. The CLAP kind, then Qtractor's scanner on the installed module.
if [ -x "$bin/$code CLAP Plug-In - Installer" ] && install "CLAP Plug-In" .clap; then
  got="$scratch/home_CLAP Plug-In/.clap/$code.clap"
  cmp -s "$got" "$dist/$code.clap" || fail "CLAP: installed module differs from dist"
  "$root_dir/tests/kits/clap/qtractor_host/qtractor_scan.sh" "$got" "$work/qtractor" "$code" 16 "" >"$work/q.log" ||
    { cat "$work/q.log"; fail "Qtractor's scanner did not find the installed module"; }
fi

# 3. Escape on the welcome box: the exit box, whose Ok ends the program; nothing installed.
make_home home_escape .vst3
if start "$code" "VST3 Plug-In" "$home"; then
  temp=$(temp_of "$log")
  # The window names its process and machine, for a window manager to offer to end it.
  props=$(xprop -id "$win" _NET_WM_PID WM_CLIENT_MACHINE)
  grep -qx "_NET_WM_PID(CARDINAL) = $pid" <<<"$props" || fail "escape: window does not name pid $pid: $props"
  grep -qxF "WM_CLIENT_MACHINE(STRING) = \"$(uname -n)\"" <<<"$props" || fail "escape: window does not name this machine: $props"
  key Escape
  wait_for 10 has_line "$log" "Exit installer" || fail "escape: no exit box"
  key Return
  finish 0
  [ -e "$temp" ] && fail "escape: temporary folder left"
  [ -z "$(ls -A "$home/.vst3")" ] || fail "escape: something was installed"
fi

# 4. Ctrl-C while unpacking: cancelled, no temporary folder left, exit 0.
make_home home_sigint .vst3
if start "$code" "VST3 Plug-In" "$home"; then
  temp=$(temp_of "$log")
  key Return; click 200 121; key Return; key Return
  wait_for 30 has_line "$log" "Unpacking Files" || fail "sigint: unpack did not start"
  kill -INT "$pid"
  finish 0
  has_line "$log" "Main: Caught SIGINT" || fail "sigint: not logged"
  [ -e "$temp" ] && fail "sigint: temporary folder left"
fi

# 5. No display: an error, a non-zero status and no temporary folder.
log="$work/nodisplay.log"
make_home home_nodisplay .vst3
( cd "$home" && exec env -i HOME="$home" PATH=/usr/bin:/bin "${as_user[@]}" "$bin/$code VST3 Plug-In - Installer" ) >"$log" 2>&1
st=$?
[ "$st" != 0 ] || fail "no display: exit status 0"
has_line "$log" "Unable to open display connection" || fail "no display: not logged"
temp=$(temp_of "$log"); [ -n "$temp" ] && [ -e "$temp" ] && fail "no display: temporary folder left"

# 6. Root is refused.
if [ "$(id -u)" = 0 ]; then
  "$dist/$code VST3 Plug-In - Installer" >"$work/root.log" 2>&1
  st=$?
  [ "$st" = 255 ] || fail "root: exit status $st, want 255"
  has_line "$work/root.log" "You appear to be running the installer as root." || fail "root: no refusal lines"
fi

[ $rc = 0 ] && echo "installer flow checks passed"
exit $rc
