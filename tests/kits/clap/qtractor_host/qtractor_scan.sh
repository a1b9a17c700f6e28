#!/usr/bin/env bash
# A host built with the real headers judges the layer: Qtractor's plug-in scanner reads
# "CLAP:<path>" lines on standard input and prints one record per plug-in found,
#   CLAP|name|audio ins:outs|midi ins:outs|control ins:outs|flags|path|index|id
# It runs headless, in a private home, so nothing of the user's is read or written.
#   qtractor_scan.sh MODULE WORKDIR NAME PARAMS [FLAGS]   (FLAGS: the flag the record must carry, GUI)
set -u
module=$1 work=$2 name=$3 params=$4 want_flag=${5-GUI}
scanner=""
for d in /usr/lib/x86_64-linux-gnu/qtractor /usr/lib/qtractor /usr/libexec/qtractor; do
  [ -x "$d/qtractor_plugin_scan" ] && scanner="$d/qtractor_plugin_scan" && break
done
[ -n "$scanner" ] || { echo "FAIL: qtractor_plugin_scan not found (package qtractor)"; exit 1; }
rm -rf "$work" && mkdir -p "$work"
out=$(echo "CLAP:$module" | HOME="$work" XDG_CONFIG_HOME="$work/config" DISPLAY= QT_QPA_PLATFORM=offscreen \
      timeout 60 "$scanner" 2>"$work/stderr")
echo "$out"
rc=0
# A module's own log lines share standard output with the records.
record=$(grep -m1 '^CLAP|' <<<"$out")
IFS='|' read -r kind got_name audio midi controls flags path _ <<<"$record"
check() {  # check WHAT GOT WANT
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: got '$2', want '$3'"
    rc=1
  fi
}
check kind "$kind" CLAP
check name "$got_name" "$name"
check "audio ins:outs" "$audio" 2:2
check "midi ins:outs" "$midi" 0:0
check "parameters" "$controls" "$params:0"
check path "$path" "$module"
if [ -n "$want_flag" ]; then
  case ",$flags," in *,"$want_flag",*) ;; *) echo "FAIL: flags '$flags' lack $want_flag"; rc=1 ;; esac
fi
[ $rc = 0 ] && echo "qtractor scan matches"
exit $rc
