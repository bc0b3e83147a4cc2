#include "SliderBinding.h"

#include <utility>

SliderBinding::SliderBinding (juce::AudioProcessorValueTreeState& stateToUse, juce::Slider& sliderToBind)
    : state (stateToUse), slider (sliderToBind)
{
    // The slider calls this after its listeners, the attachment among them, have heard that the
    // drag ended: the attachment has ended its gesture by then.
    slider.onDragEnd = [this]
    {
        if (waiting.has_value())
            bindNow();
    };
}

SliderBinding::~SliderBinding()
{
    slider.onDragEnd = nullptr;
}

void SliderBinding::bind (const juce::String& parameterId, std::function<void()> restyle)
{
    waiting = Binding { parameterId, std::move (restyle) };

    // Only a drag with the mouse holds a thumb; a typed value holds none.
    if (slider.getThumbBeingDragged() < 0)
        bindNow();
}

void SliderBinding::bindNow()
{
    const auto binding = *std::exchange (waiting, std::nullopt);

    // A value half typed into the value box was meant for the previous parameter.
    slider.hideTextBox (true);

    // The previous attachment goes first: while it still listened, the new attachment's setting of
    // the slider would be written into the previous parameter.
    attachment.reset();

    if (binding.restyle)
        binding.restyle();

    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, binding.parameterId, slider);
}
