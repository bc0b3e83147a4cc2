#include "plugin/SorvaneAudioProcessor.h"
#include "support/CompactParameterIds.h"

#include <gtest/gtest.h>

// The compact edition's parameters as a host sees them: eleven, in a fixed order, with the Room's
// decay and size texts whatever is asked first.

namespace
{
juce::RangedAudioParameter& parameter (SorvaneAudioProcessor& processor, const char* id)
{
    return *processor.getValueTreeState().getParameter (id);
}

TEST (CompactParameters, TheHostSeesTheElevenInTheirOrder)
{
    SorvaneAudioProcessor processor;
    juce::StringArray ids;

    for (auto* hostParameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (hostParameter))
            ids.add (withId->paramID);

    EXPECT_EQ (ids, compactParameterIds);
}

TEST (CompactParameters, DecayAndSizeReadInTheRoomsSecondsAndMetres)
{
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };

    const Case cases[] { { "decay", 0.0f, "0.50 sec" }, { "decay", 0.5f, "1.00 sec" }, { "decay", 0.9f, "2.12 sec" },
                         { "decay", 1.0f, "2.50 sec" }, { "size", 0.0f, "2.0" },       { "size", 0.1f, "3.8" },
                         { "size", 0.16f, "4.9" },      { "size", 0.17f, "5" },        { "size", 0.5f, "11" },
                         { "size", 1.0f, "20" } };

    // A fresh processor for each text, so that no text asked before chooses the tuning.
    for (const auto& c : cases)
    {
        SorvaneAudioProcessor processor;
        auto& asked = parameter (processor, c.id);
        EXPECT_EQ (asked.getText (asked.convertTo0to1 (c.value), 64), c.text) << c.id << " " << c.value;
    }
}

TEST (CompactParameters, TypedDecayAndSizeAreReadWithTheRoomsRanges)
{
    struct Case
    {
        const char* id;
        juce::String typed;
        float value;
    };

    // Above the top the value is limited; below the bottom, and for the infinite decay that the
    // Room does not have, it is the bottom.
    const Case cases[] { { "decay", "1", 0.5f },  { "decay", "3", 1.0f },    { "decay", "0.2", 0.0f },
                         { "decay", juce::String::fromUTF8 ("\xe2\x88\x9e"), 0.0f },
                         { "size", "11", 0.5f },  { "size", "3.8 m", 0.1f }, { "size", "50", 1.0f } };

    SorvaneAudioProcessor processor;

    for (const auto& c : cases)
    {
        auto& typedInto = parameter (processor, c.id);
        EXPECT_FLOAT_EQ (typedInto.convertFrom0to1 (typedInto.getValueForText (c.typed)), c.value) << c.id << " " << c.typed;
    }
}
} // namespace
