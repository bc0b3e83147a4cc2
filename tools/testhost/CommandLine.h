#pragma once

#include <juce_core/juce_core.h>

// The program's arguments, without the program's own name, with every character intact.
juce::StringArray commandLineArguments (const juce::StringArray& frameworkArguments);
