# Sourced by the Ardour checks: scans one VST3 bundle or VST2 module with Ardour's scanner for
# that format in a private home (nothing of the user's is read or written).
#   ardour_scan BUNDLE WORKDIR [vst3|vst2]        (vst3 when left out)
# sets HOME/XDG_* to the private home (and LXVST_PATH to its ~/.vst for VST2), `scanner`,
# `libdir` (for LD_LIBRARY_PATH), `target` (the module as Ardour sees it), `cache` (the
# scanner's cache file), and defines `attr NAME`: one attribute of the cached record, XML
# entities undone.
ardour_scan() {
  local bundle=$1 work=$2 name tool folder
  ardour_format=${3:-vst3}
  case "$ardour_format" in
  vst3) tool=ardour-vst3-scanner folder=.vst3 ;;
  vst2) tool=ardour-vst-scanner folder=.vst ;;
  *) echo "FAIL: unknown format $ardour_format"; exit 1 ;;
  esac
  scanner=$(dpkg -L ardour 2>/dev/null | grep "/$tool\$" | head -n 1 || true)
  [ -x "$scanner" ] || { echo "FAIL: $tool not installed (scripts/deps.sh)"; exit 1; }
  libdir=$(dirname "$scanner")

  rm -rf "$work"
  mkdir -p "$work/home/$folder"
  export HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config"
  # Ardour's Linux VST search path does not include ~/.vst by default; sessions need it.
  if [ "$ardour_format" = vst2 ]; then export LXVST_PATH="$work/home/.vst"; fi
  name=$(basename "$bundle")
  # Ardour looks only at modules its scanner has cached under the same path; a cache counts
  # only when it is newer than the module, so a copy made in the second of the scan would not
  # count.
  target="$HOME/$folder/$name"
  cp -r "$bundle" "$target"
  find "$target" -exec touch -d "1 minute ago" {} +

  LD_LIBRARY_PATH="$libdir" "$scanner" -f -v "$target" >"$work/scan.log" 2>&1 || {
    cat "$work/scan.log"
    echo "FAIL: the scanner failed on $name"
    exit 1
  }
  local saved="Saved ${ardour_format^^} plugin cache to "
  cache=$(grep -o "$saved.*" "$work/scan.log" | sed "s/^$saved//" | tail -n 1)
  [ -f "$cache" ] || { cat "$work/scan.log"; echo "FAIL: no cache file"; exit 1; }
}

attr() {
  grep -o "<${ardour_format^^}Info [^>]*" "$cache" | head -n 1 | grep -o " $1=\"[^\"]*\"" | sed "s/^ $1=\"//; s/\"$//" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g'
}
