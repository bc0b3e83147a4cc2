#include "SorButtonComponent.h"

SorButtonComponent::SorButtonComponent (std::string name, std::string unitSuffix)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setRange (0.0, 1.0, 0.01);
    slider.setTextValueSuffix (unitSuffix);
    label.setJustificationType (juce::Justification::centred);
    label.setText (name, juce::dontSendNotification);
    addAndMakeVisible (slider);
    addAndMakeVisible (label);
}

SorButtonComponent::~SorButtonComponent()
{
    setLookAndFeel (nullptr);
}

void SorButtonComponent::resized()
{
    const float width = static_cast<float> (getWidth());
    const float height = static_cast<float> (getHeight());
    const int labelHeight = static_cast<int> (height * labelHeightProportion);
    const int textBoxHeight = static_cast<int> (height * textBoxHeightProportion);
    const int textBoxWidth = static_cast<int> (height * textBoxWidthProportion);

    label.setFont (juce::Font (static_cast<float> (labelHeight) * 0.85f, juce::Font::bold));
    label.setBounds (0, 0, getWidth(), labelHeight);

    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    const int knobSize = static_cast<int> (juce::jmin ((1.0f - (labelHeightProportion + textBoxHeightProportion)) * height, width));
    const int sliderWidth = juce::jmax (knobSize, textBoxWidth);
    slider.setBounds (static_cast<int> (static_cast<float> (getWidth() - sliderWidth) * 0.5f), labelHeight, sliderWidth,
                      knobSize + textBoxHeight);
}
