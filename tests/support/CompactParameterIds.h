#pragma once

#include <juce_core/juce_core.h>

// The compact edition's eleven parameters, in the order in which a host lists them.
inline const juce::StringArray compactParameterIds { "mix", "predelayMs", "decay", "highCut", "lowCut", "tilt", "size", "diffusion",
                                                     "dampingFreq_room_er", "dampingFreq_room_tl", "dampingIntensity" };
