#!/bin/sh
# Fails unless the module's dynamic symbol table defines exactly the VST3 entry points.
set -e
got=$(nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ')
want="GetPluginFactory ModuleEntry ModuleExit "
if [ "$got" != "$want" ]; then
  echo "exports of $1: $got (want: $want)"
  exit 1
fi
echo "exports of $1: $got"
