#pragma once

#include "SorColors.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The look of the overlays and the base of the knob looks: white label text, grey text
// buttons, a triangular thumb for linear sliders and the shared knob painter.
class SorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    SorLookAndFeel();
    ~SorLookAndFeel() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider::SliderStyle,
                                     juce::Slider&) override {}

    // One rotary knob: a filled face, the sheen image, a rim and a pointer turned between the
    // start and end angles by the position (0 to 1).
    void drawKnob (juce::Graphics&, int x, int y, int width, int height, float position, float startAngle,
                   float endAngle, juce::Colour fill, juce::Colour rim, float imageOpacity);

    // The square that drawKnob's face and rim fill within the area it is given: at the top of the
    // area, centred across it. The knob is the circle inside.
    static juce::Rectangle<float> knobBounds (juce::Rectangle<int> area);

protected:
    SorColors colours;

private:
    juce::Image knobImage;
};

// A knob look in the colours of one algorithm.
class AlgorithmKnobLookAndFeel : public SorLookAndFeel
{
public:
    explicit AlgorithmKnobLookAndFeel (std::size_t algorithmNumber);
    ~AlgorithmKnobLookAndFeel() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position, float startAngle,
                           float endAngle, juce::Slider&) override;

private:
    const std::size_t algorithm;
};

// The knob look of one algorithm as a type of its own, one per algorithm number.
template <std::size_t algorithmNumber>
class KnobLookAndFeelOf : public AlgorithmKnobLookAndFeel
{
public:
    KnobLookAndFeelOf() : AlgorithmKnobLookAndFeel (algorithmNumber) {}
};

using HallLookAndFeel = KnobLookAndFeelOf<0>;
using RoomLookAndFeel = KnobLookAndFeelOf<1>;
using PlateLookAndFeel = KnobLookAndFeelOf<2>;
using AirLookAndFeel = KnobLookAndFeelOf<3>;
