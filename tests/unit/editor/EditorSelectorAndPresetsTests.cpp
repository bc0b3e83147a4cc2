#include "EditorTestSupport.h"
#include "support/GuiHarness.h"
#include "support/TemporaryFolder.h"
#include "unit/platform/ScopedEnvironmentVariable.h"

#include "editor/SorvaneAudioProcessorEditor.h"
#include "plugin/SorvaneAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>
#include <vector>

namespace
{
// The plug-in with its editor open, its presets in a folder of the test's own.
class EditorWithPresets : public ::testing::Test
{
protected:
    // Under Wine the preset folder is the test run's own, shared by every test: each starts and
    // leaves it without presets.
    EditorWithPresets() { removePresets(); }

    ~EditorWithPresets() override
    {
        editor.reset();
        removePresets();
    }

    void removePresets()
    {
        store().getUserPresetFolder().deleteRecursively();
        store().getPresetFolder().getChildFile ("Factory Presets").deleteRecursively();
    }

    SorvaneAudioProcessorEditor& openEditor()
    {
        editor = editortest::openEditor (processor);
        return *editor;
    }

    Service::PresetManager& store() { return processor.getPresetManager(); }
    juce::AudioProcessorValueTreeState& state() { return processor.getValueTreeState(); }

    void set (const char* id, float plainValue)
    {
        auto* parameter = state().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float value (const char* id) { return state().getRawParameterValue (id)->load(); }

    // Every parameter's value.
    std::map<juce::String, float> values()
    {
        std::map<juce::String, float> all;

        for (auto* parameter : processor.getParameters())
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                all[withId->getParameterID()] = withId->getValue();

        return all;
    }

    int chosenPanel()
    {
        int chosen = -1;

        for (std::size_t algorithm = 0; algorithm < 4; ++algorithm)
            if (editor->algorithmSelector.getPanel (algorithm).isSelected())
                chosen = chosen == -1 ? static_cast<int> (algorithm) : -2;

        return chosen;
    }

    TemporaryFolder configHome;
    ScopedEnvironmentVariable redirect { "XDG_CONFIG_HOME", configHome.folder.getFullPathName() };
    SorvaneAudioProcessor processor;
    std::unique_ptr<SorvaneAudioProcessorEditor> editor;
};

TEST_F (EditorWithPresets, LoadedPresetsKeepEveryValueTheyStored)
{
    set ("algorithm", 0.0f);
    set ("dampingFreq_hall", 2000.0f);
    set ("dampingFreq_room_tl", 9000.0f);
    ASSERT_TRUE (store().savePreset ("Dark Hall"));
    const auto hall = values();

    set ("algorithm", 1.0f);
    set ("dampingFreq_room_tl", 3000.0f);
    set ("dampingFreq_hall", 12000.0f);
    set ("mix", 80.0f);
    ASSERT_TRUE (store().savePreset ("Bright Room"));
    const auto room = values();

    auto& window = openEditor();
    auto& list = window.presetPanel.getPresetList();
    ASSERT_EQ (list.getNumItems(), 2);

    // Listed in name order: "Bright Room" is item 1, "Dark Hall" item 2.
    for (const auto& [name, itemId, stored, algorithm] :
         { std::tuple { "Dark Hall", 2, hall, 0 }, std::tuple { "Bright Room", 1, room, 1 }, std::tuple { "Dark Hall", 2, hall, 0 } })
    {
        list.setSelectedId (itemId, juce::sendNotificationSync);
        ASSERT_EQ (store().getCurrentPreset(), name);
        window.presetPanel.dispatchPendingMessages();

        EXPECT_EQ (values(), stored) << name;
        EXPECT_EQ (chosenPanel(), algorithm) << name;
        EXPECT_EQ (window.mainComponent.getAlgorithm(), algorithm) << name;
        EXPECT_TRUE (window.colourManager.isWaveRunning()) << name;
        EXPECT_EQ (window.colourManager.currentAlgorithm, static_cast<std::size_t> (algorithm)) << name;
    }
}

TEST_F (EditorWithPresets, OnlyThePresetStripsMessagesMoveTheWindow)
{
    auto& window = openEditor();
    window.colourManager.stopAnimation();

    juce::ChangeBroadcaster other;
    window.changeListenerCallback (&other);
    EXPECT_FALSE (window.colourManager.isWaveRunning());

    // A preset of the algorithm already shown still runs a wave.
    ASSERT_TRUE (store().savePreset ("Same"));
    gui::click (window.presetPanel.getNextButton());
    window.presetPanel.dispatchPendingMessages();
    EXPECT_EQ (store().getCurrentPreset(), "Same");
    EXPECT_TRUE (window.colourManager.isWaveRunning());
    EXPECT_EQ (chosenPanel(), 0);
}

// A host restores a state while the window is open (undo, a snapshot, reloading the session), on
// a thread of its own: the strip shows the preset that the state holds, and Delete follows it.
TEST_F (EditorWithPresets, StripFollowsARestoredState)
{
    ASSERT_TRUE (store().savePreset ("Mine"));
    const auto factoryPreset = store().getPresetFolder().getChildFile ("Factory Presets/Halls/Big Hall.sorpreset");
    ASSERT_TRUE (factoryPreset.getParentDirectory().createDirectory());
    ASSERT_TRUE (store().getUserPresetFolder().getChildFile ("Mine.sorpreset").copyFileTo (factoryPreset));

    auto& strip = openEditor().presetPanel;
    const auto shownPreset = [&list = strip.getPresetList()]
    { return list.getText().isEmpty() ? list.getTextWhenNothingSelected() : list.getText(); };
    ASSERT_EQ (shownPreset(), "Mine");

    struct Case
    {
        const char* presetName;
        const char* shown;
        bool deletable;
    };

    const Case cases[] {
        { "Big Hall", "Big Hall", false }, { "Mine", "Mine", true }, { "", "None", false },
        { "Ghost", "Ghost", false }, // not in the list
        { "Mine", "Mine", true },
    };

    for (const auto& c : cases)
    {
        auto restored = state().copyState();
        restored.setProperty ("presetName", c.presetName, nullptr);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*restored.createXml(), block);
        std::thread ([this, &block] { processor.setStateInformation (block.getData(), static_cast<int> (block.getSize())); }).join();

        EXPECT_TRUE (gui::runMessageLoopUntil ([&] { return shownPreset() == c.shown; }))
            << "restored \"" << c.presetName << "\", shows \"" << shownPreset() << "\"";
        EXPECT_EQ (strip.getDeleteButton().isEnabled(), c.deletable) << c.presetName;
    }
}

TEST_F (EditorWithPresets, LayoutAndStackingAtTheDefaultSizeAndTheResizeLimits)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> presetPanel, mouseOver, hallPanel;
    };

    const Case cases[] {
        { 920, 439, { 15, 15, 368, 40 }, { 256, 396, 408, 89 }, { 256, 381, 102, 118 } },
        { 694, 331, { 12, 12, 278, 30 }, { 193, 299, 308, 67 }, { 193, 288, 77, 89 } },
        { 1500, 715, { 25, 25, 600, 64 }, { 417, 646, 667, 144 }, { 417, 622, 167, 192 } },
    };

    auto& window = openEditor();

    for (const auto& c : cases)
    {
        window.setSize (c.width, c.height);
        const auto at = juce::String (c.width) + " x " + juce::String (c.height);
        EXPECT_EQ (window.presetPanel.getBounds(), c.presetPanel) << at;
        EXPECT_EQ (window.mouseOverComponent.getBounds(), c.mouseOver) << at;
        EXPECT_EQ (window.algorithmSelector.getPanel (0).getBounds(), c.hallPanel) << at;
        EXPECT_EQ (window.algorithmSelector.getBounds(), window.getLocalBounds()) << at;
        EXPECT_EQ (window.deletionOverlay.getBounds(), window.getLocalBounds()) << at;
    }

    // Bottom to top (the framework's resizer corner aside).
    const juce::Array<juce::Component*> expectedOrder { &window.hexBackground, &window.mouseOverComponent, &window.mainComponent,
                                                        &window.algorithmSelector, &window.presetPanel, &window.helpModeButton,
                                                        &window.deletionOverlay, &window.infoButton, &window.infoOverlay };
    juce::Array<juce::Component*> order;

    for (auto* child : window.getChildren())
        if (expectedOrder.contains (child))
            order.add (child);

    EXPECT_EQ (order, expectedOrder);

    EXPECT_FALSE (window.deletionOverlay.isVisible());
}

