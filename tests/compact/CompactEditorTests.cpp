/*
 * Checks the compact edition's editor on a real processor. It covers the layout at three window
 * sizes and the hexagon cells, resizing within limits at a fixed aspect ratio, and that opening
 * the window touches no parameter. It also covers the ten knobs each driving one parameter, the
 * rendered colours and artwork, and help mode with the information overlay. Each test makes its
 * own processor and editor through openEditor, so nothing carries between tests. The expected
 * rectangles and colours are exact pixels, so any change to the layout or artwork must be matched
 * here.
 */
#include "support/GuiHarness.h"
#include "unit/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

// The compact edition's window: smaller, with larger hexagons, ten knobs in three sections on the
// Room's colours, and no selector, presets, meters or wave.

namespace
{
using editortest::openEditor;

// Three window sizes, each followed by the five child rectangles that expectSharedLayout checks:
// the default 720 by 400, then 694 by 385 and 1500 by 833, the smallest and largest sizes that the
// resize test below reaches.
const editortest::SharedWindowLayout compactLayouts[] {
    { 720, 400, { 8, 352, 40, 40 }, { 684, 219, 21, 159 }, { 7, 25, 152, 152 }, { 174, 32, 112, 112 }, { 65, 164, 232, 232 } },
    { 694, 385, { 8, 339, 38, 38 }, { 659, 205, 21, 159 }, { 7, 24, 146, 146 }, { 168, 30, 108, 108 }, { 62, 158, 223, 223 } },
    { 1500, 833, { 17, 733, 83, 83 }, { 1424, 445, 45, 342 }, { 15, 52, 317, 317 }, { 363, 66, 233, 233 }, { 135, 342, 483, 483 } },
};

TEST (CompactEditorLayout, ChildrenAtTheDefaultSizeAndBothLimits)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);
    auto& page = editor->mainComponent;

    // For each size the shared children are checked first; then the Shape and Damping labels must
    // sit exactly on the hexagon cells (6, 2) and (7, 2) as cell() computes them for the editor.
    for (const auto& l : compactLayouts)
    {
        editortest::expectSharedLayout (*editor, l);

        // The compact edition's other section labels.
        const std::tuple<juce::Component*, int, int> onCells[] { { &page.shapeLabel, 6, 2 }, { &page.dampingLabel, 7, 2 } };

        for (const auto& [component, column, row] : onCells)
            EXPECT_EQ (component->getBounds(), editortest::cell (*editor, column, row))
                << l.size() << ", cell (" << column << ", " << row << ")";
    }
}

// The cells at the default size, where hexagons are 102.86 pixels wide and the grid is shifted
// by -113.14 and -71.2 pixels.
TEST (CompactEditorLayout, CellsAtTheDefaultSize)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);

    // Each cell is 103 by 89, the 102.86-pixel hexagon rounded. Rows are 89 apart (y 107, 196,
    // 285), and cells in a row are 103 apart (401, 504, 607 in row 2). Row 3 is shifted by half a
    // hexagon, so column 4 is at x 298 in rows 2 and 4 but at 350 in row 3. Columns 2 and 8 of row
    // 3 (x 144 and 761) lie two cells beyond 350 and 555.
    const std::tuple<int, int, juce::Rectangle<int>> cells[] {
        { 5, 2, { 401, 107, 103, 89 } }, { 6, 2, { 504, 107, 103, 89 } }, { 7, 2, { 607, 107, 103, 89 } },
        { 4, 2, { 298, 107, 103, 89 } }, { 4, 3, { 350, 196, 103, 89 } }, { 5, 3, { 453, 196, 103, 89 } },
        { 6, 3, { 555, 196, 103, 89 } }, { 4, 4, { 298, 285, 103, 89 } }, { 5, 4, { 401, 285, 103, 89 } },
        { 6, 4, { 504, 285, 103, 89 } }, { 2, 3, { 144, 196, 103, 89 } }, { 8, 3, { 761, 196, 103, 89 } },
    };

    for (const auto& [column, row, bounds] : cells)
        EXPECT_EQ (editortest::cell (*editor, column, row), bounds) << "cell (" << column << ", " << row << ")";
}

TEST (CompactEditorLayout, ResizesWithinItsLimitsAtItsAspectRatio)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 720, 400));

    struct Case { juce::Rectangle<int> request, result; };

    // A request that is too large is cut to the largest size, 1500 by 833, and one that is too
    // small is raised to the smallest, 694 by 385. A request of 900 by 400 keeps its width and
    // takes the height of the 720 by 400 ratio: 900 × 400 / 720 = 500.
    for (const auto& c : { Case { { 2000, 900 }, { 1500, 833 } }, Case { { 600, 300 }, { 694, 385 } },
                           Case { { 900, 400 }, { 900, 500 } } })
    {
        editor->setBoundsConstrained (c.request);
        EXPECT_EQ (editor->getBounds(), c.result) << c.request.toString();
    }
}

// Opening the window changes no parameter and tells the host of none.
TEST (CompactEditor, OpensWithoutTouchingAParameter)
{
    SorvaneAudioProcessor processor;
    // The state is taken as text before the editor exists, so anything the editor sets while
    // opening or closing shows as a difference.
    const auto before = processor.getValueTreeState().copyState().toXmlString();
    editortest::HostNotifications notifications (processor);

    {
        auto editor = openEditor (processor);
        editortest::runMessageLoop (50);
    }

    EXPECT_TRUE (notifications.heard.empty()) << notifications.parameters().joinIntoString (", ");
    EXPECT_EQ (processor.getValueTreeState().copyState().toXmlString(), before);
}

