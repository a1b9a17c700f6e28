#!/usr/bin/env bash
# The one list of Debian packages the project builds, tests and runs with, a group per purpose.
# Installs whatever the asked purpose lacks (as root, or through sudo) and does nothing when it is
# all there. Usage: deps.sh [run|test]
#   run   building the Linux plug-ins and applications, and running an application (`make run`)
#   test  everything: run, plus the test programs, the Windows cross build, the fuzz targets,
#         the third-party hosts and the benchmarks' peers (`make test`; the default)
set -euo pipefail

purpose=${1:-test}

# The Linux plug-ins and applications: compiler and build tools, the X11 toolkit's headers, the
# build-time fonts and images, and the JACK client library the applications link.
build_linux=(
  build-essential cmake ninja-build ccache pkg-config
  libx11-dev libxext-dev libxrandr-dev
  libfreetype-dev libpng-dev fonts-dejavu-core fonts-liberation2 fonts-play fonts-jura
  libjack-jackd2-dev
)
# Running an application: the JACK server it joins (`make run` starts one when none runs).
run_application=(
  jackd2
)
# The test programs and benchmarks; clang and its runtime for the fuzz targets (libFuzzer).
test_programs=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
)
# The Windows cross build, and wine to run what it builds.
windows_build=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64
)
# The X11 tests' private display and the tools that drive it.
x11_tests=(
  xvfb x11-utils xdotool
)
# Third-party hosts that judge the layers (ctest label host): Ardour for VST3 and VST2 with the
# zam plug-ins as its peers, Qtractor's scanner for CLAP; LSP's plug-ins are `make bench`'s peers.
third_party_hosts=(
  ardour zam-plugins qtractor lsp-plugins-vst
)
# The installers' privileged step, run end to end through the real pkexec (brings polkitd and dbus).
installer_tests=(
  pkexec
)

case "$purpose" in
  run) packages=("${build_linux[@]}" "${run_application[@]}") ;;
  test)
    packages=("${build_linux[@]}" "${run_application[@]}" "${test_programs[@]}" "${windows_build[@]}"
              "${x11_tests[@]}" "${third_party_hosts[@]}" "${installer_tests[@]}")
    ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing for '$purpose': ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