TEST_F (EditorWithPresets, OpensWithTheStoredAlgorithmChosen)
{
    set ("algorithm", 2.0f);
    auto& window = openEditor();
    EXPECT_EQ (chosenPanel(), 2);
    EXPECT_EQ (window.algorithmSelector.getPanel (2).getCurrentOffset(), 0.0f) << "raised before its first paint";
    EXPECT_FALSE (window.colourManager.isWaveRunning());
}

// ---------------------------------------------------------------------------------------------
// With the pointer, in a real window

// Points across the area that a panel paints, raised or at rest, in the window's coordinates:
// a grid over the panel, kept where either look draws and inside the window (the panels reach
// below its bottom edge). Leaves the panel at rest and not chosen.
std::vector<juce::Point<int>> paintedPoints (AlgorithmSelectionPanel& panel, SorvaneAudioProcessorEditor& window)
{
    panel.select();
    const auto raised = gui::render (panel);
    panel.deselect();
    while (panel.isTimerRunning())
        panel.timerCallback();
    const auto atRest = gui::render (panel);

    std::vector<juce::Point<int>> points;
    for (const float y : { 0.03f, 0.06f, 0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.47f })
    {
        for (const float x : { 0.04f, 0.12f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.88f, 0.96f })
        {
            const auto local = panel.getLocalBounds().toFloat().getRelativePoint (x, y).toInt();
            const auto inWindow = window.getLocalPoint (&panel, local);

            if ((raised.getPixelAt (local.x, local.y).getAlpha() > 0 || atRest.getPixelAt (local.x, local.y).getAlpha() > 0)
                && window.getLocalBounds().contains (inWindow))
                points.push_back (inWindow);
        }
    }

    return points;
}

