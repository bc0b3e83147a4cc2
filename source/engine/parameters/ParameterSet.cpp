/*
 * Registers every float parameter of the edition with a SorvaneParameterHandler, each with its
 * range, default, optional smoother and text conversions, then has the handler build its
 * value-tree state from them. The registration order is the order written in addFloatParameters,
 * and some parameters exist only when EditionConfig enables ducking, modulation controls or the
 * algorithm choice. No callbacks are attached here, so they have to be added to the handler later
 * by id.
 */
#include "engine/parameters/ParameterSet.h"

#include "editions/EditionConfig.h"
#include "engine/parameters/Skew.h"
#include "engine/parameters/SorvaneParameterHandler.h"
#include "engine/parameters/ValueTexts.h"

#include <cmath>

namespace
{
using TextFromValue = SorvaneParameterHandler::TextFromValue;
using ValueFromText = SorvaneParameterHandler::ValueFromText;

// Steps of interval, no symmetric skew: with skew k, a value v sits at ((v - start) / (end -
// start))^k of the travel.
juce::NormalisableRange<float> range (float start, float end, float interval, float skew = 1.0f)
{
    return { start, end, interval, skew, false };
}

// A range whose `centre` sits at the middle of the knob's travel.
juce::NormalisableRange<float> centredRange (float start, float end, float interval, float centre)
{
    // Example: 20 to 2000 Hz centred at 500 gives k = log10(0.5) / log10(480 / 1980), about 0.49,
    // so 500 Hz lands at half the travel.
    return range (start, end, interval, skewForCentre (start, end, centre, 0.5f));
}

// A damping frequency range with its default at the middle of the travel.
juce::NormalisableRange<float> dampingRange (float defaultFrequency)
{
    return centredRange (20.0f, 22000.0f, 10.0f, defaultFrequency);
}

void addFloatParameters (SorvaneParameterHandler& handler)
{
    // Every parameter is registered with an empty callback list. An empty text function keeps the
    // framework's own text, and a null smoother makes the handler dispatch raw values.
    const auto add = [&handler] (const std::string& id,
                                 juce::NormalisableRange<float> valueRange,
                                 float defaultValue,
                                 TextFromValue textFromValue,
                                 ValueFromText valueFromText,
                                 std::shared_ptr<SorvaneParameterHandler::Smoother> smoother = {})
    {
        handler.addParameter (id, {}, valueRange, defaultValue, std::move (smoother),
                              std::move (textFromValue), std::move (valueFromText));
    };

    // Parameters without texts of their own show the framework's text. Their typed text is read
    // by the framework's parse too, but guarded: "inf" or "nan" must not become a value.
    const auto addWithFrameworkText = [&add] (const std::string& id,
                                       juce::NormalisableRange<float> valueRange,
                                       float defaultValue,
                                       std::shared_ptr<SorvaneParameterHandler::Smoother> smoother = {})
    {
        add (id, valueRange, defaultValue, {}, finiteValueFromString, std::move (smoother));
    };

    const auto addPercent = [&add] (const std::string& id,
                                     juce::NormalisableRange<float> valueRange,
                                     float defaultValue,
                                     std::shared_ptr<SorvaneParameterHandler::Smoother> smoother = {})
    {
        add (id, valueRange, defaultValue, percentStringFromValue, percentValueFromString, std::move (smoother));
    };

    // These conversions hold a reference to the handler and ask it for the selected algorithm at
    // each call. The handler must therefore outlive the parameters that keep them, and their texts
    // follow whichever algorithm is selected at that moment.
    const auto decayText = [&handler] (float value, int length) { return handler.decayStringFromValue (value, length); };
    const auto decayValue = [&handler] (const juce::String& text) { return handler.decayValueFromString (text); };
    const auto sizeText = [&handler] (float value, int length) { return handler.sizeStringFromValue (value, length); };
    const auto sizeValue = [&handler] (const juce::String& text) { return handler.sizeValueFromString (text); };

    addPercent ("mix", range (0.0f, 1.0f, 0.001f), 0.333f);
    // The skew log10(0.33) / log10(0.08), about 0.44, puts 20 ms (0.08 of the 250 ms span) at a
    // third of the travel, since 0.08^0.44 is 0.33.
    addWithFrameworkText ("predelayMs", range (0.0f, 250.0f, 1.0f, std::log10 (0.33f) / std::log10 (0.08f)), 20.0f);
    add ("decay", range (0.0f, 1.0f, 0.001f), 0.5f, decayText, decayValue);
    // Parameters given one of the handler's shared smoothers (highCut, tilt, modulationWidth,
    // plate damping) reach their callbacks ramped over several updates.
    addWithFrameworkText ("highCut", centredRange (20.0f, 22000.0f, 10.0f, 5000.0f), 10000.0f, handler.highCutSmoother);
    addWithFrameworkText ("lowCut", centredRange (20.0f, 2000.0f, 10.0f, 500.0f), 20.0f);
    add ("tilt", range (0.0f, 1.0f, 0.001f), 0.5f, tiltStringFromValue, finiteValueFromString, handler.tiltSmoother);

    // A parameter switched out at compile time does not exist in that edition, and its id is then
    // unknown to the handler.
    if constexpr (EditionConfig::hasDucking)
    {
        addPercent ("duckingAmount", range (0.1f, 1.0f, 0.001f), 1.0f);
        addPercent ("duckingSpeed", range (0.0f, 1.0f, 0.001f), 0.5f);
    }

    if constexpr (EditionConfig::hasModulationControls)
    {
        addWithFrameworkText ("modulationFrequency", centredRange (0.0f, 8.0f, 0.01f, 1.0f), modulationFrequencyDefault);
        addPercent ("modulationWidth", range (0.0f, 1.0f, 0.001f), modulationWidthDefault, handler.modulationWidthSmoother);
    }

    add ("size", range (0.0f, 1.0f, 0.01f), 0.5f, sizeText, sizeValue);
    addPercent ("diffusion", range (0.0f, 1.0f, 0.001f), 0.5f);

    if constexpr (EditionConfig::hasAlgorithmChoice)
        addWithFrameworkText ("dampingFreq_hall", dampingRange (4000.0f), 4000.0f);

    addWithFrameworkText ("dampingFreq_room_er", dampingRange (11000.0f), 11000.0f);
    addWithFrameworkText ("dampingFreq_room_tl", dampingRange (5000.0f), 5000.0f);

    if constexpr (EditionConfig::hasAlgorithmChoice)
    {
        addWithFrameworkText ("dampingFreq_ambience", dampingRange (10000.0f), 10000.0f);
        addWithFrameworkText ("dampingFreq_plate", dampingRange (3000.0f), 3000.0f, handler.dampingFreqPlateSmoother);
        add ("character", range (0.0f, 1.0f, 0.01f), 0.5f, characterStringFromValue, finiteValueFromString);
    }

    addPercent ("dampingIntensity", range (0.0f, 1.0f, 0.001f), 0.5f);
}
} // namespace

// All parameters must be added before createValueTreeState, which moves them into the tree's
// layout. Anything added afterwards stays out of the tree.
void initiateParameters (SorvaneParameterHandler& handler)
{
    addFloatParameters (handler);
    handler.createValueTreeState();
}
