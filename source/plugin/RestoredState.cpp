#include "RestoredState.h"

#include "engine/parameters/NumberText.h"

#include <cmath>
#include <optional>

namespace RestoredState
{
namespace
{
// The finite number a value holds. Text is read here rather than by juce::String, whose parser
// overflows an int on a long exponent (undefined behaviour); an out-of-range, "inf" or "nan"
// text holds no number.
std::optional<float> finiteNumberIn (const juce::var& value)
{
    if (! value.isString())
    {
        const auto number = (float) (double) value;
        return std::isfinite (number) ? std::optional<float> (number) : std::nullopt;
    }

    const auto parsed = parseLeadingFloat (value.toString().toStdString());
    return parsed.failure == ParseFailure::none ? std::optional<float> (parsed.value) : std::nullopt;
}
} // namespace

juce::ValueTree fitToParameters (juce::ValueTree restored, juce::AudioProcessorValueTreeState& parameters)
{
    // juce::AudioProcessorValueTreeState takes a parameter's value from any child with its
    // "id", whatever the child's type.
    static const juce::Identifier idProperty ("id"), valueProperty ("value");

    for (auto child : restored)
    {
        auto* parameter = parameters.getParameter (child[idProperty].toString());

        if (parameter == nullptr || ! child.hasProperty (valueProperty))
            continue;

        if (const auto value = finiteNumberIn (child[valueProperty]))
            child.setProperty (valueProperty, parameter->convertFrom0to1 (parameter->convertTo0to1 (*value)), nullptr);
        else
            child.removeProperty (valueProperty, nullptr);
    }

    return restored;
}
} // namespace RestoredState
