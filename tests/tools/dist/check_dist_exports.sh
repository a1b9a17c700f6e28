#!/usr/bin/env bash
# Every plug-in module in dist/ exports exactly its format's entry points: VST3 GetPluginFactory,
# ModuleEntry, ModuleExit (InitDll and ExitDll on Windows); CLAP clap_entry; VST2 VSTPluginMain
# and main. Linux modules are read with nm -D, Windows DLLs from their PE export table. Every
# product of products.tsv must have its VST3 and VST2 module on both platforms; CLAP modules
# are checked wherever they exist.
#   check_dist_exports.sh DIST_ROOT PRODUCTS_TSV
set -euo pipefail
dist=$1 tsv=$2
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
fail=0 checked=0

exports() {
  if head -c 2 "$1" | grep -q MZ; then
    "$objdump" -p "$1" | awk '/\[Ordinal\/Name Pointer\] Table/ {t = 1; next} t && NF == 0 {t = 0} t {print $NF}' |
      sort | tr '\n' ' '
  else
    nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' '
  fi
}

check() {  # MODULE WANT
  local got
  got=$(exports "$1")
  checked=$((checked + 1))
  if [ "$got" != "$2" ]; then
    echo "FAIL: exports of $1: $got(want: $2)"
    fail=1
  else
    echo "ok: $1: $got"
  fi
}

need() {  # MODULE WANT
  if [ -f "$1" ]; then check "$1" "$2"; else echo "FAIL: missing $1"; fail=1; fi
}

codes=$(awk -F'\t' '!/^#/ && NF > 1 {print $1}' "$tsv")
vst2="VSTPluginMain main "
for code in $codes; do
  need "$dist/linux/$code.vst3/Contents/x86_64-linux/$code.so" "GetPluginFactory ModuleEntry ModuleExit "
  need "$dist/windows/$code.vst3/Contents/x86_64-win/$code.vst3" "ExitDll GetPluginFactory InitDll "
  need "$dist/linux/$code.so" "$vst2"
  need "$dist/windows/$code.dll" "$vst2"
done
shopt -s nullglob
for m in "$dist"/linux/*.clap "$dist"/windows/*.clap; do check "$m" "clap_entry "; done
echo "modules checked: $checked"
exit $fail
