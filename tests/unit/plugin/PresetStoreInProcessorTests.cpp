/*
 * Checks the preset store as SorvaneAudioProcessor builds it, with XDG_CONFIG_HOME pointed at a
 * temporary folder so no real configuration folder is touched. The store must use
 * PresetManager::defaultDirectory(), create it, and print it once during the processor's
 * construction. The state's first two properties must be "presetName" and then "version". A preset
 * saved through one processor must come back as the current preset of a second processor restored
 * from the first one's state.
 */
#include "plugin/PresetManager.h"
#include "plugin/SorvaneAudioProcessor.h"
#include "support/TemporaryFolder.h"
#include "unit/platform/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

namespace
{
TEST (PresetStoreInProcessor, IsCreatedBetweenPresetNameAndVersionOnTheDefaultFolder)
{
    const TemporaryFolder configHome;
    const ScopedEnvironmentVariable redirect ("XDG_CONFIG_HOME", configHome.folder.getFullPathName());
    const auto expectedFolder = Service::PresetManager::defaultDirectory();
#ifndef _WIN32
    // Off Windows the default folder lies under the redirected config home, so it is checked
    // there.
    EXPECT_EQ (expectedFolder, configHome.file ("Velmora Effects/Sorvane/Presets"));
#endif

    testing::internal::CaptureStdout();
    SorvaneAudioProcessor processor;
    EXPECT_EQ (testing::internal::GetCapturedStdout(),
               "defaultDirectory: " + expectedFolder.getFullPathName().toStdString() + "\n");

    auto& store = processor.getPresetManager();
    EXPECT_EQ (store.getPresetFolder(), expectedFolder);
    EXPECT_TRUE (expectedFolder.isDirectory());
    EXPECT_EQ (store.getCurrentPreset(), "");

    // "presetName" was set before the store and "version" after it, so they are saved in
    // that order.
    const auto& state = processor.getValueTreeState().state;
    // ASSERT rather than EXPECT, so the property names below are never read from a tree with fewer
    // properties.
    ASSERT_GE (state.getNumProperties(), 2);
    EXPECT_EQ (state.getPropertyName (0).toString(), "presetName");
    EXPECT_EQ (state.getPropertyName (1).toString(), "version");
}

TEST (PresetStoreInProcessor, TheSavedStateCarriesTheCurrentPreset)
{
    const TemporaryFolder configHome;
    const ScopedEnvironmentVariable redirect ("XDG_CONFIG_HOME", configHome.folder.getFullPathName());
    SorvaneAudioProcessor processor;
    auto& store = processor.getPresetManager();

    ASSERT_TRUE (store.savePreset ("Project Preset"));
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    SorvaneAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    // The restored processor takes the preset name from the saved state alone; its own store never
    // saved it.
    EXPECT_EQ (restored.getPresetManager().getCurrentPreset(), "Project Preset");
    EXPECT_TRUE (store.deletePreset ("Project Preset"));
}
} // namespace
