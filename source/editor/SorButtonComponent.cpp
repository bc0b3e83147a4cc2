/*
 * Lays out and hit-tests a labelled rotary knob. The constructor sets up the slider and the label.
 * resized splits the height into the name strip, the knob and the value box. hitTest accepts a
 * point only on the knob circle, the name's text or the value box. The three bounds helpers ask
 * the current looks of the slider and the label where they draw, so hit testing follows whichever
 * look is set and matches the layout only after resized has run.
 */
#include "SorButtonComponent.h"

#include "SorLookAndFeel.h"

#include <cmath>

SorButtonComponent::SorButtonComponent (std::string name, std::string unitSuffix)
{
    // Vertical dragging turns the knob; values run from 0 to 1 in steps of 0.01, and the suffix
    // follows the number in the value box.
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
    // Detaches any look set on this component itself while it is being destroyed.
    setLookAndFeel (nullptr);
}

void SorButtonComponent::resized()
{
    const float width = static_cast<float> (getWidth());
    const float height = static_cast<float> (getHeight());
    // Every size is a share of the height; e.g. with the default shares and a height of 100 the
    // label strip is 23 high and the value box 23 high and 75 wide.
    const int labelHeight = static_cast<int> (height * labelHeightProportion);
    const int textBoxHeight = static_cast<int> (height * textBoxHeightProportion);
    const int textBoxWidth = static_cast<int> (height * textBoxWidthProportion);

    // The font is 85 % of the strip's height, so the bold name keeps a margin inside its label.
    label.setFont (juce::Font (static_cast<float> (labelHeight) * 0.85f, juce::Font::bold));
    label.setBounds (0, 0, getWidth(), labelHeight);

    // The slider's own layout reserves a box of this size below the knob, which is why its bounds
    // below add the box height to the knob's.
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    // The knob takes the height the label and the value box leave, but never more than the width;
    // e.g. height 100 and width 40 give min(54, 40) = 40.
    const int knobSize = static_cast<int> (juce::jmin ((1.0f - (labelHeightProportion + textBoxHeightProportion)) * height, width));
    // The slider is as wide as the wider of knob and value box and centred across the component,
    // so a narrow knob never squeezes its value box.
    const int sliderWidth = juce::jmax (knobSize, textBoxWidth);
    slider.setBounds (static_cast<int> (static_cast<float> (getWidth() - sliderWidth) * 0.5f), labelHeight, sliderWidth,
                      knobSize + textBoxHeight);
}

bool SorButtonComponent::hitTest (int x, int y)
{
    const juce::Point<int> pixel (x, y);
    const auto knob = knobBounds();
    // The pixel's centre within half a pixel of the circle: the pixels of its smoothed edge count.
    const auto pixelCentre = pixel.toFloat() + juce::Point<float> (0.5f, 0.5f);
    const bool onKnob = pixelCentre.getDistanceFrom (knob.getCentre()) <= 0.5f * knob.getWidth() + 0.5f;

    return onKnob || nameTextBounds().contains (pixel) || valueBoxBounds().contains (pixel);
}

juce::Rectangle<float> SorButtonComponent::knobBounds()
{
    auto& look = slider.getLookAndFeel();
    // The look's slider layout gives the knob's area in slider coordinates; adding the slider's
    // position moves it into this component's coordinates.
    const auto area = look.getSliderLayout (slider).sliderBounds;

    // The knob looks draw the knob at the top of the area; any other look draws within the circle
    // that fits the area.
    if (dynamic_cast<AlgorithmKnobLookAndFeel*> (&look) != nullptr)
        return SorLookAndFeel::knobBounds (area) + slider.getPosition().toFloat();

    // The circle that fits the area; e.g. a 60 x 80 area gives a 60 x 60 square centred in it.
    const auto side = static_cast<float> (juce::jmin (area.getWidth(), area.getHeight()));
    return area.toFloat().withSizeKeepingCentre (side, side) + slider.getPosition().toFloat();
}

juce::Rectangle<int> SorButtonComponent::nameTextBounds()
{
    auto& look = label.getLookAndFeel();
    const auto font = look.getLabelFont (label);
    const auto textArea = look.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // The text's own width and height, rounded up to whole pixels, are placed by the label's
    // justification inside the area its border leaves, then clipped to that area so long text
    // never reaches past the label.
    const juce::Rectangle<int> text (static_cast<int> (std::ceil (font.getStringWidthFloat (label.getText()))),
                                     static_cast<int> (std::ceil (font.getHeight())));

    return label.getJustificationType().appliedToRectangle (text, textArea).getIntersection (textArea) + label.getPosition();
}

juce::Rectangle<int> SorButtonComponent::valueBoxBounds()
{
    // Taken from the look's layout in slider coordinates and shifted by the slider's position,
    // like the knob.
    return slider.getLookAndFeel().getSliderLayout (slider).textBoxBounds + slider.getPosition();
}
