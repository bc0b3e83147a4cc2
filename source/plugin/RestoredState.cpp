#include "RestoredState.h"

#include <cmath>

namespace RestoredState
{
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

        const auto value = (double) child[valueProperty];

        if (std::isfinite (value))
            child.setProperty (valueProperty, parameter->convertFrom0to1 (parameter->convertTo0to1 ((float) value)), nullptr);
        else
            child.removeProperty (valueProperty, nullptr);
    }

    return restored;
}
} // namespace RestoredState
