/*
 * Tests the algorithm selection panel's hover animation, selection, drawing and hit area, and the
 * selector's choice among four panels along with their names and tooltips. The fixture drives the
 * panel's timer callback by hand, so each animation step is checked tick by tick as a list of
 * offsets without waiting on a real timer. The drawing tests render the panel off screen and probe
 * single pixels whose coordinates follow from the hexagon's top corner at rest and when raised.
 * The selector tests capture standard output to check the message printed for an out-of-range
 * choice.
 */
#include "support/GuiHarness.h"

#include "editor/AlgorithmSelector.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A panel on its own: the animation and the drawing need neither the colours' owner nor the
// knob page, which only a click reaches.
class SelectionPanel : public ::testing::Test
{
protected:
    // The hexagon positions probed by the drawing and hit tests depend on this size.
    SelectionPanel() { panel.setSize (102, 118); } // its size in the editor at 920 x 439

    // The offsets the panel shows, tick by tick, until its animation stops.
    std::vector<float> ticksUntilAtRest()
    {
        std::vector<float> offsets;

        // The cap of 20 ticks makes an animation that never stops fail the expectation below
        // instead of hanging the test.
        for (int tick = 0; tick < 20 && panel.isTimerRunning(); ++tick)
        {
            panel.timerCallback();
            // The offset is recorded after each callback, so the first entry already shows one
            // step of movement.
            offsets.push_back (panel.getCurrentOffset());
        }

        EXPECT_FALSE (panel.isTimerRunning()) << "the animation ends";
        return offsets;
    }

    AlgorithmSelectionPanel panel { nullptr, nullptr, nullptr };
};

void expectOffsets (const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
    // This is an ASSERT, so a length mismatch ends the check before the loop could index past the
    // shorter list.
    ASSERT_EQ (actual.size(), expected.size()) << what;

    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1.0e-6f) << what << ", tick " << i + 1;
}

TEST_F (SelectionPanel, RisesAndFallsInSixStepsWithOneOvershoot)
{
    // From the dormant offset of 0.14 the panel rises in steps of 0.14 / 6 = 0.02333, passes 0 by
    // one step to -0.02333 on the seventh tick and settles at 0 on the eighth.
    panel.setTargetOffset (AlgorithmSelectionPanel::raisedOffset); // the pointer enters
    expectOffsets (ticksUntilAtRest(), { 0.11666667f, 0.093333334f, 0.07f, 0.046666667f, 0.023333333f, 0.0f, -0.023333333f, 0.0f },
                   "rise");

    // The fall climbs back in the same steps up to 0.14, then moves one step back to 0.11666667
    // before it rests at 0.14.
    panel.setTargetOffset (AlgorithmSelectionPanel::dormantOffset); // the pointer leaves
    expectOffsets (ticksUntilAtRest(), { 0.023333333f, 0.046666667f, 0.07f, 0.093333334f, 0.11666667f, 0.14f, 0.11666667f, 0.14f },
                   "fall");
}

TEST_F (SelectionPanel, ChosenPanelStaysRaised)
{
    // select sets the offset straight to the raised value of 0 and starts no timer, as the checks
    // below confirm.
    panel.select();
    EXPECT_TRUE (panel.isSelected());
    EXPECT_EQ (panel.getCurrentOffset(), 0.0f) << "raised at once";
    EXPECT_FALSE (panel.isTimerRunning()) << "select starts no animation";

    // The previous offset was still the resting one: the first tick overshoots once.
    panel.setTargetOffset (AlgorithmSelectionPanel::raisedOffset);
    expectOffsets (ticksUntilAtRest(), { -0.023333333f, 0.0f }, "select, then the pointer enters");

    panel.setTargetOffset (AlgorithmSelectionPanel::raisedOffset);
    // When the offset already equals the target, a single tick ends the animation and reports 0.
    expectOffsets (ticksUntilAtRest(), { 0.0f }, "entering again ends at once");

    panel.deselect();
    EXPECT_FALSE (panel.isSelected());
    // Only the final offset is checked: after deselect the panel must come to rest at the dormant
    // offset.
    EXPECT_EQ (ticksUntilAtRest().back(), AlgorithmSelectionPanel::dormantOffset) << "deselected, it sinks";
}

