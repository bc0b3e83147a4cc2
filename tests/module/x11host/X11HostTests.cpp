#include "module/TestHost.h"

#include "editor/SorColors.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

// The editor as a non-JUCE Linux host opens it. The plain X11 host (tools/x11host) loads the
// built module through the VST3 interfaces alone and embeds the view as a GTK host such as Ardour
// does: in an XEmbed socket that it makes at 1 x 1 and sizes from the view only after the view is
// attached, and that keeps the plug-in's window at the size it last gave it until its next layout
// pass (the plug-in's own resize requests go to the host). It serves the plug-in's run loop and
// plays noise through the plug-in all the while. The screenshots stay in the test program's
// folder, under snapshots/, for people to look at.
namespace
{
// Runs `sorvane-x11host <module> <steps...>` on a display of its own.
TestHostResult runX11Host (const juce::StringArray& steps, TestModule module)
{
    juce::StringArray commandLine { SORVANE_X11_HOST_PATH, modulePath (module) };
    commandLine.addArray (steps);
    return runWithDisplay (commandLine);
}

juce::Image loadScreenshot (const juce::File& file)
{
    return juce::ImageFileFormat::loadFrom (file);
}

struct X11HostEdition
{
    TestModule module;
    const char* name;
    juce::Rectangle<int> defaultSize, largestSize, smallestSize;
    int algorithm;                      // the one the editor opens in
    juce::Point<int> bareCellAtDefault; // a spot of a cell in the background colour, at the default size
};

void PrintTo (const X11HostEdition& edition, std::ostream* out)
{
    *out << edition.name;
}

const X11HostEdition x11HostEditions[] {
    { TestModule::sorvane, "Sorvane", { 920, 439 }, { 1500, 715 }, { 694, 331 }, 0, { 690, 425 } },
    { TestModule::brisolet, "Brisolet", { 720, 400 }, { 1500, 833 }, { 694, 385 }, 1, { 613, 330 } },
};

juce::String sizeText (juce::Rectangle<int> size)
{
    return juce::String (size.getWidth()) + "x" + juce::String (size.getHeight());
}

// A point of the editor at its default size, where the editor now has the screenshot's size: the
// layout scales with the width.
juce::Point<int> scaledToScreenshot (juce::Point<int> atDefault, juce::Rectangle<int> defaultSize, const juce::Image& screenshot)
{
    return (atDefault.toDouble() * (screenshot.getWidth() / (double) defaultSize.getWidth())).roundToInt();
}

using X11HostEditor = ::testing::TestWithParam<X11HostEdition>;

// In Ardour every fresh open of the editor came up at its smallest size: the socket tells the
// plug-in's window that it is embedded while the window is still 1 x 1, the editor takes that
// size, and its correction of a size it does not allow then snaps it to the smallest one.
TEST_P (X11HostEditor, OpensAtItsDefaultSize)
{
    const auto& edition = GetParam();
    const auto result = runX11Host ({}, edition.module);
    ASSERT_EQ (result.exitCode, 0) << result.output;

    EXPECT_EQ (result.valueOf ("opened editor size"), sizeText (edition.defaultSize)) << result.output;
    EXPECT_EQ (result.valueOf ("opened window size"), sizeText (edition.defaultSize));
}

// Each opening makes a new view in a new socket. Closing takes the plug-in's descriptors off the
// host's run loop again.
TEST_P (X11HostEditor, ClosesAndOpensAgainAtItsDefaultSize)
{
    const auto& edition = GetParam();
    const auto result = runX11Host ({ "--reopen", "3" }, edition.module);
    ASSERT_EQ (result.exitCode, 0) << result.output;

    for (const auto* opening : { "reopen 1", "reopen 2", "reopen 3" })
    {
        EXPECT_EQ (result.valueOf (juce::String (opening) + " editor size"), sizeText (edition.defaultSize)) << opening;
        EXPECT_EQ (result.valueOf (juce::String (opening) + " window size"), sizeText (edition.defaultSize)) << opening;
    }

    EXPECT_EQ (result.valueOf ("closed descriptors"), "0");
    EXPECT_EQ (result.valueOf ("closed timers"), "0");
}

// The user drags the window beyond each limit: the view corrects the size, the window takes it,
// and the plug-in's window fills the socket.
TEST_P (X11HostEditor, UserResizesEndAtTheLimitsCorners)
{
    const auto& edition = GetParam();
    const auto screenshot = gui::snapshotFile ("x11host-" + juce::String (edition.name).toLowerCase() + "-smallest");
    const auto result = runX11Host ({ "--resize", "2000x900", "--resize", "600x300", "--wait", "300", "--screenshot", screenshot.getFullPathName() },
                                    edition.module);
    ASSERT_EQ (result.exitCode, 0) << result.output;

    EXPECT_EQ (result.valueOf ("resize 2000x900 editor size"), sizeText (edition.largestSize));
    EXPECT_EQ (result.valueOf ("resize 2000x900 window size"), sizeText (edition.largestSize));
    EXPECT_EQ (result.valueOf ("resize 600x300 editor size"), sizeText (edition.smallestSize));
    EXPECT_EQ (result.valueOf ("resize 600x300 window size"), sizeText (edition.smallestSize));

    const auto image = loadScreenshot (screenshot);
    ASSERT_EQ (image.getBounds(), edition.smallestSize);
    const auto spot = scaledToScreenshot (edition.bareCellAtDefault, edition.defaultSize, image);
    EXPECT_TRUE (gui::sameColour (image.getPixelAt (spot.x, spot.y), SorColors().algorithmColours[(size_t) edition.algorithm]["background"], 2))
        << "bare cell at " << spot.toString();
}

INSTANTIATE_TEST_SUITE_P (BothEditions, X11HostEditor, ::testing::ValuesIn (x11HostEditions),
                          [] (const auto& edition) { return std::string (edition.param.name); });

bool sameArea (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// Only the host's run loop runs the plug-in's user interface, and with it the knob page's timer
// that reads the levels: while noise plays, the meters move from one screenshot to the next, and
// the ducking meter shows the reverb's level rising from its bottom.
TEST (X11HostEditorMeters, MoveWhileAudioPlays)
{
    const auto& sorvane = x11HostEditions[0];
    const auto first = gui::snapshotFile ("x11host-meters-first"), second = gui::snapshotFile ("x11host-meters-second");
    const auto result = runX11Host ({ "--wait", "500", "--screenshot", first.getFullPathName(), "--wait", "400", "--screenshot",
                                      second.getFullPathName() },
                                    sorvane.module);
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_NE (result.valueOf ("opened descriptors"), "0") << "the plug-in's interface registered nothing with the host's run loop";

    const auto before = loadScreenshot (first), after = loadScreenshot (second);
    ASSERT_TRUE (before.isValid() && before.getBounds() == after.getBounds());

    // Both meters, at the default size: the dry level's and, right of it, the ducking meter.
    const auto scale = before.getWidth() / (double) sorvane.defaultSize.getWidth();
    const auto meters = (juce::Rectangle<double> (845, 220, 45, 156) * scale).toNearestInt();
    EXPECT_FALSE (sameArea (before, after, meters)) << "the meters did not move in " << meters.toString();

    const auto levelSpot = scaledToScreenshot ({ 878, 363 }, sorvane.defaultSize, before);
    const auto levelColour = SorColors().algorithmColours[(size_t) sorvane.algorithm]["shape"];

    for (const auto& image : { before, after })
        EXPECT_TRUE (gui::sameColour (image.getPixelAt (levelSpot.x, levelSpot.y), levelColour, 2)) << "wet level at " << levelSpot.toString();
}
} // namespace
