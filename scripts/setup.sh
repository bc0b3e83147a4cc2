#!/usr/bin/env bash
# Installs every Debian package the Linux build and its tests need; installs only what is
# missing, so a second run is quick. Run as root (or with sudo available).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    juce-modules-source      # JUCE 7.0.5 with its CMake package; brings X11, freetype, ALSA and codec headers
    libgtest-dev googletest  # unit tests
    clang libclang-rt-14-dev # sanitizer builds, libFuzzer
    libbenchmark-dev         # bench/
    ladspa-sdk rev-plugins   # bench/: the LADSPA reverb that the benchmark times side by side
    libfftw3-dev             # the Plate's convolution on FFTW
    xvfb xauth               # GUI tests run under xvfb-run
    evilwm                   # a window manager: the editor's module tests open real windows (scripts/with-display.sh)
    locales                  # the German locale for the locale-independence tests
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    as_root locale-gen >/dev/null
fi
