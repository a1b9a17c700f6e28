#!/usr/bin/env bash
# The fixture's wine prefix is private: booted with HOME at an empty folder, and with a program
# run in it that saves into each shell folder of its user, it leaves that folder empty once
# every program of the prefix has ended (wine's menu builder wrote there seconds after a boot).
#   wine_prefix_home.sh CI_TOOLS SCRATCH
# A prefix and home of its own under SCRATCH; the shared prefix of the other tests is left alone.
set -u
ci=$1 scratch=$2
home="$scratch/home" prefix="$scratch/prefix"
rc=0
fail() { echo "FAIL: $*"; rc=1; }

rm -rf "$scratch" && mkdir -p "$home" || { echo "FAIL: cannot make $home"; exit 1; }
export HOME="$home"
# Wine and the libraries it loads fall back on HOME for these.
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
# The scratch (a whole prefix, some 700 MB) stays for a look only when a check failed.
keep=1
trap '"$ci/wine-prefix.sh" stop "$prefix"; [ $keep = 1 ] || rm -rf "$scratch"' EXIT

# Persistence 0: the server ends with the last program, so `wineserver -w` below waits for the
# programs a boot or a run leaves behind, the menu builder among them.
"$ci/wine-prefix.sh" start "$prefix" 0 || { echo "FAIL: the prefix did not start"; exit 1; }

folders=(Desktop Documents Downloads Music Pictures Videos 'AppData\Roaming\Microsoft\Windows\Templates')
# No quotes: wine hands cmd an inner quote escaped, and cmd takes it into the path.
probe=""
for f in "${folders[@]}"; do
  probe+="${probe:+ & }echo probe>%USERPROFILE%\\$f\\orvt-probe.txt"
done
"$ci/wine-run.sh" "$prefix" cmd /c "$probe" || fail "the probe did not run: $probe"
for f in "${folders[@]}"; do
  unix=${f//\\//}
  compgen -G "$prefix/drive_c/users/*/$unix/orvt-probe.txt" >/dev/null ||
    fail "nothing saved into $f landed in the prefix"
done

timeout 120 env WINEPREFIX="$prefix" wineserver -w ||
  fail "programs of the prefix still ran 120 s after the probe"
left=$(cd "$home" && find . -mindepth 1 | sort)
[ -z "$left" ] || fail "the prefix wrote under HOME:"$'\n'"$left"

[ $rc = 0 ] && { echo "the prefix left HOME empty"; keep=0; }
exit $rc
