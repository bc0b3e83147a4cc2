// Fuzzes preset files: any bytes in a user preset file, loaded through the processor's preset
// store as the preset panel loads it.

#include "FuzzSupport.h"
#include "plugin/PresetManager.h"

namespace
{
const juce::String presetName ("Fuzzed");

juce::File presetFile()
{
    auto& store = Fuzz::processor().getPresetManager();
    return store.getUserPresetFolder().getChildFile (presetName + "." + Service::PresetManager::presetExtension);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    Fuzz::setUp();
    presetFile().getParentDirectory().createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (! presetFile().replaceWithData (data, size))
        Fuzz::fail ("cannot write the preset file");

    Fuzz::restoreBaselineState();
    const auto before = Fuzz::stateText();

    if (! Fuzz::processor().getPresetManager().loadPreset (presetName) && Fuzz::stateText() != before)
        Fuzz::fail ("a refused preset changed the state");

    Fuzz::checkProcessorIsSound();
    return 0;
}
