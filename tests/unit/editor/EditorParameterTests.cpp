#include "EditorTestSupport.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
using editortest::chooseAlgorithm;
using editortest::HostNotifications;
using editortest::openEditor;
using editortest::runMessageLoop;

const juce::StringArray dampingIds { "dampingFreq_hall", "dampingFreq_room_er", "dampingFreq_room_tl",
                                     "dampingFreq_ambience", "dampingFreq_plate" };
const char* const shownDampingIds[] { "dampingFreq_hall", "dampingFreq_room_tl", "dampingFreq_plate", "dampingFreq_ambience" };

using Values = std::map<juce::String, float>; // normalised, by parameter ID

Values valuesOf (SorvaneAudioProcessor& processor)
{
    Values values;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values[ranged->getParameterID()] = ranged->getValue();
    return values;
}

juce::RangedAudioParameter& parameter (SorvaneAudioProcessor& processor, const juce::String& id)
{
    return *processor.getValueTreeState().getParameter (id);
}

// Every parameter that the knob page swaps between gets a value of its own, away from the defaults.
void setDistinctValues (SorvaneAudioProcessor& processor)
{
    float value = 0.2f;
    auto ids = dampingIds;
    ids.addArray ({ "diffusion", "character" });

    for (const auto& id : ids)
    {
        parameter (processor, id).setValueNotifyingHost (value);
        value += 0.11f;
    }
}

// The knob's slider shows and moves the parameter with this ID, and no other.
::testing::AssertionResult knobControls (juce::Slider& slider, SorvaneAudioProcessor& processor, const juce::String& id)
{
    auto& bound = parameter (processor, id);

    if (std::abs (slider.valueToProportionOfLength (slider.getValue()) - bound.getValue()) > 0.001)
        return ::testing::AssertionFailure() << "the knob shows " << slider.getValue() << ", not " << id;

    const auto before = valuesOf (processor);
    const bool lowerHalf = slider.valueToProportionOfLength (slider.getValue()) < 0.5;
    slider.setValue (slider.proportionOfLengthToValue (lowerHalf ? 0.75 : 0.25), juce::sendNotificationSync);
    auto after = valuesOf (processor);

    if (after[id] == before.at (id))
        return ::testing::AssertionFailure() << "turning the knob left " << id << " alone";

    after[id] = before.at (id);
    if (after != before)
        return ::testing::AssertionFailure() << "turning the knob changed more than " << id;

    return ::testing::AssertionSuccess();
}

::testing::AssertionResult frequencyKnobControls (SorvaneAudioProcessorEditor& editor, SorvaneAudioProcessor& processor,
                                                  const juce::String& id)
{
    return knobControls (editor.mainComponent.dampingFrequencyKnob->slider, processor, id);
}

class StoredAlgorithm : public ::testing::TestWithParam<int>
{
};

TEST_P (StoredAlgorithm, OpeningShowsItAndWritesNoParameter)
{
    const int stored = GetParam();
    SorvaneAudioProcessor processor;
    setDistinctValues (processor);
    chooseAlgorithm (processor, stored);
    const auto before = valuesOf (processor);

    HostNotifications notifications (processor);
    auto editor = openEditor (processor);
    runMessageLoop (150);                  // whatever its timers do meanwhile,
    editor->mainComponent.timerCallback(); // and one tick of the knob page for certain

    EXPECT_TRUE (notifications.heard.empty()) << "the host heard of " << notifications.parameters().joinIntoString (", ");
    EXPECT_EQ (valuesOf (processor), before);

    EXPECT_EQ (editor->mainComponent.getAlgorithm(), stored);
    EXPECT_FALSE (editor->colourManager.isWaveRunning()) << "no colour wave on opening";
    EXPECT_EQ (editor->colourManager.displayedGrid.cells, editor->colourManager.colourGrids[(std::size_t) stored].cells);
    EXPECT_EQ (&editor->mainComponent.getLookAndFeel(), &editor->colourManager.knobLookAndFeel ((std::size_t) stored));
    EXPECT_EQ (editor->mainComponent.diffusionKnob->label.getText(), stored == 2 ? "Character" : "Diffusion");
    EXPECT_TRUE (frequencyKnobControls (*editor, processor, shownDampingIds[stored]));
}

