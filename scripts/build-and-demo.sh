#!/usr/bin/env bash
# Builds the plug-ins and shows them working, from a fresh clone on a fresh Debian 12 machine:
# installs what is missing, builds in Release, installs the VST3 bundles into ~/.vst3 and renders
# a short demo through the installed module with the project's test host.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build=build/linux-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$(nproc)" --target Sorvane_VST3 sorvane-testhost

vst3_folder="$HOME/.vst3"
mkdir -p "$vst3_folder"
for bundle in "$build"/*_artefacts/Release/VST3/*.vst3; do
    rm -rf "$vst3_folder/$(basename "$bundle")"
    cp -R "$bundle" "$vst3_folder/"
    echo "Installed $vst3_folder/$(basename "$bundle")"
done

host="$build/tools/testhost/sorvane-testhost_artefacts/Release/sorvane-testhost"
module="$vst3_folder/Sorvane.vst3"
demo=demo
mkdir -p "$demo"

echo
echo "== The module as a host sees it"
"$host" info "$module"

echo
echo "== Demo renders (48 kHz stereo, 512-sample blocks) in $demo/"
"$host" render "$module" --signal impulse --seconds 4 --set mix=1 --out "$demo/sorvane-impulse-response.wav"
"$host" render "$module" --signal sine --seconds 3 --out "$demo/sorvane-sine.wav"

echo
echo "== The Windows x64 modules (MinGW-w64 cross build)"
scripts/build-windows.sh -- --target Sorvane_VST3
