#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A saved state or preset file comes from outside. Before it replaces the parameter state, each
// parameter value in it becomes one the parameter can hold: a value that does not start with a
// finite number (read in the "C" notation) is removed, so that parameter falls back to its
// default; any other becomes the value the parameter takes for it (limited to its range and
// snapped to its steps). The state tree then
// holds what the parameters hold, and a state saved from it restores to itself.
namespace RestoredState
{
juce::ValueTree fitToParameters (juce::ValueTree restored, juce::AudioProcessorValueTreeState& parameters);
} // namespace RestoredState