// The user's own choice moves the Frequency knob's position onto the new algorithm's damping
// parameter; nothing else changes, whichever algorithm was stored.
TEST_P (StoredAlgorithm, SwitchingInTheEditorChangesOnlyTheNewDampingParameter)
{
    SorvaneAudioProcessor processor;
    setDistinctValues (processor);
    chooseAlgorithm (processor, GetParam());
    auto editor = openEditor (processor);
    auto& page = editor->mainComponent;

    for (const int algorithm : { 0, 2, 1, 0 })
    {
        const auto before = valuesOf (processor);
        const auto knobPosition = before.at (shownDampingIds[page.getAlgorithm()]);
        const juce::String newId = shownDampingIds[algorithm];

        page.setAlgorithm (algorithm);
        auto after = valuesOf (processor);

        EXPECT_NEAR (after[newId], knobPosition, 0.002f) << "the knob keeps its place on " << newId;
        EXPECT_EQ (after["algorithm"], (float) algorithm / 3.0f);

        after[newId] = before.at (newId);
        after["algorithm"] = before.at ("algorithm");
        EXPECT_EQ (after, before) << "switching to algorithm " << algorithm << " changed other parameters";

        EXPECT_TRUE (frequencyKnobControls (*editor, processor, newId));
        EXPECT_EQ (page.diffusionKnob->label.getText(), algorithm == 2 ? "Character" : "Diffusion");
        EXPECT_EQ (page.diffusionKnob->slider.getTextValueSuffix(), algorithm == 2 ? "" : " %");
        EXPECT_EQ (page.sizeKnob->slider.getTooltip(), page.getTooltip (algorithm == 2 ? "sizeKnobPlate" : "sizeKnobRooms"));
    }
}

INSTANTIATE_TEST_SUITE_P (EachAlgorithm, StoredAlgorithm, ::testing::Values (0, 1, 2, 3));

// A click on a panel is the user's own change: the host hears of "algorithm" and of the new
// algorithm's damping frequency, each inside a change gesture of its own, as hosts recording
// automation in touch or latch mode need it. A click on the chosen panel changes nothing, and the
// host hears nothing of it.
TEST (PanelClick, WritesInGesturesAndTheChosenPanelWritesNothing)
{
    SorvaneAudioProcessor processor;
    setDistinctValues (processor);
    auto editor = openEditor (processor);

    for (const int algorithm : { 2, 1, 3 })
    {
        auto& button = editor->algorithmSelector.getPanel (static_cast<std::size_t> (algorithm)).getButton();
        const juce::String dampingId = shownDampingIds[algorithm];

        {
            HostNotifications host (processor);
            gui::click (button);
            EXPECT_EQ (host.parameters(), juce::StringArray ("algorithm", dampingId)) << button.getName();
            EXPECT_EQ (host.of ("algorithm"), "begin change end") << button.getName();
            EXPECT_EQ (host.of (dampingId), "begin change end") << button.getName();
        }

        HostNotifications host (processor);
        gui::click (button);
        EXPECT_TRUE (host.heard.empty()) << button.getName() << " again: the host heard of " << host.parameters().joinIntoString (", ");
        EXPECT_EQ (editor->mainComponent.getAlgorithm(), algorithm);
    }
}

// The mouse on a slider, as the framework hands it the events of a drag: pressed at its centre,
// moved up, released.
class MouseDragOnSlider
{
public:
    explicit MouseDragOnSlider (juce::Slider& s)
        : slider (s), start (s.getLocalBounds().getCentre().toFloat()), position (start), pressed (juce::Time::getCurrentTime())
    {
        slider.mouseDown (eventAt (start));
    }

    // Moves the pointer up that many pixels from where it was pressed.
    void moveUp (float pixels)
    {
        position = start.translated (0.0f, -pixels);
        slider.mouseDrag (eventAt (position));
    }

