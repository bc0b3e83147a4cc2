#pragma once

#include "editor/SorvaneAudioProcessorEditor.h"
#include "plugin/SorvaneAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>

// What the editor window's tests share.
namespace editortest
{
// Sets "algorithm" as a host does.
inline void chooseAlgorithm (SorvaneAudioProcessor& processor, int algorithm)
{
    auto* parameter = processor.getValueTreeState().getParameter ("algorithm");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (algorithm)));
}

// The processor's own editor, as a host opens it.
inline std::unique_ptr<SorvaneAudioProcessorEditor> openEditor (SorvaneAudioProcessor& processor)
{
    return std::unique_ptr<SorvaneAudioProcessorEditor> (dynamic_cast<SorvaneAudioProcessorEditor*> (processor.createEditor()));
}

// The bounds of the background's hexagon cell in that column and row.
inline juce::Rectangle<int> cell (SorvaneAudioProcessorEditor& editor, int column, int row)
{
    return editor.hexBackground.getHexBounds (static_cast<std::uint64_t> (column), static_cast<std::uint64_t> (row));
}

// Where the children that both editions' windows have sit at one window size.
struct SharedWindowLayout
{
    int width, height;
    juce::Rectangle<int> helpButton, infoButton, mix, preDelay, decay;

    juce::String size() const { return juce::String (width) + " x " + juce::String (height); }
};

// Gives the window the layout's size and checks those children: the two buttons, the three large
// knobs, and the seven small knobs and the Tone label that sit exactly on their cells.
inline void expectSharedLayout (SorvaneAudioProcessorEditor& editor, const SharedWindowLayout& l)
{
    editor.setSize (l.width, l.height);
    auto& page = editor.mainComponent;

    EXPECT_EQ (editor.helpModeButton.getBounds(), l.helpButton) << l.size();
    EXPECT_EQ (editor.infoButton.getBounds(), l.infoButton) << l.size();
    EXPECT_EQ (page.mixKnob->getBounds(), l.mix) << l.size();
    EXPECT_EQ (page.preDelayKnob->getBounds(), l.preDelay) << l.size();
    EXPECT_EQ (page.decayKnob->getBounds(), l.decay) << l.size();

    const std::tuple<juce::Component*, int, int> onCells[] {
        { page.tiltKnob.get(), 4, 2 },  { page.highCutKnob.get(), 4, 3 },   { page.lowCutKnob.get(), 4, 4 },
        { page.sizeKnob.get(), 5, 3 },  { page.diffusionKnob.get(), 5, 4 }, { page.dampingFrequencyKnob.get(), 6, 3 },
        { page.dampingIntensityKnob.get(), 6, 4 }, { &page.toneLabel, 5, 2 },
    };

    for (const auto& [component, column, row] : onCells)
        EXPECT_EQ (component->getBounds(), cell (editor, column, row)) << l.size() << ", cell (" << column << ", " << row << ")";
}

// Counts the parameter changes that reach the host while it lives.
struct HostNotifications : juce::AudioProcessorListener
{
    explicit HostNotifications (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostNotifications() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.add (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    juce::Array<int> changed;
};

// Lets the message thread run the editor's timers for a while.
inline void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace editortest
