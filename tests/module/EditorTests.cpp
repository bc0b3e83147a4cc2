#include "TestHost.h"

#include "editor/SorColors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// The editor as a DAW shows it: the test host opens the built module's editor through the VST3 view
// in a real top-level window, and the screenshot is what the display shows. The pictures stay in
// the test program's folder, under snapshots/, for people to look at.
namespace
{
juce::File snapshotFile (const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("snapshots");
    folder.createDirectory();
    return folder.getChildFile (name + ".png");
}

bool colourIs (juce::Colour actual, juce::Colour expected)
{
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)) <= 2; };
    return near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen())
           && near (actual.getBlue(), expected.getBlue());
}

// The Windows suite runs under a headless Wine, where no window can open: there the editor's
// module tests are skipped (README: the Windows module's editor under Wine with a display).
void skipWithoutADisplayOfTheirOwn()
{
   #ifndef SORVANE_WITH_DISPLAY_SCRIPT
    GTEST_SKIP() << "the editor opens only on a display of its own, which this build's tests do not start";
   #endif
}

class ModuleEditor : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { skipWithoutADisplayOfTheirOwn(); }
};

// Spots of three cells at the default size, below the gradient and away from text, knobs and
// meters: a bare cell of the bottom row, the "Tone" cell and a Ducking cell.
TEST_P (ModuleEditor, OpensInTheStoredAlgorithmsColours)
{
    const int algorithm = GetParam();
    const char* names[] { "Hall", "Room", "Plate", "Air" };
    const auto screenshot = snapshotFile (juce::String ("module-editor-") + juce::String (names[algorithm]).toLowerCase());

    const auto result = runTestHostEditor ({ "--text", juce::String ("algorithm=") + names[algorithm],
                                             "--screenshot", screenshot.getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_EQ (result.valueOf ("editor size"), "920x439");

    const auto image = juce::ImageFileFormat::loadFrom (screenshot);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (920, 439)) << "the window shows the editor whole";

    auto colours = SorColors().algorithmColours[(std::size_t) algorithm];
    EXPECT_TRUE (colourIs (image.getPixelAt (690, 425), colours["background"])) << image.getPixelAt (690, 425).toString();
    EXPECT_TRUE (colourIs (image.getPixelAt (415, 195), colours["tone"])) << image.getPixelAt (415, 195).toString();
    EXPECT_TRUE (colourIs (image.getPixelAt (905, 350), colours["ducking"])) << image.getPixelAt (905, 350).toString();
}

INSTANTIATE_TEST_SUITE_P (EachAlgorithm, ModuleEditor, ::testing::Values (0, 1, 2, 3));

class ModuleEditorWindow : public ::testing::Test
{
protected:
    void SetUp() override { skipWithoutADisplayOfTheirOwn(); }
};

TEST_F (ModuleEditorWindow, HostResizeRequestsEndAtTheLimitsCorners)
{
    const auto screenshot = snapshotFile ("module-editor-smallest");
    const auto result = runTestHostEditor ({ "--resize", "2000x900", "--resize", "600x300", "--screenshot",
                                             screenshot.getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    EXPECT_EQ (result.valueOf ("resize 2000x900"), "1500x715");
    EXPECT_EQ (result.valueOf ("resize 600x300"), "694x331");
    EXPECT_EQ (juce::ImageFileFormat::loadFrom (screenshot).getBounds(), juce::Rectangle<int> (694, 331));
}

// A click on each algorithm panel, with the system's pointer, inside the hexagon and inside the
// window (the panels reach below its bottom edge).
TEST_F (ModuleEditorWindow, ClickOnEachAlgorithmPanelChoosesItAndRunsTheColourWave)
{
    const auto screenshot = snapshotFile ("module-editor-clicked-plate");
    const auto panelCentre = [] (int algorithm) { return juce::String (307 + 102 * algorithm) + ",420"; };
    const auto result = runTestHostEditor ({ "--click", panelCentre (1), "--click", panelCentre (0), "--click", panelCentre (3),
                                             "--click", panelCentre (2), "--screenshot", screenshot.getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const std::pair<int, const char*> clicks[] { { 1, "Room" }, { 0, "Hall" }, { 3, "Air" }, { 2, "Plate" } };

    for (const auto& [algorithm, name] : clicks)
        EXPECT_TRUE (result.valueOf ("click " + panelCentre (algorithm)).contains (juce::String ("algorithm=") + name))
            << result.output;

    // The last wave has coloured the grid in Plate's colours.
    const auto image = juce::ImageFileFormat::loadFrom (screenshot);
    auto plateColours = SorColors().algorithmColours[2];
    EXPECT_TRUE (colourIs (image.getPixelAt (415, 195), plateColours["tone"])) << image.getPixelAt (415, 195).toString();
    EXPECT_TRUE (colourIs (image.getPixelAt (905, 350), plateColours["ducking"])) << image.getPixelAt (905, 350).toString();
}

TEST_F (ModuleEditorWindow, ClosesAndOpensAgain)
{
    const auto screenshot = snapshotFile ("module-editor-reopened");
    const auto result = runTestHostEditor ({ "--reopen", "3", "--screenshot", screenshot.getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    EXPECT_EQ (result.output.indexOf ("opened and closed: yes"), result.output.indexOf ("opened and closed"));
    EXPECT_EQ (juce::StringArray::fromLines (result.output).indexOf ("opened and closed: no"), -1);
    EXPECT_EQ (result.valueOf ("editor size"), "920x439");
}
} // namespace
