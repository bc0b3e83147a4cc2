#include "AlgorithmLooks.h"
#include "EditorTestSupport.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using editortest::openEditor;

struct WindowLayout
{
    editortest::SharedWindowLayout shared;
    juce::Rectangle<int> duckingMeter, dryMeter, threshold;
    int thresholdSensitivity;
};

// At the default size and at both resize limits.
const WindowLayout windowLayouts[] {
    { { 920, 439, { 9, 386, 44, 44 }, { 704, 417, 220, 18 }, { 0, 75, 149, 149 }, { 178, 72, 110, 110 }, { 64, 184, 246, 246 } },
      { 869, 223, 18, 150 }, { 849, 223, 6, 150 }, { 830, 210, 20, 176 }, 149 },
    { { 694, 331, { 7, 291, 33, 33 }, { 531, 315, 166, 13 }, { 0, 56, 113, 113 }, { 134, 55, 83, 83 }, { 49, 139, 185, 185 } },
      { 655, 168, 14, 113 }, { 640, 168, 4, 113 }, { 626, 158, 15, 133 }, 112 },
    { { 1500, 715, { 14, 629, 72, 72 }, { 1147, 679, 360, 29 }, { 0, 122, 243, 243 }, { 290, 118, 179, 179 }, { 105, 300, 400, 400 } },
      { 1417, 364, 30, 244 }, { 1384, 364, 9, 244 }, { 1354, 343, 33, 287 }, 243 },
};

TEST (EditorLayout, ChildrenAtTheDefaultSizeAndBothLimits)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);
    auto& page = editor->mainComponent;

    for (const auto& l : windowLayouts)
    {
        editortest::expectSharedLayout (*editor, l.shared);
        const auto size = l.shared.size();

        for (auto* fullSize : { static_cast<juce::Component*> (&editor->hexBackground),
                                static_cast<juce::Component*> (&page), static_cast<juce::Component*> (&editor->infoOverlay) })
            EXPECT_EQ (fullSize->getBounds(), editor->getLocalBounds()) << size;

        EXPECT_EQ (page.duckingMeter->getBounds(), l.duckingMeter) << size;
        EXPECT_EQ (page.dryLevelMeter.getBounds(), l.dryMeter) << size;
        EXPECT_EQ (page.duckingThresholdSlider.getBounds(), l.threshold) << size;
        EXPECT_EQ (page.duckingThresholdSlider.getMouseDragSensitivity(), l.thresholdSensitivity) << size;

        // The full edition's other small knobs and section label sit exactly on their cells too.
        const std::tuple<juce::Component*, int, int> onCells[] {
            { page.modulationWidthKnob.get(), 7, 3 }, { page.modulationFrequencyKnob.get(), 7, 4 },
            { page.duckingSpeedKnob.get(), 8, 4 },    { &page.duckingLabel, 9, 2 },
        };

        for (const auto& [component, column, row] : onCells)
            EXPECT_EQ (component->getBounds(), editortest::cell (*editor, column, row))
                << size << ", cell (" << column << ", " << row << ")";
    }
}

// A host that gives the window a size of its own (as the format wrapper passes it on) gets the
// allowed size back; the corner resizer asks the same of the window's constrainer.
TEST (EditorLayout, ResizesWithinItsLimitsAtItsAspectRatio)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 920, 439));
    EXPECT_TRUE (editor->isResizable());

    struct Case { juce::Rectangle<int> request, result; };

    const Case cases[] {
        { { 2000, 900 }, { 1500, 715 } },
        { { 600, 300 }, { 694, 331 } },
        { { 1499, 715 }, { 1500, 715 } }, // what the wrapper's own rounding gives for 2000 x 900
        { { 694, 332 }, { 694, 331 } },   // and for 600 x 300
        { { 1200, 560 }, { 1200, 573 } },
    };

    for (const auto& c : cases)
    {
        editor->setSize (c.request.getWidth(), c.request.getHeight());
        gui::dispatchPendingMessages(); // the correction comes later, as for a host
        EXPECT_EQ (editor->getBounds(), c.result) << "a host's " << c.request.toString();

        editor->setSize (920, 439);
        editor->setBoundsConstrained (c.request);
        EXPECT_EQ (editor->getBounds(), c.result) << "the corner resizer's " << c.request.toString();
        editor->setSize (920, 439);
    }

    // Dragged sideways only, the window grows by its width.
    editor->setBoundsConstrained ({ 0, 0, 1100, 439 });
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1100, 525));
}

