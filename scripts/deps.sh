#!/usr/bin/env bash
# The one list of Debian packages the project builds, tests and runs with. Installs whatever
# is missing (as root, or through sudo) and does nothing when everything is there.
set -euo pipefail

packages=(
  # native build
  build-essential cmake ninja-build ccache pkg-config
  # tests and benchmarks; clang and its runtime for the fuzz targets (libFuzzer)
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
  # Windows cross build, and wine to run what it builds
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64
  # X11 toolkit and its tests
  libx11-dev libxext-dev libxrandr-dev xvfb x11-utils xdotool
  # build-time fonts and images
  libfreetype-dev libpng-dev fonts-dejavu-core fonts-liberation2 fonts-play fonts-jura
  # third-party hosts and plug-ins the VST3 layer is judged by (ctest label host)
  ardour zam-plugins
  # third-party CLAP host whose plug-in scanner judges the CLAP layer (ctest label host)
  qtractor
  # the peers `make bench` states its console EQ and bus compressor aims against
  lsp-plugins-vst
  # the standalone applications: the JACK client library, and the JACK server their tests start
  libjack-jackd2-dev jackd2
  # the installers' privileged step, run end to end through the real pkexec (brings polkitd and dbus)
  pkexec
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
