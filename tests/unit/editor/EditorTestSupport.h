#pragma once

#include "editor/SorvaneAudioProcessorEditor.h"
#include "plugin/SorvaneAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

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

// What reaches the host while it lives: parameter changes, and the begins and ends of the change
// gestures around them.
struct HostNotifications : juce::AudioProcessorListener
{
    enum class Kind
    {
        begin,
        change,
        end
    };

    struct Notification
    {
        Kind kind;
        int index;
    };

    explicit HostNotifications (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostNotifications() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        heard.push_back ({ Kind::change, index });
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        heard.push_back ({ Kind::begin, index });
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        heard.push_back ({ Kind::end, index });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    // What the host heard of one parameter, in order: "begin change end", or "" for nothing.
    juce::String of (const juce::String& parameterId) const
    {
        juce::StringArray words;

        for (const auto& notification : heard)
            if (idOf (notification.index) == parameterId)
                words.add (notification.kind == Kind::begin ? "begin" : (notification.kind == Kind::change ? "change" : "end"));

        return words.joinIntoString (" ");
    }

    // The parameters the host heard of, by ID, in the order it first heard of each.
    juce::StringArray parameters() const
    {
        juce::StringArray ids;

        for (const auto& notification : heard)
            ids.addIfNotAlreadyThere (idOf (notification.index));

        return ids;
    }

    // Every gesture the host saw begin ended on the same parameter, and no gesture ended that had
    // not begun: the problems found, or "" when there are none.
    juce::String gestureFaults() const
    {
        std::map<int, bool> open;
        juce::StringArray faults;

        for (const auto& notification : heard)
        {
            if (notification.kind == Kind::begin && std::exchange (open[notification.index], true))
                faults.add (idOf (notification.index) + " began again before it ended");
            else if (notification.kind == Kind::end && ! std::exchange (open[notification.index], false))
                faults.add (idOf (notification.index) + " ended without a begin");
        }

        for (const auto& [index, isOpen] : open)
            if (isOpen)
                faults.add (idOf (index) + " began and never ended");

        return faults.joinIntoString ("; ");
    }

    juce::String idOf (int index) const
    {
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
            return withId->getParameterID();

        return juce::String (index);
    }

    juce::AudioProcessor& processor;
    std::vector<Notification> heard;
};

// Lets the message thread run the editor's timers for a while.
inline void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace editortest
