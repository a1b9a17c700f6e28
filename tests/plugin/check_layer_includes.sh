#!/bin/bash
# The lower layers stay format-free: kits/, dsp/, the product core (plugin/) and the product
# families (products/) include nothing from a format shell, the editor, the dialogs or the
# toolkit's widgets and images. Prints every offending line; exits 1 when there is one.
#   check_layer_includes.sh SOURCE_ROOT
set -u
root=${1:?source root}
forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*"(vst3|clap|vst2|standalone|installer|editor|messagebox|UCP)/|^[[:space:]]*#[[:space:]]*include[[:space:]]*"ULX/(ulx_objects|ulx_images|ulx_vectors|ulx_fonts)/'
found=0
for layer in kits dsp plugin products; do
  [ -d "$root/$layer" ] || continue
  if hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cpp' "$forbidden" "$root/$layer"); then
    echo "$hits" | sed "s|^$root/||"
    found=1
  fi
done
# A layer that names its own folder as a sibling would escape the check above.
if hits=$(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*"\.\./' "$root/kits" "$root/dsp" "$root/plugin" "$root/products"); then
  echo "$hits" | sed "s|^$root/||"
  found=1
fi
[ $found -eq 0 ] && echo "kits/, dsp/, plugin/ and products/ include no format, editor or widget code"
exit $found