    void release() { slider.mouseUp (eventAt (position)); }

private:
    juce::MouseEvent eventAt (juce::Point<float> where) const
    {
        return { juce::Desktop::getInstance().getMainMouseSource(), where, juce::ModifierKeys::leftButtonModifier,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &slider, &slider, juce::Time::getCurrentTime(), start, pressed, 1,
                 where != start };
    }

    juce::Slider& slider;
    const juce::Point<float> start;
    juce::Point<float> position;
    const juce::Time pressed;
};

// The plug-in's algorithm changes (automation, a restored state) while the user drags a knob whose
// parameter follows the algorithm. The whole drag goes to the parameter it began on, whose gesture
// the host sees begin and end; the knob takes the new algorithm's parameter when the drag is over,
// having written nothing into it.
TEST (KnobDraggedWhileTheAlgorithmChanges, KeepsItsParameterUntilTheDragEnds)
{
    using KnobMember = std::shared_ptr<SorButtonComponent> MainComponent::*;

    struct Case
    {
        const char* knob;
        KnobMember member;
        int from, to;
        const char *oldId, *newId;
    };

    const Case cases[] {
        { "Decay", &MainComponent::decayKnob, 0, 2, "decay", "decay" },
        { "Size", &MainComponent::sizeKnob, 1, 2, "size", "size" },
        { "Diffusion", &MainComponent::diffusionKnob, 0, 2, "diffusion", "character" },
        { "Character", &MainComponent::diffusionKnob, 2, 3, "character", "diffusion" },
        { "Frequency", &MainComponent::dampingFrequencyKnob, 0, 1, "dampingFreq_hall", "dampingFreq_room_tl" },
        { "Frequency", &MainComponent::dampingFrequencyKnob, 2, 3, "dampingFreq_plate", "dampingFreq_ambience" },
    };

    for (const auto& c : cases)
    {
        SorvaneAudioProcessor processor;
        setDistinctValues (processor);
        chooseAlgorithm (processor, c.from);
        auto editor = openEditor (processor);
        auto& slider = (editor->mainComponent.*c.member)->slider;
        const auto newValueBefore = parameter (processor, c.newId).getValue();
        const auto what = juce::String (c.knob) + " from " + c.oldId + " to " + c.newId;
        HostNotifications host (processor);

        MouseDragOnSlider drag (slider);
        drag.moveUp (20.0f);
        chooseAlgorithm (processor, c.to);
        editor->mainComponent.timerCallback(); // the editor follows the plug-in on its tick
        drag.moveUp (40.0f);
        const auto draggedTo = static_cast<float> (slider.getValue());
        drag.release();

        EXPECT_EQ (host.gestureFaults(), "") << what;
        const auto ofOld = host.of (c.oldId);
        EXPECT_TRUE (ofOld.startsWith ("begin change") && ofOld.endsWith ("change end")) << what << ": " << ofOld;
        EXPECT_NEAR (parameter (processor, c.oldId).convertFrom0to1 (parameter (processor, c.oldId).getValue()), draggedTo,
                     std::abs (draggedTo) * 1.0e-5f)
            << what << ": the whole drag went to " << c.oldId;

        if (juce::String (c.newId) != c.oldId)
        {
            EXPECT_EQ (host.of (c.newId), "") << what;
            EXPECT_EQ (parameter (processor, c.newId).getValue(), newValueBefore) << what;
        }

        EXPECT_TRUE (knobControls (slider, processor, c.newId)) << what << ", after the drag";
    }
}