// With the knob page on top, as after turning a knob, every point that a panel paints lies bare
// on the knob page: the pointer there brings the selector up and the click chooses the panel, at
// the smallest, the default and the largest size. The big Decay knob's bounds reach over a third
// of the Hall panel, and the bounds of the knobs in the row above over the raised panels' tops.
TEST_F (EditorWithPresets, EveryPaintedPointOfAPanelChoosesItUnderTheMouse)
{
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    auto& window = openEditor();
    auto& decay = window.mainComponent.decayKnob->slider;
    const auto knobPageOnTop = [&window]
    { return window.getIndexOfChildComponent (&window.mainComponent) > window.getIndexOfChildComponent (&window.algorithmSelector); };

    for (const auto& [width, height] : { std::pair { 694, 331 }, std::pair { 920, 439 }, std::pair { 1500, 715 } })
    {
        window.setSize (width, height);

        for (std::size_t algorithm = 0; algorithm < 4; ++algorithm)
        {
            auto& panel = window.algorithmSelector.getPanel (algorithm);
            const auto points = paintedPoints (panel, window);
            ASSERT_GT (points.size(), 20u);

            for (const auto point : points)
            {
                const auto where = panel.getButton().getName() + " at " + point.toString()
                                   + " in " + juce::String (width) + " x " + juce::String (height);

                // Another algorithm is chosen, so that the click shows.
                editortest::chooseAlgorithm (processor, static_cast<int> ((algorithm + 1) % 4));
                window.mainComponent.timerCallback();

                {
                    gui::ScopedHover onDecay (window, decay, decay.getLocalBounds().getCentre());
                    ASSERT_TRUE (knobPageOnTop()) << where;
                }

                gui::ScopedHover pointer (window, window, point);
                pointer.click();
                EXPECT_EQ (value ("algorithm"), static_cast<float> (algorithm)) << where;
            }
        }
    }
}