// A toolkit that embeds the window gives it a placeholder size for a moment (GTK allocates 1 x 1
// first). The window keeps the size it had, whether the host's own size follows before the
// correction runs or not; it never ends at a limit because of the placeholder.
TEST (EditorLayout, KeepsItsSizeThroughAnEmbeddingPlaceholder)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);

    for (const auto placeholder : { juce::Rectangle<int> (1, 1), juce::Rectangle<int> (0, 0), juce::Rectangle<int> (1100, 1) })
    {
        editor->setSize (placeholder.getWidth(), placeholder.getHeight());
        gui::dispatchPendingMessages();
        EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 920, 439)) << placeholder.toString();
    }

    editor->setSize (1100, 525);
    editor->setSize (1, 1);
    gui::dispatchPendingMessages();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1100, 525)) << "the last size, not the default";

    editor->setSize (1, 1);
    editor->setSize (1200, 573); // the host's own size arrives before the correction
    gui::dispatchPendingMessages();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1200, 573));
}

TEST (EditorLayout, RegistersEachCellOnceHoweverOftenItIsLaidOut)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);

    for (int width = 694; width <= 1500; width += 101)
        editor->setSize (width, width * 439 / 920);

    editor->colourManager.setAlgorithm (1);
    while (editor->colourManager.isWaveRunning())
        editor->colourManager.timerCallback();

    // Every knob was restyled once by the wave, the knobs that are no longer registered not at all.
    for (const auto& knob : { editor->mainComponent.mixKnob, editor->mainComponent.tiltKnob, editor->mainComponent.duckingSpeedKnob })
        EXPECT_EQ (&knob->getLookAndFeel(), &editor->colourManager.knobLookAndFeel (1));
    EXPECT_EQ (editor->mainComponent.mixKnob.use_count(), 2) << "the knob page and one registry entry";
}

// Each processor carries the format that wraps it. The window may not be resized in an Audio Unit
// wrapper, and the information overlay names the format.
TEST (EditorWindow, FollowsTheWrapperType)
{
    struct Case { juce::AudioProcessor::WrapperType type; bool resizable; const char* name; };

    const Case cases[] {
        { juce::AudioProcessor::wrapperType_VST3, true, "VST3" },
        { juce::AudioProcessor::wrapperType_AAX, true, "AAX" },
        { juce::AudioProcessor::wrapperType_AudioUnit, false, "AU" },
        { juce::AudioProcessor::wrapperType_AudioUnitv3, false, "AUv3" },
        { juce::AudioProcessor::wrapperType_Undefined, true, "Undef" },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.type);
        SorvaneAudioProcessor processor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        auto editor = openEditor (processor);

        EXPECT_EQ (editor->isResizable(), c.resizable) << c.name;
        EXPECT_TRUE (editor->infoOverlay.getText().startsWith (juce::String ("Version & build: 1.0.1 ") + c.name + "\n"))
            << editor->infoOverlay.getText();
    }
}

TEST (InfoOverlay, NamesEveryWrapperAndUnknownOnes)
{
    const char* names[] { "Undef", "VST", "VST3", "AU", "AUv3", "AAX", "StdAl", "Unity", "LV2", "Unknown", "Unknown" };

    for (int type = 0; type < 11; ++type)
        EXPECT_EQ (InfoOverlay::wrapperName (type == 10 ? -1 : type), names[type]) << "wrapper type " << type;

    InfoOverlay overlay;
    overlay.wrapperType = 2;
    const auto lines = juce::StringArray::fromLines (overlay.getText());
    ASSERT_EQ (lines.size(), 3);
    EXPECT_EQ (lines[0], "Version & build: 1.0.1 VST3");
    EXPECT_EQ (lines[1], "www.velmora-effects.example");
    EXPECT_TRUE (lines[2].contains ("Velmora Effects"));
}