// A value typed into the value box is no drag: typed right after the algorithm changed, it goes
// at once to the parameter the knob now shows, inside a gesture of its own. A value half typed
// when the algorithm changes is dropped: it was meant for the parameter the knob had.
TEST (KnobValueBox, TypedValueGoesToTheParameterTheKnobShows)
{
    SorvaneAudioProcessor processor;
    setDistinctValues (processor);
    auto editor = openEditor (processor);
    auto& slider = editor->mainComponent.diffusionKnob->slider;
    const auto valueBox = [&slider]
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return static_cast<juce::Label*> (nullptr);
    };
    const auto type = [&] (const juce::String& text)
    {
        slider.showTextBox();
        ASSERT_NE (valueBox()->getCurrentTextEditor(), nullptr);
        valueBox()->getCurrentTextEditor()->setText (text, false);
    };

    chooseAlgorithm (processor, 2);
    editor->mainComponent.timerCallback();
    const auto diffusionBefore = parameter (processor, "diffusion").getValue();
    HostNotifications host (processor);

    type ("0.4");
    valueBox()->hideEditor (false); // Return
    EXPECT_EQ (host.of ("character"), "begin change end");
    EXPECT_NEAR (parameter (processor, "character").convertFrom0to1 (parameter (processor, "character").getValue()), 0.4f, 1.0e-4f);

    type ("0.9");
    chooseAlgorithm (processor, 1);
    editor->mainComponent.timerCallback();
    valueBox()->hideEditor (false); // Return, if the box is still open

    EXPECT_EQ (host.of ("character"), "begin change end") << "nothing more";
    EXPECT_EQ (host.of ("diffusion"), "");
    EXPECT_EQ (parameter (processor, "diffusion").getValue(), diffusionBefore);
    EXPECT_EQ (host.gestureFaults(), "");
}

// The plug-in's algorithm may change without the editor: automation, a restored state. On the knob
// page's next tick the editor shows the new algorithm, with a colour wave, and its knobs control
// the new parameters, and it writes no value of its own.
TEST (EditorFollowsThePlugin, ShowsAnAlgorithmChosenElsewhereWithoutWritingValues)
{
    struct Change
    {
        const char* how;
        int algorithm;
        std::function<void (SorvaneAudioProcessor&, int)> apply;
    };

    const auto restoreStateWith = [] (SorvaneAudioProcessor& processor, int algorithm)
    {
        SorvaneAudioProcessor other;
        setDistinctValues (other);
        parameter (other, "diffusion").setValueNotifyingHost (0.9f);
        chooseAlgorithm (other, algorithm);
        juce::MemoryBlock state;
        other.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());
    };

    const Change changes[] { { "automation", 2, chooseAlgorithm }, { "automation", 3, chooseAlgorithm },
                             { "a restored state", 2, restoreStateWith }, { "a restored state", 1, restoreStateWith } };

    for (const auto& change : changes)
    {
        SorvaneAudioProcessor processor;
        setDistinctValues (processor);
        auto editor = openEditor (processor);
        ASSERT_TRUE (editor->mainComponent.isTimerRunning()) << "the knob page ticks while the window lives";

        change.apply (processor, change.algorithm);
        const auto changed = valuesOf (processor);
        editor->mainComponent.timerCallback();

        const auto what = juce::String (change.how) + " to algorithm " + juce::String (change.algorithm);
        EXPECT_EQ (valuesOf (processor), changed) << what;
        EXPECT_EQ (editor->mainComponent.getAlgorithm(), change.algorithm) << what;
        EXPECT_TRUE (editor->colourManager.isWaveRunning()) << what;
        EXPECT_EQ (editor->mainComponent.diffusionKnob->label.getText(), change.algorithm == 2 ? "Character" : "Diffusion");
        EXPECT_TRUE (frequencyKnobControls (*editor, processor, shownDampingIds[change.algorithm])) << what;
    }
}

class MetersFromTheProcessor : public ::testing::Test
{
protected:
    void prepare (const juce::AudioChannelSet& channels)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (channels);
        layout.outputBuses.add (channels);
        ASSERT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (48000.0, 480);
    }

    // Square waves, whose RMS is their amplitude.
    void play (float left, float right, int blocks = 20)
    {
        juce::AudioBuffer<float> buffer (processor.getTotalNumInputChannels(), 480);
        juce::MidiBuffer midi;

        for (int block = 0; block < blocks; ++block)
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    buffer.setSample (channel, i, (i % 2 == 0 ? 1.0f : -1.0f) * (channel == 0 ? left : right));

            processor.processBlock (buffer, midi);
        }
    }

    SorvaneAudioProcessor processor;
};

