#!/usr/bin/env bash
# Cross-builds the Windows x64 modules, unit tests and test host in Release with MinGW-w64,
# after installing what is missing (scripts/setup-windows.sh).
#
#   scripts/build-windows.sh [LINUX_BUILD_DIR] [-- cmake --build arguments...]
#
# With LINUX_BUILD_DIR (a Linux build of the same sources), the Windows tests also compare the
# Windows module with that build's Linux module.
#   SORVANE_WINDOWS_BUILD_DIR   build folder (default: build/windows-release)
set -euo pipefail
cd "$(dirname "$0")/.."

linux_build=""
if [[ $# -gt 0 && "$1" != -- ]]; then
    linux_build="$(realpath "$1")"
    shift
fi
[[ "${1:-}" == -- ]] && shift

SORVANE_WIN_DEPS="$(scripts/setup-windows.sh)"
export SORVANE_WIN_DEPS

build="${SORVANE_WINDOWS_BUILD_DIR:-build/windows-release}"
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release \
    -DSORVANE_LINUX_BUILD_DIR="$linux_build"
cmake --build "$build" -j"$(nproc)" "$@"

for bundle in "$build"/*_artefacts/Release/VST3/*.vst3; do
    if [[ -d "$bundle" ]]; then
        echo "Windows module: $bundle (DLL: Contents/x86_64-win/$(basename "$bundle"))"
    fi
done
