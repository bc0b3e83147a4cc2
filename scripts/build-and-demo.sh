#!/usr/bin/env bash
# Builds the plug-ins and shows them working, from a fresh clone on a fresh Debian 12 machine:
# installs what is missing, builds in Release, installs the VST3 bundles into ~/.vst3, and with the
# project's test host renders a short dry phrase through each algorithm of the installed module
# and saves a screenshot of its editor per algorithm, all into demo/.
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
echo "== Demo renders (48 kHz stereo, 512-sample blocks) and editor screenshots in $demo/"
# A dry phrase of plucked notes and drum-like hits, then the same through each algorithm, with
# its tail.
"$host" render "$module" --signal phrase --seconds 3 --set mix=0 --out "$demo/dry-phrase.wav" >/dev/null
for algorithm in Hall Room Plate Air; do
    name=$(echo "$algorithm" | tr '[:upper:]' '[:lower:]')
    "$host" render "$module" --signal phrase --seconds 7 --text algorithm="$algorithm" --set mix=0.45 \
        --out "$demo/sorvane-$name.wav" >/dev/null
    # The editor in a real window, on a display of its own with a window manager.
    scripts/with-display.sh "$host" editor "$module" --text algorithm="$algorithm" \
        --screenshot "$demo/sorvane-editor-$name.png" >/dev/null
    echo "$demo/sorvane-$name.wav  $demo/sorvane-editor-$name.png"
done
"$host" render "$module" --signal impulse --seconds 4 --set mix=1 --out "$demo/sorvane-impulse-response.wav" >/dev/null

echo
echo "== The Windows x64 modules (MinGW-w64 cross build)"
scripts/build-windows.sh -- --target Sorvane_VST3