TEST_F (MetersFromTheProcessor, ShowTheLouderLevelAndTheDeeperDucking)
{
    prepare (juce::AudioChannelSet::stereo());
    parameter (processor, "duckingAmount").setValueNotifyingHost (0.0f); // the lowest threshold
    parameter (processor, "duckingSpeed").setValueNotifyingHost (1.0f);
    auto editor = openEditor (processor);
    auto& page = editor->mainComponent;

    play (0.1f, 0.01f);
    page.timerCallback();

    EXPECT_NEAR (page.dryLevelMeter.getValue(), -20.0f, 0.01f) << "the louder channel: -20 dB, not -40 dB";
    EXPECT_EQ (page.duckingMeter->getLevel(), juce::jmax (processor.getWetLevelDb (0), processor.getWetLevelDb (1)));

    const auto left = processor.getDuckingGainDb (0), right = processor.getDuckingGainDb (1);
    ASSERT_NE (left, right) << "the channels duck by different amounts";
    EXPECT_EQ (page.duckingMeter->getGain(), juce::jmin (left, right)) << "the deeper reduction";
}

TEST_F (MetersFromTheProcessor, ShowTheSingleChannelOfAMonoInput)
{
    prepare (juce::AudioChannelSet::mono());
    auto editor = openEditor (processor);
    auto& page = editor->mainComponent;

    play (0.1f, 0.0f);
    page.timerCallback();
    EXPECT_NEAR (page.dryLevelMeter.getValue(), -20.0f, 0.01f);
    EXPECT_EQ (page.duckingMeter->getLevel(), processor.getWetLevelDb (0));
}

// The meters show the processor's readings from the first paint on: silence before the host
// prepared the plug-in, the levels of what plays when the window opens (before the page's first
// tick), and silence again once the host stopped.
TEST_F (MetersFromTheProcessor, ShowSilenceWhenNothingPlaysAndTheLevelsFromTheStart)
{
    const auto showsSilence = [] (const MainComponent& page)
    {
        return page.dryLevelMeter.getValue() == -60.0f && page.duckingMeter->getLevel() == -60.0f
               && page.duckingMeter->getGain() == 0.0f;
    };

    EXPECT_TRUE (showsSilence (openEditor (processor)->mainComponent)) << "opened before the first prepare";

    prepare (juce::AudioChannelSet::stereo());
    play (0.1f, 0.1f);
    auto editor = openEditor (processor);
    auto& page = editor->mainComponent;
    EXPECT_NEAR (page.dryLevelMeter.getValue(), -20.0f, 0.01f) << "opened while audio plays";
    EXPECT_EQ (page.duckingMeter->getLevel(), juce::jmax (processor.getWetLevelDb (0), processor.getWetLevelDb (1)));

    processor.releaseResources();
    EXPECT_TRUE (gui::runMessageLoopUntil ([&] { return showsSilence (page); })) << "after the host stopped";
}

// With the audio steady, an open editor paints nothing; a moving level repaints only the meters.
TEST_F (MetersFromTheProcessor, AnIdleEditorRepaintsNothingAndAMovingLevelOnlyTheMeters)
{
    prepare (juce::AudioChannelSet::stereo());
    play (0.1f, 0.1f);
    auto editor = openEditor (processor);
    auto& page = editor->mainComponent;
    gui::RepaintRecorder recorder (*editor);
    page.timerCallback(); // the meters take the levels
    runMessageLoop (200);
    recorder.takeRepaintedArea();

    // Half a second: whatever the message loop runs meanwhile, and as many ticks for certain.
    runMessageLoop (500);
    for (int tick = 0; tick < 12; ++tick)
        page.timerCallback();
    const auto steadyRepaints = recorder.takeRepaintedArea();
    EXPECT_TRUE (steadyRepaints.isEmpty()) << "half a second of steady audio repainted " << steadyRepaints.getBounds().toString();

    play (0.5f, 0.5f);
    page.timerCallback();
    const auto repainted = recorder.takeRepaintedArea();
    const auto meters = page.dryLevelMeter.getBounds().getUnion (page.duckingMeter->getBounds());

    EXPECT_FALSE (repainted.isEmpty());
    EXPECT_TRUE (meters.contains (repainted.getBounds())) << repainted.getBounds().toString() << " lies outside the meters";
}
} // namespace
