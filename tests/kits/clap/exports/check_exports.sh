#!/bin/sh
# Fails unless a CLAP module exports exactly one symbol, clap_entry.
#   check_exports.sh MODULE     an ELF .clap (nm) or a Windows DLL .clap (its PE export table)
set -e
module=$1
if head -c 2 "$module" | grep -q MZ; then
  got=$(x86_64-w64-mingw32-objdump -p "$module" |
        awk '/\[Ordinal\/Name Pointer\] Table/ {t = 1; next} t && NF == 0 {t = 0} t {print $NF}' | sort | tr '\n' ' ')
else
  got=$(nm -D --defined-only "$module" | awk '{print $3}' | sort | tr '\n' ' ')
fi
if [ "$got" != "clap_entry " ]; then
  echo "exports of $module: $got (want: clap_entry)"
  exit 1
fi
echo "exports of $module: $got"
