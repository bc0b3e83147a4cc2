#include "module/TestHost.h"

#include "editor/SorColors.h"
#include "support/GuiHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// The editor as a DAW shows it: the test host opens the built module's editor through the VST3 view
// in a real top-level window, and the screenshot is what the display shows. The pictures stay in
// the test program's folder, under snapshots/, for people to look at.
namespace
{
using gui::snapshotFile;

bool colourIs (juce::Colour actual, juce::Colour expected)
{
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)) <= 2; };
    return near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen())
           && near (actual.getBlue(), expected.getBlue());
}

// Spots of three cells at the default width, below the gradient and away from text, knobs and
// meters: a bare cell of the bottom row, the "Tone" cell and a Ducking cell. The layout scales
// with the window's width.
struct CellProbe
{
    juce::Point<int> atDefaultWidth;
    const char* colour;
};

constexpr int defaultWidth = 920;
constexpr CellProbe cellProbes[] { { { 690, 425 }, "background" }, { { 415, 195 }, "tone" }, { { 905, 350 }, "ducking" } };

void expectCellsInAlgorithmsColours (const juce::Image& screenshot, int algorithm)
{
    auto colours = SorColors().algorithmColours[(std::size_t) algorithm];
    const auto scale = screenshot.getWidth() / (double) defaultWidth;

    for (const auto& probe : cellProbes)
    {
        const auto spot = (probe.atDefaultWidth.toDouble() * scale).roundToInt();
        const auto actual = screenshot.getPixelAt (spot.x, spot.y);
        EXPECT_TRUE (colourIs (actual, colours[probe.colour])) << probe.colour << " cell at " << spot.toString() << ": " << actual.toString();
    }
}

// Under Wine the plug-in's own repaints never reach the screen: JUCE times every repaint of a
// window by the display's vertical blank, which Wine's DXGI cannot wait for. Only the window
// system's requests paint the window, as when it shows: so once the picture has changed since the
// window opened, the host hides and shows the window before the screenshot. Elsewhere the
// screenshot shows what the plug-in painted by itself.
juce::StringArray showAgainUnderWine()
{
   #if JUCE_WINDOWS
    return { "--hide-and-show" };
   #else
    return {};
   #endif
}

using ModuleEditor = ::testing::TestWithParam<int>;

TEST_P (ModuleEditor, OpensInTheStoredAlgorithmsColours)
{
    const int algorithm = GetParam();
    const char* names[] { "Hall", "Room", "Plate", "Air" };
    const auto screenshot = snapshotFile (juce::String ("module-editor-") + juce::String (names[algorithm]).toLowerCase());

    // The meters take the plug-in's levels on their first tick, after the window opened.
    auto arguments = juce::StringArray { "--text", juce::String ("algorithm=") + names[algorithm], "--screenshot", screenshot.getFullPathName() };
    arguments.addArray (showAgainUnderWine());
    const auto result = runTestHostEditor (arguments);
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_EQ (result.valueOf ("editor size"), "920x439");

    const auto image = juce::ImageFileFormat::loadFrom (screenshot);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (920, 439)) << "the window shows the editor whole";
    expectCellsInAlgorithmsColours (image, algorithm);

    // The host prepared the plug-in and played its input, an impulse whose tail has died away: the
    // middle of the ducking meter shows the meter's empty background over the cell, where the
    // meters of a plug-in never prepared read full scale.
    SorColors colours;
    const auto meterBackground = colours.generalColours["duckingMeterBackground"];
    const auto empty = gui::composite (meterBackground, meterBackground.getFloatAlpha(), colours.algorithmColours[(std::size_t) algorithm]["ducking"]);
    EXPECT_TRUE (colourIs (image.getPixelAt (878, 300), empty)) << image.getPixelAt (878, 300).toString();
}

INSTANTIATE_TEST_SUITE_P (EachAlgorithm, ModuleEditor, ::testing::Values (0, 1, 2, 3));

