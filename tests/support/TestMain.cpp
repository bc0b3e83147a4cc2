#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE's message manager and GUI classes are set up once for the whole test run.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
