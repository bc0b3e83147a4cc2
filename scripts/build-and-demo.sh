#!/usr/bin/env bash
# Builds the plug-ins and shows them working, from a fresh clone on a fresh Debian 12 machine:
# installs what is missing, builds both editions in Release, installs their VST3 bundles into
# ~/.vst3, and with the project's test host renders a short dry phrase through each algorithm of
# the installed full edition and through the compact edition, and saves a screenshot of the full
# edition's editor per algorithm, two of its preset strip and one of the compact edition's
# editor, all into demo/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

build=build/linux-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$(nproc)" --target Sorvane_VST3 Brisolet_VST3 sorvane-testhost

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
    # The editor in a real window, on a display of its own with a window manager, after two
    # seconds of the phrase: the meters show its levels.
    scripts/with-display.sh "$host" editor "$module" --text algorithm="$algorithm" --signal phrase --seconds 2 \
        --screenshot "$demo/sorvane-editor-$name.png" >/dev/null
    echo "$demo/sorvane-$name.wav  $demo/sorvane-editor-$name.png"
done
"$host" render "$module" --signal impulse --seconds 4 --set mix=1 --out "$demo/sorvane-impulse-response.wav" >/dev/null

echo
echo "== The preset strip, with a few presets in a preset folder of the demo's own"
# The plug-in keeps its presets below XDG_CONFIG_HOME; the demo's presets are the plug-in's own
# state blocks (--raw-state-out) with the block's header and its closing zero stripped.
preset_home=$(mktemp -d)
trap 'rm -rf "$preset_home"' EXIT
presets="$preset_home/Velmora Effects/Sorvane/Presets"
mkdir -p "$presets/User Presets" "$presets/Factory Presets/Spaces"
make_preset() {
    local file="$presets/$1.sorpreset" block="$preset_home/state.bin"
    shift
    XDG_CONFIG_HOME="$preset_home" "$host" info "$module" "$@" --raw-state-out "$block" >/dev/null
    tr -d '\0' <"$block" | grep -ao '<?xml.*</Parameters>' >"$file"
}
make_preset "User Presets/Big Hall" --text algorithm=Hall --text decay=5
make_preset "User Presets/Plate Shimmer" --text algorithm=Plate --text decay=3
make_preset "User Presets/Small Room" --text algorithm=Room --text decay=1
make_preset "Factory Presets/Spaces/Cathedral" --text algorithm=Hall --text decay=9
make_preset "Factory Presets/Spaces/Open Air" --text algorithm=Air
# Points of the editor at its default size: the "next" arrow, the list and the delete button.
next=58,35 list=186,35 delete=352,35
# "next" twice loads the second preset (the selector and the colours follow it), then the list
# opens, or the deletion question shows.
XDG_CONFIG_HOME="$preset_home" scripts/with-display.sh "$host" editor "$module" --signal phrase --seconds 2 \
    --click $next --click $next --click $list --screenshot "$demo/sorvane-editor-presets.png" >/dev/null
XDG_CONFIG_HOME="$preset_home" scripts/with-display.sh "$host" editor "$module" --signal phrase --seconds 2 \
    --click $next --click $next --click $delete --screenshot "$demo/sorvane-editor-delete-preset.png" >/dev/null
echo "$demo/sorvane-editor-presets.png  $demo/sorvane-editor-delete-preset.png"

echo
echo "== The compact edition, Brisolet: its module as a host sees it, a render and its editor"
compact="$vst3_folder/Brisolet.vst3"
"$host" info "$compact"
"$host" render "$compact" --signal phrase --seconds 5 --set mix=0.45 --out "$demo/brisolet-room.wav" >/dev/null
scripts/with-display.sh "$host" editor "$compact" --screenshot "$demo/brisolet-editor.png" >/dev/null
echo "$demo/brisolet-room.wav  $demo/brisolet-editor.png"

echo
echo "== The Windows x64 modules (MinGW-w64 cross build)"
scripts/build-windows.sh -- --target Sorvane_VST3 Brisolet_VST3
