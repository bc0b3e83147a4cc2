/*
 * Tests `TooltipTexts`, which maps control keys to help text. `getText` returns the raw stored
 * string, and `getTooltip` gives a `juce::String` decoded from UTF-8. The tests check that the
 * known keys cover the whole table, that every text is distinct, and that a few exact strings are
 * stored. They also check that looking up an unknown key adds an empty entry to the public `texts`
 * container of that instance only.
 */
#include "editor/TooltipTexts.h"

#include <gtest/gtest.h>

namespace
{
// These are the 32 keys the table is expected to hold, no more and no fewer.
const char* const allKeys[] { "mixKnob", "decayKnob", "preDelayKnob", "toneLabel", "tiltKnob", "highCutKnob",
                              "lowCutKnob", "shapeLabel", "sizeKnobRooms", "sizeKnobPlate", "diffusionKnob",
                              "characterKnob", "dampingLabel", "dampingFrequencyKnob", "dampingIntensityKnob",
                              "modLabel", "modulationFrequencyKnob", "modulationWidthKnob", "duckingLabel",
                              "duckingThresholdSlider", "duckingMeter", "duckingSpeedKnob", "hallPanel", "roomPanel",
                              "airPanel", "platePanel", "presetList", "Save", "Delete", "<", ">", "helpModeButton" };

TEST (TooltipTexts, EveryControlHasItsOwnText)
{
    TooltipTexts texts;
    // The container's size equals the key count before any lookup, so the table contains exactly
    // these keys.
    EXPECT_EQ (texts.texts.size(), std::size (allKeys));

    std::set<std::string> distinct;
    for (const auto* key : allKeys)
    {
        EXPECT_FALSE (texts.getText (key).empty()) << key;
        // Collecting the texts in a set removes duplicates, so a set of 32 means no two controls
        // share a text.
        distinct.insert (texts.getText (key));
    }

    EXPECT_EQ (distinct.size(), std::size (allKeys));
    EXPECT_EQ (texts.texts.size(), std::size (allKeys)) << "looking up the known keys adds none";
}

TEST (TooltipTexts, PresetButtonsAndSizeTextsReadAsWritten)
{
    TooltipTexts texts;
    EXPECT_EQ (texts.getText ("<"), "Select previous preset");
    EXPECT_EQ (texts.getText (">"), "Select next preset");
    EXPECT_EQ (texts.getText ("Delete"), "Delete current preset. Factory presets cannot be deleted.");
    EXPECT_EQ (texts.getText ("Save"), "Save current settings in a new preset");
    EXPECT_EQ (texts.getText ("helpModeButton"), "Help mode enabled. Hover over elements for information on their use.");
    EXPECT_NE (texts.getText ("sizeKnobRooms"), texts.getText ("sizeKnobPlate"));
}

TEST (TooltipTexts, TypographicCharactersSurviveAsUnicode)
{
    TooltipTexts texts;
    // These checks pass only if `getTooltip` decodes the multi-byte UTF-8 sequences into single
    // characters, rather than keeping the bytes as separate characters.
    EXPECT_TRUE (texts.getTooltip ("tiltKnob").contains (juce::String::fromUTF8 ("a \xe2\x80\x9ctilt\xe2\x80\x9d to")));
    EXPECT_TRUE (texts.getTooltip ("highCutKnob").endsWith (juce::String::fromUTF8 ("the \xe2\x80\x9c" "Damping\xe2\x80\x9d feature.")));
    EXPECT_TRUE (texts.getTooltip ("shapeLabel").startsWith (juce::String::fromUTF8 ("The \xe2\x80\x9cShape\xe2\x80\x9d section")));
    EXPECT_TRUE (texts.getTooltip ("modLabel").endsWith (juce::String::fromUTF8 ("as well \xe2\x80\x93 albeit them being  slightly less natural.")));
    EXPECT_EQ (texts.getTooltip ("modLabel").length(), static_cast<int> (texts.getText ("modLabel").size()) - 2)
        << "the en dash is three UTF-8 bytes and one character";
}

TEST (TooltipTexts, MissingKeyYieldsAnEmptyTextAndGrowsOnlyThatInstance)
{
    TooltipTexts first, second;
    // A missing key gives an empty string, but the lookup also stores that key with an empty text.
    EXPECT_EQ (first.getText ("noSuchControl"), "");
    EXPECT_TRUE (first.getTooltip ("mixknob").isEmpty()) << "keys are case-sensitive";
    // There are 32 known keys, plus "noSuchControl" and "mixknob" added by the two failed lookups,
    // giving 34.
    EXPECT_EQ (first.texts.size(), 34u);
    // `second` is untouched, which shows the table is held per instance and not shared.
    EXPECT_EQ (second.texts.size(), 32u);
}
} // namespace
