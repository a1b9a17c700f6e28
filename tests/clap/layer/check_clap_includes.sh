#!/bin/bash
# The CLAP shell stands on the core alone: clap/ includes nothing from another format's shell.
#   check_clap_includes.sh SOURCE_ROOT
set -u
root=${1:?source root}
if hits=$(grep -rnE --include='*.h' --include='*.cpp' \
            '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(vst3|vst2|standalone)/' "$root/clap"); then
  echo "$hits" | sed "s|^$root/||"
  exit 1
fi
echo "clap/ includes no other format's shell"
