/*
 * Checks SorColors's tables against fixed ARGB values: the four per-algorithm tables each hold
 * eight keyed colours and the general table holds twenty-one. It also checks that translucent
 * entries carry the alpha bytes their opacities round to. Looking up a missing key yields
 * transparent black and adds that key to the one instance only, and keys are case-sensitive.
 * algorithmTable clamps out-of-range numbers to the first or last table, while
 * AlgorithmNumber::isValidOrReport refuses them with a printed message.
 */
#include "editor/SorColors.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// One key with its expected colour for each algorithm, in algorithm-number order.
struct AlgorithmRow
{
    const char* key;
    juce::uint32 hall, room, plate, air;
};

// The per-algorithm colours as ARGB, columns in algorithm order (Hall, Room, Plate, Air).
const AlgorithmRow algorithmRows[] {
    { "background", 0xff0f0f0f, 0xff0f0f0f, 0xff0f0f0f, 0xff2a77a1 },
    { "tone", 0xff260b2b, 0xff05251e, 0xff595975, 0xff528db1 },
    { "shape", 0xff490455, 0xff003d2e, 0xff69698a, 0xff74a4c1 },
    { "damping", 0xff6a007e, 0xff00664a, 0xff8d8da9, 0xff91b5cc },
    { "mod", 0xff8c00aa, 0xff00986d, 0xffa7a7ba, 0xffa5c3d6 },
    { "ducking", 0xffad00d1, 0xff00d4a8, 0xffbabac0, 0xffb8cfde },
    { "knobs", 0xff5a5a5a, 0xff5a5a5a, 0xffa99c7e, 0xff202a35 },
    { "gradient", 0x2effffff, 0x2effffff, 0x2effffff, 0x85000000 },
};

const std::pair<const char*, juce::uint32> generalRows[] {
    { "categoryLettering", 0xb2ffffff },     { "letteringAlgoSelDormant", 0xb2000000 },
    { "backgroundAlgoSelDormant", 0x4cffffff }, { "white", 0xffffffff },
    { "disabledButton", 0x7c5c5c5c },        { "idleButton", 0xff5c5c5c },
    { "mouseHoverButton", 0xff8f8f8f },      { "selectedButton", 0xffffffff },
    { "duckingMeterBackground", 0x4cffffff }, { "duckingBarColor", 0x99ffffff },
    { "sliderCarColor", 0xff000000 },        { "backgroundOverlay", 0x80000000 },
    { "textBoxColor", 0xff2b2b2b },          { "orange", 0x370b1637 },
    { "cinnaber", 0x7fe64a1b },              { "ice", 0x7fc5ebe8 },
    { "turquoise", 0x7f0bf5e1 },             { "dover", 0x7ffdf8ab },
    { "scooter", 0x7f37bacb },               { "pink", 0xcd6e16dc },
    { "niceblue", 0xcd294052 },
};

TEST (ColourScheme, AlgorithmTablesHoldExactlyTheirEightColours)
{
    SorColors colours;

    for (std::size_t algorithm = 0; algorithm < AlgorithmNumber::count; ++algorithm)
    {
        // The size check catches extra keys that the per-row lookups below would never see.
        EXPECT_EQ (colours.algorithmColours[algorithm].size(), std::size (algorithmRows));

        for (const auto& row : algorithmRows)
        {
            // The four columns are indexed by algorithm number.
            const juce::uint32 expected[] { row.hall, row.room, row.plate, row.air };
            EXPECT_EQ (colours.algorithmColours[algorithm][row.key].getARGB(), expected[algorithm])
                << row.key << " of algorithm " << algorithm;
        }
    }
}

TEST (ColourScheme, GeneralTableHoldsExactlyItsTwentyOneColours)
{
    SorColors colours;
    // Comparing the size first means an extra or missing key fails here.
    EXPECT_EQ (colours.generalColours.size(), std::size (generalRows));

    for (const auto& [key, argb] : generalRows)
        EXPECT_EQ (colours.generalColours[key].getARGB(), argb) << key;
}

TEST (ColourScheme, OpacitiesRoundToTheTabulatedAlphaBytes)
{
    SorColors colours;
    const std::pair<const char*, float> translucent[] { { "categoryLettering", 0.7f }, { "backgroundAlgoSelDormant", 0.3f },
                                                        { "backgroundOverlay", 0.5f }, { "duckingBarColor", 0.6f } };

    for (const auto& [key, opacity] : translucent)
        EXPECT_EQ (colours.generalColours[key].getAlpha(), juce::roundToInt (opacity * 255.0f)) << key;

    EXPECT_EQ (colours.algorithmColours[0]["gradient"].getAlpha(), juce::roundToInt (0.18f * 255.0f));
    // For the gradients, 0.18 × 255 = 45.9 rounds to 46 (0x2e) and 0.52 × 255 = 132.6 rounds to
    // 133 (0x85).
    EXPECT_EQ (colours.algorithmColours[3]["gradient"].getAlpha(), juce::roundToInt (0.52f * 255.0f));
}

TEST (ColourScheme, MissingKeyYieldsTransparentBlackAndGrowsOnlyThatInstance)
{
    SorColors first, second;

    // Looking up the missing key adds it to first, whose table grows from 21 to 22 entries, while
    // second stays at 21.
    EXPECT_EQ (first.generalColours["noSuchColour"].getARGB(), 0x00000000u);
    EXPECT_EQ (first.generalColours.size(), 22u);
    EXPECT_EQ (second.generalColours.size(), 21u);

    // "Knobs" differs from "knobs" only by case, yet it is treated as missing, and second's table
    // 2 keeps its 8 entries.
    EXPECT_EQ (first.algorithmColours[2]["Knobs"].getARGB(), 0x00000000u) << "keys are case-sensitive";
    EXPECT_EQ (second.algorithmColours[2].size(), 8u);
}

TEST (ColourScheme, OutOfRangeAlgorithmNumbersAreClampedForTablesAndReportedWhereRefused)
{
    SorColors colours;
    // -1 clamps to table 0 (Hall), and 4 clamps to table 3 (Air).
    EXPECT_EQ (colours.algorithmTable (-1)["knobs"].getARGB(), 0xff5a5a5au);
    EXPECT_EQ (colours.algorithmTable (2)["knobs"].getARGB(), 0xffa99c7eu);
    EXPECT_EQ (colours.algorithmTable (4)["knobs"].getARGB(), 0xff202a35u);
    // The largest size_t becomes negative when cast to long long, so it also lands on table 0.
    EXPECT_EQ (colours.algorithmTable (static_cast<long long> (std::size_t (-1)))["knobs"].getARGB(), 0xff5a5a5au);

    std::ostringstream captured;
    // std::cout is redirected into the stream and restored before any expectation runs.
    auto* const previous = std::cout.rdbuf (captured.rdbuf());
    const bool valid = AlgorithmNumber::isValidOrReport (3);
    const bool invalid = AlgorithmNumber::isValidOrReport (4);
    std::cout.rdbuf (previous);

    EXPECT_TRUE (valid);
    EXPECT_FALSE (invalid);
    // Only the refused 4 prints a message; the valid 3 prints nothing.
    EXPECT_EQ (captured.str(), "Value is out of range.\n");
}
} // namespace
