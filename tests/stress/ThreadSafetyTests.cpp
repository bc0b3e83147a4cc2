#include "HostSimulation.h"
#include "editor/SorvaneAudioProcessorEditor.h"
#include "plugin/SorvaneAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/StateBlock.h"

#if EDITION_HAS_PRESETS
    #include "plugin/PresetManager.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace
{
using namespace HostSimulation;
using namespace std::chrono_literals;

// A thread that repeats its work until the test stops it; the work reports failures by
// returning false.
class Worker
{
public:
    template <typename Work>
    explicit Worker (Work work)
        : thread ([this, work]() mutable
                  {
                      while (! stopping.load())
                          if (! work())
                              failed.store (true);
                  })
    {
    }

    ~Worker() { stop(); }

    void stop()
    {
        stopping.store (true);

        if (thread.joinable())
            thread.join();
    }

    bool hasFailed() const { return failed.load(); }

private:
    std::atomic<bool> stopping { false }, failed { false };
    std::thread thread;
};

// True also where the edition has no meters.
bool metersAreFinite ([[maybe_unused]] const SorvaneAudioProcessor& processor)
{
#if EDITION_HAS_LEVEL_METERS
    for (int channel = 0; channel < 2; ++channel)
        if (! std::isfinite (processor.getDryLevelDb (channel)) || ! std::isfinite (processor.getWetLevelDb (channel))
            || ! std::isfinite (processor.getDuckingGainDb (channel)))
            return false;
#endif

    return true;
}

// One thread plays audio while a host thread automates parameters, another saves the state and,
// where the edition has presets, a third restores one, and the message thread does what hosts
// and the editor do there: restores states, saves and loads presets and reads the current one
// (where the edition has them), changes parameters in gestures and reads the meters. Under
// ThreadSanitizer any race among them is reported; elsewhere the test still checks that
// everything stays sound.
TEST (ThreadSafety, AudioHostAndEditorThreadsShareTheProcessor)
{
    SorvaneAudioProcessor processor;
#if EDITION_HAS_PRESETS
    auto& presets = processor.getPresetManager();
    ASSERT_TRUE (presets.savePreset ("Thread Test A"));
#endif
    runAlgorithm (processor, std::min (2, numAlgorithms - 1)); // the Plate, where the edition has it
    ParameterAutomation::set (processor, "decay", 0.9f);
#if EDITION_HAS_PRESETS
    ASSERT_TRUE (presets.savePreset ("Thread Test B"));
#endif
    const auto stateOfB = savedState (processor);

    Player player (processor, 1);
    player.prepare (48000.0, 512);
    std::string firstFailedBlock; // written on the audio thread, read once it has stopped
    Worker audio ([&]
    {
        player.play (randomBlockSize (player.random, 1024), player.random.nextInt (50) == 0);
        const auto peak = RunawayCheck::peakOf (player.getBlock());

        if (! peak.isSound() && firstFailedBlock.empty())
            firstFailedBlock = describeBlock (peak, processor, player);

        return peak.isSound();
    });

    juce::Random automationRandom (2);
    ParameterAutomation automation (processor, {});
    Worker hostAutomation ([&]
    {
        automation.move (automationRandom, 0.05f);
        std::this_thread::sleep_for (1ms);
        return true;
    });

    Worker hostSaver ([&]
    {
        const auto block = savedState (processor);
        std::this_thread::sleep_for (2ms);
        return block.getSize() > 8;
    });

#if EDITION_HAS_PRESETS
    // A host restores states on a thread of its own while the editor reads the current preset.
    Worker hostRestorer ([&]
    {
        processor.setStateInformation (stateOfB.getData(), (int) stateOfB.getSize());
        std::this_thread::sleep_for (2ms);
        return true;
    });
    const juce::StringArray knownPresets { "Thread Test A", "Thread Test B", "Thread Test C" };
    bool presetNamesStayedKnown = true;
#endif

    juce::Random editorRandom (3);
    bool metersStayedFinite = true;
    const auto end = std::chrono::steady_clock::now() + 3s;

    for (int round = 0; std::chrono::steady_clock::now() < end; ++round)
    {
        const auto step = round % 3;
#if EDITION_HAS_PRESETS
        if (step == 0)
            presets.loadPreset (round % 2 == 0 ? "Thread Test A" : "Thread Test B");
        else if (step == 2)
            presets.savePreset ("Thread Test C");
#endif
        if (step == 1 || ! EditionConfig::hasPresets)
            processor.setStateInformation (stateOfB.getData(), (int) stateOfB.getSize());

        auto* mix = processor.getValueTreeState().getParameter ("mix");
        mix->beginChangeGesture();
        mix->setValueNotifyingHost (editorRandom.nextFloat());
        mix->endChangeGesture();

        metersStayedFinite = metersStayedFinite && metersAreFinite (processor);
#if EDITION_HAS_PRESETS
        presetNamesStayedKnown = presetNamesStayedKnown && knownPresets.contains (presets.getCurrentPreset());
#endif
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    audio.stop();
    hostAutomation.stop();
    hostSaver.stop();
#if EDITION_HAS_PRESETS
    hostRestorer.stop();
    EXPECT_TRUE (presetNamesStayedKnown);
#endif

    EXPECT_FALSE (audio.hasFailed()) << "the output went non-finite or past the runaway ceiling: " << firstFailedBlock;
    EXPECT_FALSE (hostSaver.hasFailed()) << "a saved state came out empty";
    EXPECT_TRUE (metersStayedFinite);
}

// With the editor open, the user changes parameters on the message thread while the host saves
// and restores the state on a thread of its own. Where the edition has an algorithm choice the
// user clicks the algorithm panels, each click writing "algorithm" and a damping frequency; in
// every edition the user types values into the Decay knob. Every write must reach the state tree
// under the lock that saving and restoring take; under ThreadSanitizer any that does not is
// reported as a race.
TEST (ThreadSafety, EditorWritesWhileTheHostSavesAndRestoresOnItsThread)
{
    SorvaneAudioProcessor processor;
    ParameterAutomation::set (processor, "decay", 0.3f);
    const auto restoredState = savedState (processor);
    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* window = dynamic_cast<SorvaneAudioProcessorEditor*> (editor.get());
    ASSERT_NE (window, nullptr);

    Worker host ([&]
    {
        const auto block = savedState (processor);
        processor.setStateInformation (restoredState.getData(), (int) restoredState.getSize());
        std::this_thread::sleep_for (1ms);
        return block.getSize() > 8;
    });

    auto& decay = window->mainComponent.decayKnob->slider;
    juce::Random typing (4);
    const auto end = std::chrono::steady_clock::now() + 2s;

    for (int round = 0; std::chrono::steady_clock::now() < end; ++round)
    {
#if EDITION_HAS_ALGORITHM_CHOICE
        gui::click (window->algorithmSelector.getPanel ((std::size_t) (round % numAlgorithms)).getButton());
#endif
        // A typed value: the slider reports it as a drag of no length.
        {
            const juce::Slider::ScopedDragNotification typed (decay);
            decay.setValue (decay.proportionOfLengthToValue (typing.nextDouble()), juce::sendNotificationSync);
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    host.stop();
    EXPECT_FALSE (host.hasFailed()) << "a saved state came out empty";
}
} // namespace
