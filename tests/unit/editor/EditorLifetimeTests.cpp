#include "EditorTestSupport.h"

#include <gtest/gtest.h>

// Hosts open and close editors whenever the user asks: in the middle of a colour wave, with help
// mode on, with two instances' editors open at once. The sanitizer build runs these tests, so a
// use after free anywhere on these roads fails them.
namespace
{
using editortest::chooseAlgorithm;
using editortest::openEditor;
using editortest::runMessageLoop;

bool embeddedFontsAreTheDefault()
{
    return dynamic_cast<CustomFontLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
}

TEST (EditorLifetime, ClosesSafelyAtAnyMoment)
{
    juce::Random random (42);

    for (int round = 0; round < 24; ++round)
    {
        SorvaneAudioProcessor processor;
        chooseAlgorithm (processor, random.nextInt (4));
        auto editor = openEditor (processor);

        switch (round % 4)
        {
            case 0: editor->mainComponent.setAlgorithm (random.nextInt (4)); editor->colourManager.setAlgorithm (random.nextInt (4)); break;
            case 1: // the editor follows on the knob page's tick, with a wave
                chooseAlgorithm (processor, random.nextInt (4));
                editor->mainComponent.timerCallback();
                break;
            case 2: editor->helpModeButton.setToggleState (true, juce::sendNotificationSync); break;
            default: editor->infoButton.triggerClick(); break;
        }

        runMessageLoop (random.nextInt (120));
        editor.reset();
        runMessageLoop (10); // anything the editor left queued runs after it has gone
    }
}

TEST (EditorLifetime, TwoInstancesEditorsCloseInEitherOrderMidWave)
{
    for (const bool firstClosesFirst : { true, false })
    {
        SorvaneAudioProcessor first, second;
        auto firstEditor = openEditor (first);
        auto secondEditor = openEditor (second);
        EXPECT_TRUE (embeddedFontsAreTheDefault());

        firstEditor->colourManager.setAlgorithm (3);
        chooseAlgorithm (second, 2);
        secondEditor->mainComponent.timerCallback(); // the second follows with a wave
        runMessageLoop (100); // fewer ticks than either wave takes, however the machine runs
        ASSERT_TRUE (firstEditor->colourManager.isWaveRunning());
        ASSERT_TRUE (secondEditor->colourManager.isWaveRunning());

        (firstClosesFirst ? firstEditor : secondEditor).reset();
        EXPECT_TRUE (embeddedFontsAreTheDefault()) << "the embedded fonts stay while an editor lives";
        runMessageLoop (200);

        (firstClosesFirst ? secondEditor : firstEditor).reset();
        EXPECT_FALSE (embeddedFontsAreTheDefault()) << "and go with the last one";
        runMessageLoop (10);
    }
}

TEST (EditorLifetime, ReopensAfterClosingWithTheSameLook)
{
    SorvaneAudioProcessor processor;
    chooseAlgorithm (processor, 3);

    for (int opening = 0; opening < 3; ++opening)
    {
        auto editor = openEditor (processor);
        EXPECT_EQ (editor->mainComponent.getAlgorithm(), 3);
        EXPECT_TRUE (embeddedFontsAreTheDefault());
        runMessageLoop (30);
    }
}
} // namespace
