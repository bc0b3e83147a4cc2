/*
 * Checks the compact edition's processor as a host drives it. An instance that is made, prepared,
 * played and released prints nothing and makes no folder. Its saved state holds only a version
 * attribute and the eleven parameters, and it restores exactly. A state saved by the full edition
 * gives it the eleven values the two editions share. The helpers restore from a block and read raw
 * parameter values.
 */
#include "plugin/SorvaneAudioProcessor.h"
#include "support/CompactParameterIds.h"
#include "support/StateBlock.h"
#include "support/TemporaryFolder.h"
#include "unit/platform/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

// The compact edition's processor: no preset store, so nothing printed and no folder made; a state
// of "version" and the eleven parameters; a full edition's state read for the values they share.

namespace
{
void restore (SorvaneAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

float rawValue (SorvaneAudioProcessor& processor, const juce::String& id)
{
    // Raw values are in the parameter's own range rather than normalised, so values as written in
    // a state, such as 40.0 and 8000.0, compare directly.
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

// Every parameter at a value of its own, away from its default.
void setDistinctValues (SorvaneAudioProcessor& processor)
{
    // Normalised positions 0.05, 0.13, 0.21 and so on, 0.08 apart, so eleven parameters end at
    // 0.85 and all stay inside 0 to 1.
    auto position = 0.05f;

    for (auto* parameter : processor.getParameters())
    {
        parameter->setValueNotifyingHost (position);
        position += 0.08f;
    }
}

TEST (CompactProcessor, CreatingAndPlayingAnInstancePrintsNothingAndCreatesNoFolder)
{
    TemporaryFolder configuration;
   #if ! JUCE_WINDOWS
    // Away from Windows the configuration home is pointed into the temporary folder, so a preset
    // folder made there would be counted below.
    const ScopedEnvironmentVariable configurationHome ("XDG_CONFIG_HOME", configuration.folder.getFullPathName());
   #endif
    std::ostringstream printed;
    // Standard output stays captured until after the processor's scope ends, so anything its
    // destructor prints counts too.
    auto* const standardOutput = std::cout.rdbuf (printed.rdbuf());

    {
        SorvaneAudioProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        processor.releaseResources();
    }

    std::cout.rdbuf (standardOutput);
    EXPECT_EQ (printed.str(), "");
    EXPECT_EQ (configuration.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (CompactProcessor, SavesItsVersionAndTheElevenParametersAndRestoresThemExactly)
{
    SorvaneAudioProcessor source;
    EXPECT_EQ (source.getName(), "Brisolet");
    setDistinctValues (source);
    const auto saved = savedState (source);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");
    // Exactly one attribute means no preset name is saved, unlike the full edition's state below.
    ASSERT_EQ (xml->getNumAttributes(), 1);
    EXPECT_EQ (xml->getAttributeName (0), "version");
    EXPECT_EQ (xml->getAttributeValue (0), "1.0.1");

    juce::StringArray savedIds;
    for (const auto* child : xml->getChildIterator())
        savedIds.add (child->getStringAttribute ("id"));
    // Both lists are sorted, since only which ids are saved is checked, not their order.
    savedIds.sort (false);
    auto expectedIds = compactParameterIds;
    expectedIds.sort (false);
    EXPECT_EQ (savedIds, expectedIds);

    SorvaneAudioProcessor restored;
    restore (restored, saved);

    for (const auto& id : compactParameterIds)
        EXPECT_EQ (rawValue (restored, id), rawValue (source, id)) << id;

    EXPECT_EQ (savedState (restored), saved) << "a restored state saves as it was saved";
}

// A state as the full edition saves it: its preset name, the "algorithm" choice and the
// parameters that the compact edition has not, around the eleven that both have.
const char* const fullEditionState =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters presetName=\"Big Room\" version=\"1.0.1\">"
    "<PARAM id=\"algorithm\" value=\"2.0\"/><PARAM id=\"mix\" value=\"0.8\"/><PARAM id=\"predelayMs\" value=\"40.0\"/>"
    "<PARAM id=\"decay\" value=\"0.25\"/><PARAM id=\"highCut\" value=\"8000.0\"/><PARAM id=\"lowCut\" value=\"120.0\"/>"
    "<PARAM id=\"tilt\" value=\"0.6\"/><PARAM id=\"duckingAmount\" value=\"0.3\"/><PARAM id=\"duckingSpeed\" value=\"0.7\"/>"
    "<PARAM id=\"modulationFrequency\" value=\"2.0\"/><PARAM id=\"modulationWidth\" value=\"0.8\"/>"
    "<PARAM id=\"size\" value=\"0.3\"/><PARAM id=\"diffusion\" value=\"0.9\"/><PARAM id=\"dampingFreq_hall\" value=\"2000.0\"/>"
    "<PARAM id=\"dampingFreq_room_er\" value=\"15000.0\"/><PARAM id=\"dampingFreq_room_tl\" value=\"3000.0\"/>"
    "<PARAM id=\"dampingFreq_ambience\" value=\"9000.0\"/><PARAM id=\"dampingFreq_plate\" value=\"4000.0\"/>"
    "<PARAM id=\"character\" value=\"0.1\"/><PARAM id=\"dampingIntensity\" value=\"0.2\"/></Parameters>";

TEST (CompactProcessor, TakesTheSharedValuesFromAFullEditionsStateAndSavesOnAfterwards)
{
    SorvaneAudioProcessor processor;
    restore (processor, makeStateBlock (fullEditionState));

    // The eleven ids both editions have; the state's algorithm, ducking, modulation and character
    // entries and its other damping frequencies are not among them.
    const std::pair<const char*, float> shared[] {
        { "mix", 0.8f },       { "predelayMs", 40.0f }, { "decay", 0.25f },     { "highCut", 8000.0f },
        { "lowCut", 120.0f },  { "tilt", 0.6f },        { "size", 0.3f },       { "diffusion", 0.9f },
        { "dampingFreq_room_er", 15000.0f },            { "dampingFreq_room_tl", 3000.0f },
        { "dampingIntensity", 0.2f },
    };

    for (const auto& [id, value] : shared)
        EXPECT_FLOAT_EQ (rawValue (processor, id), value) << id;

    // Plays, and what it saves now restores to the same values again.
    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    buffer.clear();
    // One unit impulse, so the block is played with signal in it before saving.
    buffer.setSample (0, 0, 1.0f);
    processor.processBlock (buffer, midi);

    const auto resaved = savedState (processor);
    SorvaneAudioProcessor restored;
    restore (restored, resaved);

    for (const auto& [id, value] : shared)
        EXPECT_FLOAT_EQ (rawValue (restored, id), value) << id;

    // A state saved after playing restores and saves again to the same bytes.
    EXPECT_EQ (savedState (restored), resaved);
}
} // namespace
