/*
 * Reports refused algorithm numbers on standard output and reads the plug-in's current algorithm.
 */
#include "AlgorithmNumber.h"

#include "editions/EditionConfig.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

bool AlgorithmNumber::isValidOrReport (long long number)
{
    if (isValid (number))
        return true;

    std::cout << "Value is out of range." << std::endl;
    return false;
}

long long AlgorithmNumber::stored (juce::AudioProcessorValueTreeState& state)
{
    // Without the choice there is no "algorithm" parameter to read; with it, a stored 2.0 reads as
    // 2.
    if constexpr (EditionConfig::hasAlgorithmChoice)
        return static_cast<long long> (state.getRawParameterValue ("algorithm")->load());
    else
        return numberOf (EditionConfig::initialAlgorithm);
}