// The other way round: with the selector on top, as after choosing a panel, every knob that the
// user sees stays reachable. The value boxes of the knobs in the row above the panels reach into
// the panels' rectangles, beside the hexagons: the pointer there brings the knob page up, and a
// press goes to the value box, not to a panel.
TEST_F (EditorWithPresets, ValueBoxesBesideThePanelsAreReachableUnderTheMouse)
{
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    auto& window = openEditor();
    auto& page = window.mainComponent;
    const auto& hall = window.algorithmSelector.getPanel (0);

    for (const auto& [width, height] : { std::pair { 694, 331 }, std::pair { 920, 439 }, std::pair { 1500, 715 } })
    {
        window.setSize (width, height);

        for (auto* knob : { page.lowCutKnob.get(), page.diffusionKnob.get(), page.dampingIntensityKnob.get(),
                            page.modulationFrequencyKnob.get() })
        {
            const auto& children = knob->slider.getChildren();
            const auto found = std::find_if (children.begin(), children.end(),
                                             [] (auto* child) { return dynamic_cast<juce::Label*> (child) != nullptr; });
            ASSERT_NE (found, children.end());
            auto* valueBox = *found;

            // Along the bottom row of the value box's pixels.
            const auto box = window.getLocalArea (valueBox, valueBox->getLocalBounds());
            for (const float across : { 0.05f, 0.3f, 0.5f, 0.7f, 0.95f })
            {
                const juce::Point<int> point (box.getX() + static_cast<int> (across * static_cast<float> (box.getWidth())),
                                              box.getBottom() - 1);
                const auto where = knob->label.getText() + " at " + point.toString() + " in " + juce::String (width) + " x "
                                   + juce::String (height);

                {
                    gui::ScopedHover onHall (window, window, hall.getBounds().toFloat().getRelativePoint (0.5f, 0.35f).toInt());
                    ASSERT_GT (window.getIndexOfChildComponent (&window.algorithmSelector), window.getIndexOfChildComponent (&page))
                        << where;
                }

                gui::ScopedHover pointer (window, window, point);
                EXPECT_EQ (window.getComponentAt (point), valueBox) << where;
            }
        }
    }
}

TEST_F (EditorWithPresets, ClickOnEachPanelChoosesItsAlgorithmUnderTheMouse)
{
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    auto& window = openEditor();
    auto* algorithm = state().getParameter ("algorithm");

    struct AlgorithmNotificationCounter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++count; }
        void parameterGestureChanged (int, bool) override {}
        int count = 0;
    } notifications;
    algorithm->addListener (&notifications);

    int previous = 0;

    for (const int chosen : { 2, 0, 3, 1, 1 })
    {
        window.colourManager.stopAnimation();
        const auto& panel = window.algorithmSelector.getPanel (static_cast<std::size_t> (chosen));
        notifications.count = 0;

        {
            // Inside the hexagon and inside the window: the panel reaches below the window's edge.
            gui::ScopedHover pointer (window, window, { panel.getBounds().getCentreX(), 420 });
            pointer.click();
            gui::dispatchPendingMessages();
        }

        EXPECT_EQ (value ("algorithm"), static_cast<float> (chosen));
        EXPECT_EQ (notifications.count, chosen != previous ? 1 : 0) << "the host hears of a change only";
        previous = chosen;
        EXPECT_EQ (chosenPanel(), chosen);
        EXPECT_EQ (window.mainComponent.getAlgorithm(), chosen);
        EXPECT_TRUE (window.colourManager.isWaveRunning()) << chosen;
        EXPECT_EQ (window.colourManager.currentAlgorithm, static_cast<std::size_t> (chosen));
    }

    algorithm->removeListener (&notifications);
}

