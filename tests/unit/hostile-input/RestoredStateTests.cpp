#include "plugin/PresetManager.h"
#include "plugin/SorvaneAudioProcessor.h"
#include "support/StateBlock.h"

#include <gtest/gtest.h>

namespace
{
juce::String documentWith (const juce::String& parameters)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Parameters presetName=\"x\" version=\"1.0.1\">" + parameters + "</Parameters>";
}

// Values outside a parameter's range, between its steps, not a number, or with an exponent that
// overflowed JUCE's number parser, also in a child that is not a "PARAM" (the framework reads
// any child with the parameter's "id").
const juce::String outOfRangeParameters = "<PARAM id=\"dampingFreq_hall\" value=\"0.5\"/>"
                                          "<PARAM id=\"algorithm\" value=\"7\"/>"
                                          "<PARAM id=\"mix\" value=\"2.5\"/>"
                                          "<PARAM id=\"predelayMs\" value=\"12.7\"/>"
                                          "<PARAM id=\"decay\" value=\"nan\"/>"
                                          "<Other id=\"lowCut\" value=\"nan\"/>"
                                          "<PARAM id=\"size\" value=\"0.8e99911920929\"/>";

// Every parameter's value in the state tree is the value the parameter holds.
void expectTreeHoldsParameterValues (SorvaneAudioProcessor& processor)
{
    auto& state = processor.getValueTreeState();

    for (const auto child : state.state)
    {
        const auto id = child["id"].toString();

        if (child.hasProperty ("value"))
        {
            EXPECT_FLOAT_EQ ((float) child["value"], state.getRawParameterValue (id)->load()) << id;
        }
    }
}

// A restored state with values its parameters cannot hold is stored as the parameters hold it,
// so the next save restores to itself instead of carrying values nothing plays.
TEST (RestoredState, ValuesThatParametersCannotHoldAreStoredAsTheyHoldThem)
{
    SorvaneAudioProcessor processor;
    const auto text = documentWith (outOfRangeParameters);
    juce::MemoryBlock block;
    processor.copyXmlToBinary (*juce::parseXML (text), block);
    processor.setStateInformation (block.getData(), (int) block.getSize());

    auto& state = processor.getValueTreeState();
    EXPECT_EQ (state.getRawParameterValue ("dampingFreq_hall")->load(), 20.0f);
    EXPECT_EQ (state.getRawParameterValue ("algorithm")->load(), 3.0f);
    EXPECT_EQ (state.getRawParameterValue ("mix")->load(), 1.0f);
    EXPECT_EQ (state.getRawParameterValue ("predelayMs")->load(), 13.0f);
    EXPECT_EQ (state.getRawParameterValue ("decay")->load(), 0.5f) << "the default";
    EXPECT_EQ (state.getRawParameterValue ("lowCut")->load(), 20.0f) << "the default";
    EXPECT_EQ (state.getRawParameterValue ("size")->load(), 0.5f) << "the default";
    expectTreeHoldsParameterValues (processor);

    const auto saved = savedState (processor);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (savedState (processor).toString(), saved.toString());
}

TEST (RestoredState, PresetValuesThatParametersCannotHoldAreStoredAsTheyHoldThem)
{
    SorvaneAudioProcessor processor;
    auto& presets = processor.getPresetManager();
    const auto file = presets.getUserPresetFolder().getChildFile ("Out Of Range." + Service::PresetManager::presetExtension);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText (documentWith (outOfRangeParameters)));

    ASSERT_TRUE (presets.loadPreset ("Out Of Range"));
    EXPECT_EQ (processor.getValueTreeState().getRawParameterValue ("mix")->load(), 1.0f);
    EXPECT_EQ (processor.getValueTreeState().getRawParameterValue ("lowCut")->load(), 20.0f);
    expectTreeHoldsParameterValues (processor);
    file.deleteFile();
}
} // namespace
