# Sourced by the Ardour checks: scans one VST3 bundle with Ardour's scanner in a private home
# (nothing of the user's is read or written).
#   ardour_scan BUNDLE WORKDIR
# sets HOME/XDG_* to the private home, `scanner`, `libdir` (for LD_LIBRARY_PATH), `target` (the
# bundle as Ardour sees it), `cache` (the scanner's cache file), and defines `attr NAME`: one
# attribute of the cached class record, XML entities undone.
ardour_scan() {
  local bundle=$1 work=$2 name
  scanner=$(dpkg -L ardour 2>/dev/null | grep '/ardour-vst3-scanner$' | head -n 1 || true)
  [ -x "$scanner" ] || { echo "FAIL: ardour-vst3-scanner not installed (scripts/deps.sh)"; exit 1; }
  libdir=$(dirname "$scanner")

  rm -rf "$work"
  mkdir -p "$work/home/.vst3"
  export HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config"
  name=$(basename "$bundle")
  # Ardour looks in ~/.vst3, and only at modules its scanner has cached under the same path; a
  # cache counts only when it is newer than the module, so a copy made in the second of the
  # scan would not count.
  cp -r "$bundle" "$HOME/.vst3/$name"
  target="$HOME/.vst3/$name"
  find "$target" -exec touch -d "1 minute ago" {} +

  LD_LIBRARY_PATH="$libdir" "$scanner" -f -v "$target" >"$work/scan.log" 2>&1 || {
    cat "$work/scan.log"
    echo "FAIL: the scanner failed on $name"
    exit 1
  }
  cache=$(grep -o 'Saved VST3 plugin cache to .*' "$work/scan.log" | sed 's/^Saved VST3 plugin cache to //' | tail -n 1)
  [ -f "$cache" ] || { cat "$work/scan.log"; echo "FAIL: no cache file"; exit 1; }
}

attr() {
  grep -o "<VST3Info [^>]*" "$cache" | head -n 1 | grep -o " $1=\"[^\"]*\"" | sed "s/^ $1=\"//; s/\"$//" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g'
}
