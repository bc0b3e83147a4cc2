#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>

// Binds a slider to a parameter, and moves it to another one on request, but never in the middle
// of a drag. The framework's attachment begins the host's change gesture when a drag starts and
// ends it when the drag ends, on the parameter it is bound to at that moment: a binding that moved
// mid-drag would leave the first parameter's gesture open, end one on the new parameter that never
// began, and write the rest of the drag into a parameter the user never touched. So a move asked
// for during a drag waits until the drag is over. A value typed into the value box is no drag: it
// goes to the bound parameter at once, in a gesture of its own.
class SliderBinding
{
public:
    SliderBinding (juce::AudioProcessorValueTreeState&, juce::Slider&);
    ~SliderBinding();

    // Binds the slider to the parameter now, or when the drag in progress ends, and fits the
    // slider to it with `restyle` (texts, tooltip) right before. A later call replaces one that
    // waits.
    void bind (const juce::String& parameterId, std::function<void()> restyle = {});

private:
    struct Binding
    {
        juce::String parameterId;
        std::function<void()> restyle;
    };

    void bindNow();

    juce::AudioProcessorValueTreeState& state;
    juce::Slider& slider;
    std::optional<Binding> waiting;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE (SliderBinding)
};
