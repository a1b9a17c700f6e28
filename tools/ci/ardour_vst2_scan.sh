# Sourced by the Ardour VST2 checks: scans one VST2 module with Ardour's VST2 scanner in a
# private home (nothing of the user's is read or written).
#   ardour_vst2_scan MODULE WORKDIR
# sets HOME/XDG_* to the private home and LXVST_PATH to its ~/.vst, `scanner`, `libdir` (for
# LD_LIBRARY_PATH), `target` (the module as Ardour sees it), `cache` (the scanner's cache file),
# and defines `vst2_attr NAME`: one attribute of the cached record, XML entities undone.
ardour_vst2_scan() {
  local module=$1 work=$2
  scanner=$(dpkg -L ardour 2>/dev/null | grep '/ardour-vst-scanner$' | head -n 1 || true)
  [ -x "$scanner" ] || { echo "FAIL: ardour-vst-scanner not installed (scripts/deps.sh)"; exit 1; }
  libdir=$(dirname "$scanner")

  rm -rf "$work"
  mkdir -p "$work/home/.vst"
  export HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config"
  # Ardour's Linux VST search path does not include ~/.vst by default; sessions need it.
  export LXVST_PATH="$work/home/.vst"
  # A cache counts only when it is newer than the module, so a copy made in the second of the
  # scan would not count.
  target="$HOME/.vst/$(basename "$module")"
  cp "$module" "$target"
  touch -d "1 minute ago" "$target"

  LD_LIBRARY_PATH="$libdir" "$scanner" -f -v "$target" >"$work/scan.log" 2>&1 || {
    cat "$work/scan.log"
    echo "FAIL: the scanner failed on $(basename "$module")"
    exit 1
  }
  cache=$(grep -o 'Saved VST2 plugin cache to .*' "$work/scan.log" | sed 's/^Saved VST2 plugin cache to //' | tail -n 1)
  [ -f "$cache" ] || { cat "$work/scan.log"; echo "FAIL: no cache file"; exit 1; }
}

vst2_attr() {
  grep -o "<VST2Info [^>]*" "$cache" | head -n 1 | grep -o " $1=\"[^\"]*\"" | sed "s/^ $1=\"//; s/\"$//" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g'
}