// Each knob controls its own parameter, and shows the Room's texts.
TEST (CompactEditor, TenKnobsEachBoundToItsParameter)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);
    auto& page = editor->mainComponent;

    const std::pair<SorButtonComponent*, const char*> knobs[] {
        { page.mixKnob.get(), "mix" },           { page.preDelayKnob.get(), "predelayMs" },
        { page.decayKnob.get(), "decay" },       { page.tiltKnob.get(), "tilt" },
        { page.highCutKnob.get(), "highCut" },   { page.lowCutKnob.get(), "lowCut" },
        { page.sizeKnob.get(), "size" },         { page.diffusionKnob.get(), "diffusion" },
        { page.dampingFrequencyKnob.get(), "dampingFreq_room_tl" }, { page.dampingIntensityKnob.get(), "dampingIntensity" },
    };

    // Counting every knob child catches an extra or missing knob that the list above would not.
    int knobsOnThePage = 0;
    for (auto* child : page.getChildren())
        knobsOnThePage += dynamic_cast<SorButtonComponent*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (knobsOnThePage, 10);

    auto& state = processor.getValueTreeState();

    for (const auto& [knob, id] : knobs)
    {
        // The snapshot is taken again for each knob, since the knobs turned before it left their
        // own parameters changed.
        const auto before = state.copyState();
        auto& slider = knob->slider;
        // Moves the slider three quarters along its range, sent synchronously so the parameter has
        // changed before the loop below reads it.
        slider.setValue (slider.getMinimum() + 0.75 * (slider.getMaximum() - slider.getMinimum()), juce::sendNotificationSync);

        for (auto* parameter : processor.getParameters())
        {
            auto* withId = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const auto was = (float) before.getChildWithProperty ("id", withId->paramID)["value"];
            // Only the knob's own parameter may differ from the snapshot: for the mix knob, mix
            // must have changed and every other parameter must not.
            EXPECT_EQ (withId->paramID == id, ! juce::approximatelyEqual (withId->convertFrom0to1 (withId->getValue()), was))
                << "turning the knob of " << id << ", " << withId->paramID;
        }
    }

    EXPECT_EQ (page.decayKnob->slider.getTextFromValue (1.0), "2.50 sec");
    EXPECT_EQ (page.sizeKnob->slider.getTextFromValue (0.1), "3.8 m");
}

// The Room's colours in the compact mapping: the Tone section in "tone", Shape in "damping",
// Damping in "ducking", every other cell in "background". Spots left of the knobs, below the
// gradient.
TEST (CompactEditor, ShowsTheRoomsColoursAndArtwork)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);
    const auto image = gui::render (*editor);
    gui::saveSnapshot (image, "compact-editor");

    // The four spots lie 6 pixels inside the left edges of the row-4 cells at x 298, 401, 504 and
    // 607, each matched to a tolerance of 1.
    const std::tuple<const char*, juce::Point<int>, juce::uint32> spots[] {
        { "Tone", { 304, 330 }, 0xff05251e },     { "Shape", { 407, 330 }, 0xff00664a },
        { "Damping", { 510, 330 }, 0xff00d4a8 },  { "bare", { 613, 330 }, 0xff0f0f0f },
    };

    for (const auto& [name, point, colour] : spots)
        EXPECT_TRUE (gui::sameColour (gui::probe (image, point.x, point.y), juce::Colour (colour), 1)) << name;

    // The title logo, white, in its rectangle at the top right.
    const auto logo = gui::inkBounds (image.getClippedImage ({ 300, 0, 420, 90 }).convertedToFormat (juce::Image::ARGB), 0);
    EXPECT_GT (logo.getWidth(), 300);

    // The maker's vertical logo, faint until the pointer is over it: tall and narrow.
    const auto infoButton = gui::render (editor->infoButton);
    // 0x4cffffff is white with alpha 0x4c, the faint look before the pointer is over it.
    EXPECT_TRUE (gui::sameColour (gui::inkColour (infoButton), juce::Colour (0x4cffffff), 2));
    const auto mark = gui::inkBounds (infoButton);
    EXPECT_GT (mark.getHeight(), 6 * mark.getWidth());
}

TEST (CompactEditor, HelpModeAndTheInformationOverlayWorkAsInTheFullEdition)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);
    editor->setVisible (true);

    // Help mode creates the tooltip window and gives the knobs their tooltip texts; turning it off
    // must remove the window again.
    editor->helpModeButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_NE (editor->tooltipWindow, nullptr);
    EXPECT_EQ (editor->mainComponent.dampingFrequencyKnob->slider.getTooltip(), editor->getTooltip ("dampingFrequencyKnob"));
    EXPECT_EQ (editor->mainComponent.sizeKnob->slider.getTooltip(), editor->getTooltip ("sizeKnobRooms"));
    editor->helpModeButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (editor->tooltipWindow, nullptr);

    gui::click (editor->infoButton);
    EXPECT_TRUE (editor->infoOverlay.isVisible());
    // The overlay must be the top child, or one place below the top when the editor is resizable.
    EXPECT_EQ (editor->getIndexOfChildComponent (&editor->infoOverlay), editor->getNumChildComponents() - 1
                                                                            - (editor->isResizable() ? 1 : 0));
    gui::click (editor->infoOverlay.closeButton);
    EXPECT_FALSE (editor->infoOverlay.isVisible());
}
} // namespace
