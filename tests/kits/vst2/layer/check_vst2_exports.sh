#!/bin/sh
# Fails unless a VST2 module exports exactly its entry points, VSTPluginMain and main: the
# dynamic symbol table of a Linux .so, the export table of a Windows .dll.
#   check_vst2_exports.sh MODULE [OBJDUMP]
set -e
case "$1" in
*.dll)
  got=$(${2:-x86_64-w64-mingw32-objdump} -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')
  ;;
*)
  got=$(nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ')
  ;;
esac
want="VSTPluginMain main "
if [ "$got" != "$want" ]; then
  echo "exports of $1: $got (want: $want)"
  exit 1
fi
echo "exports of $1: $got"