TEST_F (EditorWithPresets, LayersSwapOnlyOverAControlUnderTheMouse)
{
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    auto& window = openEditor();
    const auto selectorOnTop = [&window]
    { return window.getIndexOfChildComponent (&window.algorithmSelector) > window.getIndexOfChildComponent (&window.mainComponent); };
    ASSERT_TRUE (selectorOnTop());

    // A bare spot in both layers: nothing moves, however long the pointer rests.
    {
        gui::ScopedHover pointer (window, window, { 460, 100 });
        for (int rest = 0; rest < 5; ++rest)
        {
            gui::dispatchPendingMessages();
            EXPECT_TRUE (selectorOnTop());
        }
    }

    // Over a knob that the selector covers: the knob page comes up, and stays.
    const auto tilt = window.mainComponent.tiltKnob->getBounds().getCentre();
    {
        gui::ScopedHover pointer (window, window, tilt);
        gui::dispatchPendingMessages();
        EXPECT_FALSE (selectorOnTop());
        gui::dispatchPendingMessages();
        EXPECT_FALSE (selectorOnTop());
    }

    // Over a panel that the knob page covers: the selector comes up and the panel takes the click.
    {
        gui::ScopedHover pointer (window, window, { window.algorithmSelector.getPanel (1).getBounds().getCentreX(), 420 });
        gui::dispatchPendingMessages();
        EXPECT_TRUE (selectorOnTop());
        pointer.click();
        EXPECT_EQ (value ("algorithm"), 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Closing the window at any moment (run under ASan)

TEST_F (EditorWithPresets, ClosesWhilePanelsAndColoursAnimate)
{
    auto& window = openEditor();
    // No further message once the click has arrived: the panel's rise takes a quarter second.
    window.algorithmSelector.getPanel (3).getButton().triggerClick();
    ASSERT_TRUE (gui::runMessageLoopUntil ([this] { return value ("algorithm") == 3.0f; }));
    ASSERT_TRUE (window.algorithmSelector.getPanel (3).isTimerRunning());
    ASSERT_TRUE (window.colourManager.isWaveRunning());

    editor.reset();
    gui::dispatchPendingMessages();
    EXPECT_EQ (value ("algorithm"), 3.0f);
}

TEST_F (EditorWithPresets, ClosesWithTheDeletionQuestionShown)
{
    ASSERT_TRUE (store().savePreset ("Doomed"));
    auto& window = openEditor();
    gui::click (window.presetPanel.getDeleteButton());
    ASSERT_TRUE (window.deletionOverlay.isVisible());

    editor.reset();
    gui::dispatchPendingMessages();
    EXPECT_TRUE (store().getUserPresets().names.contains ("Doomed"));
}

TEST_F (EditorWithPresets, ClosesWithAMessageBoxOrTheSaveDialogOpen)
{
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    ASSERT_TRUE (store().savePreset ("Kept"));
    const auto modalCount = [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); };

    openEditor().presetPanel.saveUnderChosenPath (store().getUserPresetFolder().getChildFile ("Kept.sorpreset").getFullPathName());
    ASSERT_EQ (modalCount(), 1) << "the replace question";
    editor.reset();
    gui::dispatchPendingMessages();
    EXPECT_EQ (modalCount(), 0);

    gui::click (openEditor().presetPanel.getSaveButton());
    ASSERT_EQ (modalCount(), 1) << "the save dialog";
    editor.reset();
    gui::dispatchPendingMessages();
    EXPECT_EQ (modalCount(), 0);

    EXPECT_EQ (store().getUserPresets().names, juce::StringArray ("Kept"));
}
} // namespace
