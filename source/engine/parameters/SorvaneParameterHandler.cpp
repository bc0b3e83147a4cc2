/*
 * Keeps the plugin's parameters in parallel vectors indexed by registration order (ids, last
 * dispatched values, the tree's raw value pointers, callback lists and optional smoothers) and
 * delivers changed values to callbacks. Parameters are added first; createValueTreeState then
 * hands them to a juce::AudioProcessorValueTreeState and fetches each raw value pointer, which
 * updateParameters and getParameterValue read, so those need it done. Each updateParameters pass
 * compares every parameter that has callbacks with the value it last dispatched and sends the new
 * one, through its smoother if it has one. A generation counter and a retired list let a running
 * callback clear all callbacks.
 */
#include "engine/parameters/SorvaneParameterHandler.h"

#include "editions/EditionConfig.h"
#include "engine/algorithms/AlgorithmCatalogue.h"
#include "engine/parameters/FloatEquality.h"
#include "engine/parameters/ValueTexts.h"

#include <utility>

// The four smoothers are shared objects, so ParameterSet can hand them to addParameter while the
// handler keeps its own pointer for prepareSmoothers.
SorvaneParameterHandler::SorvaneParameterHandler (juce::AudioProcessor& processorToUse)
    : dampingFreqPlateSmoother (std::make_shared<Smoother>()),
      modulationWidthSmoother (std::make_shared<Smoother>()),
      highCutSmoother (std::make_shared<Smoother>()),
      tiltSmoother (std::make_shared<Smoother>()),
      processor (processorToUse)
{
}

void SorvaneParameterHandler::addChoiceParameter (const std::string& id,
                                                  const juce::StringArray& choices,
                                                  std::vector<Callback> callbacksToAdd,
                                                  float defaultIndex)
{
    // The float default index is truncated to an int, so 2.0 selects the third choice.
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { id, 1 }, id, choices, (int) defaultIndex,
        juce::AudioParameterChoiceAttributes().withLabel ("selected")));
    registerParameter (id, std::move (callbacksToAdd));
}

void SorvaneParameterHandler::addParameter (const std::string& id,
                                            std::vector<Callback> callbacksToAdd,
                                            juce::NormalisableRange<float> range,
                                            float defaultValue,
                                            std::shared_ptr<Smoother> smoother,
                                            TextFromValue textFromValue,
                                            ValueFromText valueFromText)
{
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withLabel (id)
                          .withCategory (juce::AudioProcessorParameter::genericParameter);

    // Empty functions are left out so that the framework's own text and parsing stay in effect.
    if (textFromValue)
        attributes = attributes.withStringFromValueFunction (std::move (textFromValue));

    if (valueFromText)
        attributes = attributes.withValueFromStringFunction (std::move (valueFromText));

    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { id, 1 }, id, range, defaultValue, attributes));
    registerParameter (id, std::move (callbacksToAdd));
    // registerParameter appends an empty smoother slot, so the parameter's smoother can only
    // replace it after that call, at the same index as its id.
    smoothers.back() = std::move (smoother);
}

void SorvaneParameterHandler::registerParameter (const std::string& id, std::vector<Callback> callbacksToAdd)
{
    jassert (indexOf (id) < 0);
    ids.push_back (id);
    // Starting at 0 means the first updateParameters dispatches every parameter with callbacks
    // whose value is not 0. One that sits at 0 is not dispatched until it moves.
    lastValues.push_back (0.0f);
    rawValues.push_back (nullptr);
    callbacks.push_back (std::move (callbacksToAdd));
    smoothers.emplace_back();
}

void SorvaneParameterHandler::createValueTreeState()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (auto& parameter : parameters)
        layout.add (std::move (parameter));

    // The unique pointers were moved into the layout, so only empty entries are left to clear.
    parameters.clear();
    valueTreeState = std::make_shared<juce::AudioProcessorValueTreeState> (processor, nullptr, "Parameters", std::move (layout));

    // rawValues stay null until here. The tree is looked up by the same strings given as
    // ParameterIDs.
    for (size_t index = 0; index < ids.size(); ++index)
        rawValues[index] = valueTreeState->getRawParameterValue (ids[index]);
}

int SorvaneParameterHandler::indexOf (std::string_view id) const noexcept
{
    // A linear search: the list is short, and it needs no allocation on the audio thread.
    for (size_t index = 0; index < ids.size(); ++index)
        if (ids[index] == id)
            return (int) index;

    return -1;
}

void SorvaneParameterHandler::addCallback (std::string_view id, Callback callback)
{
    if (const auto index = indexOf (id); index >= 0)
        callbacks[(size_t) index].push_back (std::move (callback));
}

void SorvaneParameterHandler::clearCallbacks()
{
    // A dispatch running now sees the generation change and stops after the callback that called
    // this.
    ++callbackGeneration;

    // The list being walked is moved aside rather than cleared, so the callback that is executing
    // is not destroyed under itself. It is freed at the end of the next updateParameters.
    if (dispatchingIndex >= 0 && retiredList.empty())
        retiredList = std::move (callbacks[(size_t) dispatchingIndex]);

    for (auto& list : callbacks)
        list.clear();
}

