#include "SorvaneAudioProcessor.h"

// The entry point the JUCE plugin wrappers call; the caller owns the new processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SorvaneAudioProcessor();
}
