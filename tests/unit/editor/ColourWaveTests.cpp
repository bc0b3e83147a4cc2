/*
 * Tests the colour manager's behaviour on a 10 by 6 hexagon background. It covers each cell's
 * neighbours, the colour grid each algorithm aims for, and the wave that repaints the shown grid
 * ring by ring. It also covers the restyling of registered components, a second wave started over
 * a first, and the refusal of an unknown algorithm. The tests reach into the manager's grids
 * directly and drive the wave by calling timerCallback themselves rather than waiting for a timer.
 */
#include "editor/DuckingMeter.h"
#include "editor/EditorLayout.h"
#include "editor/HexGridColorManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace
{
// A colour manager with the editor's background at the default size.
struct WaveFixture : ::testing::Test
{
    WaveFixture()
    {
        // Members are built before this body runs, so the manager already holds the background's
        // address when the background takes its size.
        background.setSize (fullEditorLayout.defaultWidth, fullEditorLayout.defaultHeight);
    }

    // The colour the manager currently shows; the grids are indexed by row first, then by column.
    juce::uint32 shownCell (HexCell cell) const
    {
        return manager.displayedGrid.cells[static_cast<std::size_t> (cell.row)][static_cast<std::size_t> (cell.column)];
    }

    // The colour a wave for that algorithm leaves in the cell once it has finished.
    juce::uint32 targetCell (std::size_t algorithm, HexCell cell) const
    {
        return manager.colourGrids[algorithm].cells[static_cast<std::size_t> (cell.row)][static_cast<std::size_t> (cell.column)];
    }

    // Declared before the manager so that it exists when the manager takes its address.
    HexBackground background { 10, 6, fullEditorLayout.hexagonSize, fullEditorLayout.hexXOffset, fullEditorLayout.hexYOffset };
    sor::HexGridColorManager manager { &background };
};

TEST_F (WaveFixture, NeighboursStayInsideTheGrid)
{
    // Corner and edge cells have fewer neighbours: any cell off the grid must be left out of the
    // set.
    const std::pair<HexCell, std::set<HexCell>> cases[] {
        { { 0, 0 }, { { 0, 1 }, { 1, 0 } } },
        { { 3, 5 }, { { 3, 4 }, { 4, 5 }, { 2, 5 }, { 4, 4 } } },
        { { 4, 4 }, { { 4, 3 }, { 4, 5 }, { 5, 4 }, { 3, 4 }, { 3, 3 }, { 3, 5 } } },
        { { 9, 1 }, { { 9, 0 }, { 9, 2 }, { 8, 1 } } },
    };

    for (const auto& [cell, expected] : cases)
        EXPECT_EQ (manager.neighboursOf (cell), expected) << "cell (" << cell.column << ", " << cell.row << ")";
}

TEST_F (WaveFixture, GridsHoldEachAlgorithmsSectionColours)
{
    // Indices 0 to 3 are Hall, Room, Plate and Air; each sampled cell lies in one named section.
    for (std::size_t algorithm = 0; algorithm < 4; ++algorithm)
    {
        auto& table = manager.algorithmColours[algorithm];
        EXPECT_EQ (targetCell (algorithm, { 0, 0 }), table["background"].getARGB());
        EXPECT_EQ (targetCell (algorithm, { 5, 2 }), table["tone"].getARGB());
        EXPECT_EQ (targetCell (algorithm, { 5, 3 }), table["shape"].getARGB());
        EXPECT_EQ (targetCell (algorithm, { 6, 4 }), table["damping"].getARGB());
        EXPECT_EQ (targetCell (algorithm, { 8, 2 }), table["mod"].getARGB());
        EXPECT_EQ (targetCell (algorithm, { 9, 4 }), table["ducking"].getARGB());
    }

    EXPECT_EQ (manager.displayedGrid.cells, manager.colourGrids[0].cells) << "Hall is shown before any wave";
}

// From its selector cell, each algorithm's wave colours one ring per processed tick, with
// delays of 2, 3, 4, 6, 8, 8... ticks after the rings: Hall, Room, Plate and Air need 9, 8, 9
// and 10 rings and end on the 57th, 48th, 57th and 66th tick.
TEST_F (WaveFixture, WaveColoursRingByRingAndEndsOnItsTick)
{
    struct Case { std::size_t algorithm; int rings, lastTick; };
    // The ring count rests on cells changing from this colour, so no grid colour may equal it.
    constexpr juce::uint32 unpainted = 0x12345678;

    for (const auto& c : { Case { 0, 9, 57 }, Case { 1, 8, 48 }, Case { 2, 9, 57 }, Case { 3, 10, 66 } })
    {
        // Every cell that a ring reaches changes from this colour, whatever the grids hold.
        manager.displayedGrid = HexColorGrid (10, 6, 0, unpainted);
        const auto paintedCells = [this]
        {
            int count = 0;
            for (const auto& row : manager.displayedGrid.cells)
                count += static_cast<int> (std::count_if (row.begin(), row.end(), [] (auto colour) { return colour != unpainted; }));
            return count;
        };

        manager.setAlgorithm (static_cast<int> (c.algorithm));
        ASSERT_TRUE (manager.isWaveRunning());

        const auto start = manager.startCells[c.algorithm];
        int rings = 0, tick = 0, painted = 0;

        // The cap of 200 ticks ends the loop if the wave never stops, since the longest wave ends
        // on tick 66.
        while (manager.isWaveRunning() && tick < 200)
        {
            manager.timerCallback();
            ++tick;

            if (tick == 1)
            {
                EXPECT_EQ (paintedCells(), 0) << "the first tick changes nothing";
            }
            else if (tick == 2)
            {
                EXPECT_EQ (paintedCells(), 1) << "the second tick colours the start cell only";
            }

            // Delay ticks leave the count unchanged, so a ring is counted only on a tick that
            // paints new cells; Hall thus counts 9 rings over 57 ticks.
            if (const auto now = paintedCells(); now != painted)
            {
                ++rings;
                painted = now;
            }
        }

        EXPECT_EQ (shownCell (start), targetCell (c.algorithm, start));
        EXPECT_EQ (rings, c.rings) << "algorithm " << c.algorithm;
        EXPECT_EQ (tick, c.lastTick) << "algorithm " << c.algorithm;
        // Once the wave is over, every cell shows the target grid, not just the cells reached by
        // the counted rings.
        EXPECT_EQ (manager.displayedGrid.cells, manager.colourGrids[c.algorithm].cells);
    }
}

TEST_F (WaveFixture, WaveRestylesRegisteredComponentsAndOnlyColoursTheDuckingMeter)
{
    auto knob = std::make_shared<juce::Slider>();
    auto meter = std::make_shared<DuckingMeter> (std::pair { -60.0f, 0.0f }, std::pair { 0.0f, -60.0f });
    manager.addComponent ({ 4, 5 }, knob);
    // The same cell is registered twice; only the first slider should be restyled.
    manager.addComponent ({ 4, 5 }, std::make_shared<juce::Slider>()); // an occupied cell keeps its first
    manager.addComponent ({ 9, 3 }, meter);

    manager.setAlgorithm (1);
    manager.timerCallback();
    // The first tick paints nothing, so the knob keeps the default look until the second tick.
    EXPECT_EQ (&knob->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel()) << "not before the second tick";

    manager.timerCallback();
    EXPECT_EQ (&knob->getLookAndFeel(), &manager.knobLookAndFeel (1));

    while (manager.isWaveRunning())
        manager.timerCallback();

    // The meter takes Room's "shape" colour as its level colour but keeps the default
    // look-and-feel.
    EXPECT_EQ (meter->getLevelColour(), manager.algorithmColours[1]["shape"]);
    EXPECT_EQ (&meter->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
}

TEST_F (WaveFixture, ANewWaveStartsAfreshOverTheColoursOfTheLastOne)
{
    manager.setAlgorithm (0);
    // Ten ticks are enough for Hall's start cell, which the second tick paints, while the wave is
    // still running.
    for (int tick = 0; tick < 10; ++tick)
        manager.timerCallback();

    const auto hallStart = manager.startCells[0];
    const auto airStart = manager.startCells[3];
    ASSERT_EQ (shownCell (hallStart), targetCell (0, hallStart));

    manager.setAlgorithm (3);
    // Two ticks are needed, since a new wave's first tick paints nothing, just as the first wave's
    // did.
    manager.timerCallback();
    manager.timerCallback();
    EXPECT_EQ (shownCell (airStart), targetCell (3, airStart));
    EXPECT_EQ (shownCell (hallStart), targetCell (0, hallStart)) << "the first wave's colours stay until the second arrives";
}

TEST_F (WaveFixture, AnUnknownAlgorithmIsRefusedWithANote)
{
    std::ostringstream captured;
    // The note is captured by swapping cout's buffer and restoring it before the checks, so later
    // output goes to the console.
    auto* previous = std::cout.rdbuf (captured.rdbuf());
    // Index 4 is one past the last algorithm.
    manager.setAlgorithm (4);
    std::cout.rdbuf (previous);

    EXPECT_EQ (captured.str(), "Value is out of range.\n");
    EXPECT_FALSE (manager.isWaveRunning());
}
} // namespace