void SorvaneParameterHandler::prepareSmoothers (double sampleRate)
{
    // Ramp lengths in seconds: at 48 kHz, 0.001 s is 48 steps and 0.0001 s is 4.
    dampingFreqPlateSmoother->reset (sampleRate, 0.001);
    modulationWidthSmoother->reset (sampleRate, 0.01);
    highCutSmoother->reset (sampleRate, 0.0001);
    tiltSmoother->reset (sampleRate, 0.001);
}

void SorvaneParameterHandler::updateParameters()
{
    for (size_t index = 0; index < ids.size(); ++index)
    {
        // A parameter without callbacks keeps its old lastValues entry. If callbacks are added
        // later, a value that moved in the meantime is dispatched on the next pass.
        if (callbacks[index].empty())
            continue;

        const auto raw = rawValues[index]->load (std::memory_order_relaxed);

        // lastValues holds what was dispatched, which is the smoothed value when there is a
        // smoother. During a ramp it therefore differs from raw, and each pass dispatches one more
        // step until the ramp lands on raw.
        if (valuesAreEqual (raw, lastValues[index]))
            continue;

        const auto value = nextValueToDispatch ((int) index, raw);
        lastValues[index] = value;
        dispatch ((int) index, value);
    }

    // Callbacks retired by clearCallbacks during this pass are freed here, now that this pass's
    // dispatches are over.
    retiredList.clear();
}

float SorvaneParameterHandler::nextValueToDispatch (int index, float raw)
{
    auto* smoother = smoothers[(size_t) index].get();

    if (smoother == nullptr)
        return raw;

    // A new target is taken only between ramps.
    if (! smoother->isSmoothing() && ! valuesAreEqual (raw, smoother->getTargetValue()))
        smoother->setTargetValue (raw);

    // A target that moves during a ramp is taken after the ramp ends, because raw still differs
    // from the dispatched value then.
    return smoother->getNextValue();
}

void SorvaneParameterHandler::dispatch (int index, float value)
{
    const auto generation = callbackGeneration;
    // Saving and restoring the outer index lets a callback dispatch another parameter through
    // invokeCallbacks, and clearCallbacks afterwards still finds the outer list.
    const auto outerIndex = std::exchange (dispatchingIndex, index);
    auto& list = callbacks[(size_t) index];

    for (size_t position = 0; position < list.size() && generation == callbackGeneration; ++position)
        list[position] (value);

    dispatchingIndex = outerIndex;
}

float SorvaneParameterHandler::getParameterValue (std::string_view id) const
{
    const auto index = indexOf (id);
    // An unknown id reads as 0.
    return index >= 0 ? rawValues[(size_t) index]->load (std::memory_order_relaxed) : 0.0f;
}

void SorvaneParameterHandler::invokeCallbacks (std::string_view id, float value)
{
    // Dispatches the value directly, bypassing the smoother and leaving lastValues alone, so the
    // next updateParameters still compares the tree's value with the last one it dispatched
    // itself.
    if (const auto index = indexOf (id); index >= 0)
        dispatch (index, value);
}

const TuningTable& SorvaneParameterHandler::tuningForAlgorithm (float algorithmNumber) const noexcept
{
    return tuning.tableForAlgorithm (algorithmNumber);
}

float SorvaneParameterHandler::selectedAlgorithm() const
{
    // Without the choice parameter, the edition's initial algorithm is returned, as a float like
    // the choice parameter's raw value.
    if constexpr (EditionConfig::hasAlgorithmChoice)
        return getParameterValue ("algorithm");
    else
        return (float) numberOf (EditionConfig::initialAlgorithm);
}

namespace
{
bool hasInfiniteDecay (float algorithmNumber)
{
    // An algorithm number that matches no algorithm counts as finite decay.
    const auto* algorithm = findAlgorithm (algorithmNumber);
    return algorithm != nullptr && algorithm->hasInfiniteDecay;
}
} // namespace

juce::String SorvaneParameterHandler::decayStringFromValue (float value, int)
{
    const auto algorithm = selectedAlgorithm();
    // Records (relaxed) which algorithm the latest decay text was made for. This store is why the
    // method is not const, and the length argument is ignored.
    textConversionAlgorithm.store (algorithm, std::memory_order_relaxed);
    return decayTimeText (value, tuningForAlgorithm (algorithm), hasInfiniteDecay (algorithm));
}

float SorvaneParameterHandler::decayValueFromString (const juce::String& text) const
{
    const auto algorithm = selectedAlgorithm();
    return decayValueFromTimeText (text, tuningForAlgorithm (algorithm), hasInfiniteDecay (algorithm));
}

juce::String SorvaneParameterHandler::sizeStringFromValue (float value, int) const
{
    return sizeText (value, tuningForAlgorithm (selectedAlgorithm()));
}

float SorvaneParameterHandler::sizeValueFromString (const juce::String& text) const
{
    return sizeValueFromText (text, tuningForAlgorithm (selectedAlgorithm()));
}
