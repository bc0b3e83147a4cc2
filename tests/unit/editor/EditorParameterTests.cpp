#include "EditorTestSupport.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <map>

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

// The Frequency knob shows and moves the parameter with this ID.
::testing::AssertionResult frequencyKnobControls (SorvaneAudioProcessorEditor& editor, SorvaneAudioProcessor& processor,
                                                  const juce::String& id)
{
    auto& slider = editor.mainComponent.dampingFrequencyKnob->slider;
    auto& bound = parameter (processor, id);

    if (std::abs (slider.getValue() - bound.convertFrom0to1 (bound.getValue())) > 0.5)
        return ::testing::AssertionFailure() << "the knob shows " << slider.getValue() << ", not " << id;

    const auto before = valuesOf (processor);
    slider.setValue (slider.getValue() == 1000.0 ? 2000.0 : 1000.0, juce::sendNotificationSync);
    auto after = valuesOf (processor);

    if (after[id] == before.at (id))
        return ::testing::AssertionFailure() << "turning the knob left " << id << " alone";

    after[id] = before.at (id);
    if (after != before)
        return ::testing::AssertionFailure() << "turning the knob changed more than " << id;

    return ::testing::AssertionSuccess();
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

    EXPECT_TRUE (notifications.changed.isEmpty()) << notifications.changed.size() << " parameter changes reached the host";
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