TEST_F (SelectionPanel, DrawsItsHexagonLowerAtRestAndTheGradientWhenChosen)
{
    const gui::ScopedEmbeddedFonts fonts;
    panel.setAlgorithmName ("Hall");
    // The gradient colours are set directly, so the chosen rendering can be compared with known
    // end colours.
    panel.gradientStartColour = juce::Colour (0xffad00d1);
    panel.gradientEndColour = juce::Colour (0xff260b2b);

    // At rest the top corner lies at y = 20.13; raised, at 4.13.
    const auto resting = gui::render (panel);
    // Row 19 lies just above the resting top corner at 20.13, and row 22 lies just inside it.
    EXPECT_EQ (gui::probe (resting, 51, 19).getAlpha(), 0);
    EXPECT_TRUE (gui::sameColour (gui::probe (resting, 51, 22), juce::Colour (0x4cffffff), 2)) << "the dormant fill";
    EXPECT_TRUE (gui::sameColour (gui::probe (resting, 8, 100), juce::Colour (0x4cffffff), 2)) << "the lower left edge";

    panel.select();
    const auto chosen = gui::render (panel);
    // Raised, the corner moves up to 4.13: row 3 stays empty and row 6 is nearly opaque.
    EXPECT_EQ (gui::probe (chosen, 51, 3).getAlpha(), 0);
    EXPECT_GT (gui::probe (chosen, 51, 6).getAlpha(), 200);
    EXPECT_TRUE (gui::sameColour (gui::probe (chosen, 24, 28), juce::Colour (0xffad00d1), 3)) << "the gradient's start";
    EXPECT_TRUE (gui::sameColour (gui::probe (chosen, 80, 95), juce::Colour (0xff260b2b), 3)) << "the gradient's end";

    float brightest = 0.0f;
    // Row 34 is scanned between x 30 and 71, where the name is drawn, for a near-white pixel.
    for (int x = 30; x < 72; ++x)
        brightest = juce::jmax (brightest, gui::probe (chosen, x, 34).getBrightness());
    EXPECT_GT (brightest, 0.95f) << "the name in white";

    gui::saveSnapshot (gui::sideBySide ({ resting, chosen }, juce::Colour (0xff0f0f0f)), "algorithm-panel-resting-chosen");
}

// The panel takes the pointer on its hexagon, raised or at rest, and passes it on in the corners
// of its rectangle, where the value boxes of the knobs above reach in.
TEST_F (SelectionPanel, TakesThePointerOnlyOnItsHexagon)
{
    panel.select();
    const auto raised = gui::render (panel);
    panel.deselect();
    ticksUntilAtRest();
    const auto atRest = gui::render (panel);

    // This counts pixels that are visibly drawn (alpha of at least 32) in either position but
    // refused by hitTest; zero means the hit area covers the hexagon both raised and at rest.
    int drawnButBare = 0;
    for (int y = 0; y < panel.getHeight(); ++y)
        for (int x = 0; x < panel.getWidth(); ++x)
            if ((raised.getPixelAt (x, y).getAlpha() >= 32 || atRest.getPixelAt (x, y).getAlpha() >= 32) && ! panel.hitTest (x, y))
                ++drawnButBare;
    EXPECT_EQ (drawnButBare, 0);

    // The rectangle's four corners and two points on either side of the top corner fall outside
    // the hexagon in both positions.
    for (const auto corner : { juce::Point<int> { 1, 1 }, { 100, 1 }, { 1, 116 }, { 100, 116 }, { 20, 8 }, { 82, 8 } })
        EXPECT_FALSE (panel.hitTest (corner.x, corner.y)) << corner.toString();
}

TEST (AlgorithmSelectorChoice, OnlyTheFourAlgorithmsCanBeChosen)
{
    AlgorithmSelector selector (nullptr, nullptr);
    selector.selectAlgorithm (2);

    // Standard output is captured because the two out-of-range choices, 4 and -1, are reported
    // only by printing a message.
    testing::internal::CaptureStdout();
    selector.selectAlgorithm (4);
    selector.selectAlgorithm (-1);
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "Value is out of range.\nValue is out of range.\n");

    // The earlier valid choice of 2 survives both refused calls: panel 2 alone is selected.
    for (std::size_t algorithm = 0; algorithm < 4; ++algorithm)
        EXPECT_EQ (selector.getPanel (algorithm).isSelected(), algorithm == 2) << algorithm;

    selector.deselectAll();
    // After deselectAll, a refused choice still selects nothing, so no panel is selected.
    selector.selectAlgorithm (4);

    for (std::size_t algorithm = 0; algorithm < 4; ++algorithm)
        EXPECT_FALSE (selector.getPanel (algorithm).isSelected()) << algorithm;
}

TEST (AlgorithmSelectorChoice, PanelsCarryTheirNamesAndHelpTexts)
{
    AlgorithmSelector selector (nullptr, nullptr);
    const std::pair<const char*, const char*> expected[] {
        { "Hall", "Emulates large spaces." }, { "Room", "Emulates small to medium-sized spaces." },
        { "Plate", "Digital interpretation of that famous plate reverb." }, { "Air", "Gives you that sense of space" } };

    // The tooltip is checked only by its prefix, so text after the help sentence may differ.
    for (std::size_t algorithm = 0; algorithm < 4; ++algorithm)
    {
        auto& button = selector.getPanel (algorithm).getButton();
        EXPECT_EQ (button.getName(), expected[algorithm].first);
        EXPECT_TRUE (button.getTooltip().startsWith (expected[algorithm].second)) << button.getTooltip();
    }
}
} // namespace