TEST (ModuleEditorWindow, HostResizeRequestsEndAtTheLimitsCorners)
{
    const auto screenshot = snapshotFile ("module-editor-smallest");
    auto arguments = juce::StringArray { "--resize", "2000x900", "--resize", "600x300", "--screenshot", screenshot.getFullPathName() };
    arguments.addArray (showAgainUnderWine());
    const auto result = runTestHostEditor (arguments);
    ASSERT_EQ (result.exitCode, 0) << result.output;

    EXPECT_EQ (result.valueOf ("resize 2000x900"), "1500x715");
    EXPECT_EQ (result.valueOf ("resize 600x300"), "694x331");

    const auto image = juce::ImageFileFormat::loadFrom (screenshot);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (694, 331));
    expectCellsInAlgorithmsColours (image, 0);
}

// A click on each algorithm panel, with the system's pointer, inside the hexagon and inside the
// window (the panels reach below its bottom edge).
TEST (ModuleEditorWindow, ClickOnEachAlgorithmPanelChoosesItAndRunsTheColourWave)
{
    const auto screenshot = snapshotFile ("module-editor-clicked-plate");
    const auto panelCentre = [] (int algorithm) { return juce::String (307 + 102 * algorithm) + ",420"; };
    auto arguments = juce::StringArray { "--click", panelCentre (1), "--click", panelCentre (0), "--click", panelCentre (3),
                                         "--click", panelCentre (2), "--screenshot", screenshot.getFullPathName() };
    arguments.addArray (showAgainUnderWine());
    const auto result = runTestHostEditor (arguments);
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const std::pair<int, const char*> clicks[] { { 1, "Room" }, { 0, "Hall" }, { 3, "Air" }, { 2, "Plate" } };

    for (const auto& [algorithm, name] : clicks)
        EXPECT_TRUE (result.valueOf ("click " + panelCentre (algorithm)).contains (juce::String ("algorithm=") + name))
            << result.output;

    // The last wave has coloured the grid in Plate's colours.
    expectCellsInAlgorithmsColours (juce::ImageFileFormat::loadFrom (screenshot), 2);
}

TEST (ModuleEditorWindow, ClosesAndOpensAgain)
{
    const auto screenshot = snapshotFile ("module-editor-reopened");
    const auto result = runTestHostEditor ({ "--reopen", "3", "--screenshot", screenshot.getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    EXPECT_EQ (result.output.indexOf ("opened and closed: yes"), result.output.indexOf ("opened and closed"));
    EXPECT_EQ (juce::StringArray::fromLines (result.output).indexOf ("opened and closed: no"), -1);
    EXPECT_EQ (result.valueOf ("editor size"), "920x439");
}
// The compact edition's window at its own size, in the Room's colours of its three sections, and
// within its own limits.
TEST (ModuleEditorWindow, TheCompactEditionOpensAtItsSizeInTheRoomsSectionColours)
{
    const auto screenshot = snapshotFile ("module-editor-compact");
    const auto result = runTestHostEditor ({ "--screenshot", screenshot.getFullPathName() }, TestModule::brisolet);
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_EQ (result.valueOf ("editor size"), "720x400");

    const auto image = juce::ImageFileFormat::loadFrom (screenshot);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (720, 400)) << "the window shows the editor whole";

    // Left of the knobs of the Tone, Shape and Damping sections' bottom row, and a bare cell.
    const std::tuple<const char*, juce::Point<int>, juce::uint32> spots[] {
        { "Tone", { 304, 330 }, 0xff05251e },    { "Shape", { 407, 330 }, 0xff00664a },
        { "Damping", { 510, 330 }, 0xff00d4a8 }, { "bare", { 613, 330 }, 0xff0f0f0f },
    };

    for (const auto& [name, point, colour] : spots)
        EXPECT_TRUE (colourIs (image.getPixelAt (point.x, point.y), juce::Colour (colour))) << name << " "
                                                                                               << image.getPixelAt (point.x, point.y).toString();

    auto arguments = juce::StringArray { "--resize", "2000x900", "--resize", "600x300", "--screenshot",
                                         snapshotFile ("module-editor-compact-smallest").getFullPathName() };
    arguments.addArray (showAgainUnderWine());
    const auto resized = runTestHostEditor (arguments, TestModule::brisolet);
    ASSERT_EQ (resized.exitCode, 0) << resized.output;
    EXPECT_EQ (resized.valueOf ("resize 2000x900"), "1500x833");
    EXPECT_EQ (resized.valueOf ("resize 600x300"), "694x385");
}
} // namespace
