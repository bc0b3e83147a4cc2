#pragma once

#include "editions/EditionConfig.h"
#include "engine/algorithms/AlgorithmTuning.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Owns the plug-in's automatable parameters and their value-tree state, and turns parameter
// changes into calls of the callbacks that the engine and the current algorithm register by
// parameter ID. Once per host block the engine calls updateParameters(), which compares every
// parameter's raw value with the value last dispatched, moves its smoother when it has one, and
// calls its callbacks.
//
// Registration happens only while the engine is built. Everything else runs on the thread that
// runs the engine; raw values arrive as atomics written by the host and the editor.
class SorvaneParameterHandler
{
public:
    using Callback = std::function<void (float)>;
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    using TextFromValue = std::function<juce::String (float, int)>;
    using ValueFromText = std::function<float (const juce::String&)>;

    explicit SorvaneParameterHandler (juce::AudioProcessor& processorToUse);

    void addChoiceParameter (const std::string& id,
                             const juce::StringArray& choices,
                             std::vector<Callback> callbacksToAdd,
                             float defaultIndex);

    void addParameter (const std::string& id,
                       std::vector<Callback> callbacksToAdd,
                       juce::NormalisableRange<float> range,
                       float defaultValue,
                       std::shared_ptr<Smoother> smoother,
                       TextFromValue textFromValue,
                       ValueFromText valueFromText);

    // Hands every parameter registered so far to a new value-tree state, after which the set of
    // parameters is fixed.
    void createValueTreeState();

    void addCallback (std::string_view id, Callback callback);
    void clearCallbacks();

    void prepareSmoothers (double sampleRate);

    // The per-block poll; runs on the audio thread.
    void updateParameters();

    float getParameterValue (std::string_view id) const;
    const std::vector<std::string>& parameterIds() const noexcept { return ids; }
    void invokeCallbacks (std::string_view id, float value);

    // The tuning table of an algorithm number (0 Hall, 1 Room, 2 Plate, 3 Air), empty for any
    // other number.
    const TuningTable& tuningForAlgorithm (float algorithmNumber) const noexcept;

    // Texts of "decay" and "size", which follow the tuning of the selected algorithm (the only one
    // in an edition without a choice). They run on whichever thread asks for a text, never in
    // the poll.
    juce::String decayStringFromValue (float value, int maximumLength);
    float decayValueFromString (const juce::String& text) const;
    juce::String sizeStringFromValue (float value, int maximumLength) const;
    float sizeValueFromString (const juce::String& text) const;

    std::shared_ptr<juce::AudioProcessorValueTreeState> valueTreeState;

    const std::shared_ptr<Smoother> dampingFreqPlateSmoother;
    const std::shared_ptr<Smoother> modulationWidthSmoother;
    const std::shared_ptr<Smoother> highCutSmoother;
    const std::shared_ptr<Smoother> tiltSmoother;

    // Read by the text functions and by the engine, which builds its algorithms with these tables.
    const AlgorithmTuning tuning;

    // The algorithm number that the last decay text used: the selected algorithm, or the only
    // one in an edition without a choice. Atomic because hosts may ask for texts on more than
    // one thread.
    std::atomic<float> textConversionAlgorithm { (float) numberOf (EditionConfig::initialAlgorithm) };

private:
    int indexOf (std::string_view id) const noexcept;
    void registerParameter (const std::string& id, std::vector<Callback> callbacksToAdd);
    float nextValueToDispatch (int index, float raw);
    float selectedAlgorithm() const;
    void dispatch (int index, float value);

    juce::AudioProcessor& processor;
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;

    // Indexed by parameter index; the index is the position in registration order.
    std::vector<std::string> ids;
    std::vector<float> lastValues;
    std::vector<std::atomic<float>*> rawValues;
    std::vector<std::vector<Callback>> callbacks;
    std::vector<std::shared_ptr<Smoother>> smoothers;

    // A callback may clear every list while the poll is running one of them (the algorithm
    // switch does). The running list is parked here until the poll has finished, so the
    // function object being called stays alive; the generation tells the poll to stop it.
    std::vector<Callback> retiredList;
    int callbackGeneration = 0;
    int dispatchingIndex = -1;
};