TEST (InfoOverlay, LaysOutItsBoxAtTheDefaultSize)
{
    InfoOverlay overlay;
    overlay.setSize (920, 439);

    EXPECT_EQ (overlay.getContentArea(), juce::Rectangle<float> (284.0f, 146.0f, 352.0f, 147.0f));
    EXPECT_EQ (overlay.closeButton.getBounds(), juce::Rectangle<int> (398, 249, 98, 29));
    EXPECT_EQ (overlay.getTextArea(), juce::Rectangle<int> (319, 163, 281, 73));
    EXPECT_FLOAT_EQ (overlay.getFontHeight(), 15.84f);

    const auto logo = overlay.getLogoArea();
    EXPECT_NEAR (logo.getX(), 542.13f, 0.01f);
    EXPECT_NEAR (logo.getY(), 164.375f, 0.01f);
    EXPECT_NEAR (logo.getWidth(), 70.4f, 0.01f);
    EXPECT_NEAR (logo.getHeight(), 81.23f, 0.01f);
}

TEST (EditorWindow, InfoButtonOpensTheOverlayAboveEverythingAndCloseHidesIt)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);
    editor->setVisible (true);
    EXPECT_FALSE (editor->infoOverlay.isVisible());

    // From the bottom up; only the framework's corner resizer stays above the overlay.
    const juce::Component* order[] { &editor->hexBackground, &editor->mainComponent, &editor->helpModeButton,
                                     &editor->infoButton, &editor->infoOverlay };
    for (std::size_t i = 1; i < std::size (order); ++i)
        EXPECT_LT (editor->getIndexOfChildComponent (order[i - 1]), editor->getIndexOfChildComponent (order[i]));

    gui::click (editor->infoButton);
    EXPECT_TRUE (editor->infoOverlay.isVisible());
    EXPECT_EQ (editor->getComponentAt (editor->mainComponent.mixKnob->getBounds().getCentre()), &editor->infoOverlay)
        << "the shown overlay takes the mouse";

    gui::click (editor->infoOverlay.closeButton);
    EXPECT_FALSE (editor->infoOverlay.isVisible());
}

TEST (EditorWindow, HelpModeKeepsATooltipWindowOnlyWhileOn)
{
    SorvaneAudioProcessor processor;
    auto editor = openEditor (processor);
    EXPECT_EQ (editor->tooltipWindow, nullptr);

    for (const bool on : { true, false, true })
    {
        editor->helpModeButton.setToggleState (on, juce::sendNotificationSync);
        EXPECT_EQ (editor->tooltipWindow != nullptr, on);
    }

    EXPECT_EQ (editor->helpModeButton.getTooltip(), editor->getTooltip ("helpModeButton"));
    EXPECT_EQ (editor->mainComponent.mixKnob->slider.getTooltip(), editor->getTooltip ("mixKnob"));
}

// One picture per algorithm, for people to look at.
class EditorSnapshot : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P (EditorSnapshot, ShowsTheStoredAlgorithmsColours)
{
    SorvaneAudioProcessor processor;
    editortest::chooseAlgorithm (processor, static_cast<int> (GetParam()));
    auto editor = openEditor (processor);
    const auto image = gui::render (*editor);
    auto colours = SorColors().algorithmColours[GetParam()];

    // Spots of three cells, below the gradient and away from text, knobs and meters: a bare cell
    // of the bottom row right of the algorithm buttons, the "Tone" cell and a Ducking cell.
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 690, 425), colours["background"], 1));
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 415, 195), colours["tone"], 1));
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 905, 350), colours["ducking"], 1));

    gui::saveSnapshot (image, juce::String ("editor-") + algorithmlooks::names[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P (EachAlgorithm, EditorSnapshot, ::testing::Values (0u, 1u, 2u, 3u), algorithmlooks::testName);
} // namespace
