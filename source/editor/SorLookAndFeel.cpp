/*
 * Paints the editor's custom sliders: a triangular thumb for linear sliders and, through drawKnob,
 * a rotary knob made of a filled face, the sheen image, a rim and a rotated pointer. knobBounds is
 * the square drawKnob draws into, and the button component calls it too for hit testing, so
 * drawing and hit testing share one geometry. Each algorithm look passes its table's knobs colour
 * to drawKnob; the base look's own colours come from the general table.
 */
#include "SorLookAndFeel.h"

#include "BinaryData.h"

namespace
{
// The sheen image's artwork covers its top-left square of this size.
constexpr int knobImageArtworkSize = 212;

const juce::Colour knobRimColour (0xfff5f5f5);
const juce::Colour transparentRed (0x00ff0000);
} // namespace

SorLookAndFeel::SorLookAndFeel()
    : knobImage (juce::ImageCache::getFromMemory (BinaryData::KnobShine_png, BinaryData::KnobShine_pngSize))
{
    setColour (juce::Label::textColourId, juce::Colours::white);
    // A fully transparent outline colour hides the border of every slider's value box.
    setColour (juce::Slider::textBoxOutlineColourId, transparentRed);
    setColour (juce::TextButton::buttonColourId, colours.generalColours["idleButton"]);
}

SorLookAndFeel::~SorLookAndFeel() = default;

void SorLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int y, int width, int height, float sliderPos, float,
                                       float maxSliderPos, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The thumb's tip travels between half a thumb below the top and half a thumb above the
    // bottom of the whole component (the slider area plus its margins).
    const float top = static_cast<float> (y);
    // y is the top margin, so the travel covers the height plus both margins; e.g. y 10 and height
    // 200 give a travel of 220 and a half thumb of 0.15 x 220 / 2 = 16.5.
    const float travel = static_cast<float> (height) + 2.0f * top;
    const float halfThumb = travel * 0.15f * 0.5f;
    const float span = juce::jmax (maxSliderPos, top) - top;
    // sliderPos is mapped onto 0 to 1 over the span from the top to maxSliderPos; a span of zero
    // pins it at 0 rather than dividing by zero.
    const float proportion = span > 0.0f ? (sliderPos - top) / span : 0.0f;
    // The tip then moves from halfThumb to travel minus halfThumb, and the jmax keeps that range
    // from turning negative on a tiny component; e.g. proportion 0.5 with the numbers above gives
    // 16.5 + (203.5 - 16.5) x 0.5 = 110.
    const float pos = halfThumb + (juce::jmax (travel - halfThumb, halfThumb) - halfThumb) * proportion;
    const float tipX = static_cast<float> (width);

    juce::Path thumb;
    thumb.startNewSubPath (tipX, pos);
    // The tip points right at x = width; the base lies on the left edge and is one full thumb
    // tall.
    thumb.lineTo (0.0f, pos + halfThumb);
    thumb.lineTo (0.0f, pos - halfThumb);
    thumb.closeSubPath();

    const auto thumbColour = colours.generalColours["sliderCarColor"];
    // The thumb brightens by 0.4 while the pointer is over the slider itself, not over its
    // children.
    g.setColour (slider.isMouseOver (false) ? thumbColour.brighter (0.4f) : thumbColour);
    g.fillPath (thumb);
}

void SorLookAndFeel::drawKnob (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                               float endAngle, juce::Colour fill, juce::Colour rim, float imageOpacity)
{
    const auto knob = knobBounds ({ x, y, width, height });
    const float radius = 0.5f * knob.getWidth();

    // An area without extent draws nothing.
    if (radius <= 0.0f)
        return;

    // The rim is 2 % of the radius. The face is inset by half of that, so the rim, stroked on the
    // face's edge, ends at the knob square's edge.
    const float rimThickness = 0.02f * radius;
    const float left = knob.getX();
    const float top = knob.getY();
    const auto face = knob.reduced (0.5f * rimThickness);

    g.setColour (fill);
    g.fillEllipse (face);

    g.setColour (juce::Colours::white.withAlpha (imageOpacity));
    // The artwork square is scaled onto the knob square, and its opacity is the alpha of the
    // colour set just before.
    if (knobImage.isValid())
        g.drawImage (knobImage, static_cast<int> (left), static_cast<int> (top), static_cast<int> (2.0f * radius),
                     static_cast<int> (2.0f * radius), 0, 0, knobImageArtworkSize, knobImageArtworkSize);

    g.setColour (rim);
    g.drawEllipse (face, rimThickness);

    // The pointer's outer end is square (the plain rectangle covers the rounded corners there)
    // and its inner end rounded.
    const float centreX = static_cast<float> (x + width / 2);
    // The pointer is four rim thicknesses wide and 0.9 of the radius long, drawn upright from y =
    // 2 before rotation.
    const float pointerWidth = 4.0f * rimThickness;
    const float pointerLength = 0.9f * radius;
    juce::Path pointer;
    pointer.addRectangle (centreX - 0.5f * pointerWidth, 2.0f, pointerWidth, 0.5f * pointerLength);
    pointer.addRoundedRectangle (centreX - 0.5f * pointerWidth, 2.0f, pointerWidth, pointerLength, 3.0f, 3.0f);

    const float angle = startAngle + position * (endAngle - startAngle);
    // Rotates about (centreX, radius); position 0 gives startAngle and 1 gives endAngle, e.g. 0.5
    // with angles -2.5 and 2.5 gives 0, so the pointer stays upright.
    g.fillPath (pointer, juce::AffineTransform::rotation (angle, centreX, radius));
}

juce::Rectangle<float> SorLookAndFeel::knobBounds (juce::Rectangle<int> area)
{
    // The radius is 95 % of half the shorter side, halved in integers; e.g. a 100 x 80 area gives
    // 0.95 x 40 = 38, a square of 76 at the area's top starting 12 in from its left.
    const float radius = 0.95f * static_cast<float> (juce::jmin (area.getHeight() / 2, area.getWidth() / 2));
    return { static_cast<float> (area.getX()) + 0.5f * static_cast<float> (area.getWidth()) - radius,
             static_cast<float> (area.getY()), 2.0f * radius, 2.0f * radius };
}

AlgorithmKnobLookAndFeel::AlgorithmKnobLookAndFeel (std::size_t algorithmNumber)
    : algorithm (algorithmNumber)
{
}

AlgorithmKnobLookAndFeel::~AlgorithmKnobLookAndFeel() = default;

void AlgorithmKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                                 float startAngle, float endAngle, juce::Slider&)
{
    // algorithmTable clamps the number, so the face colour always comes from one of the four
    // tables; the rim colour is fixed and the sheen fully opaque.
    drawKnob (g, x, y, width, height, position, startAngle, endAngle, colours.algorithmTable (static_cast<long long> (algorithm))["knobs"],
              knobRimColour, 1.0f);
}
