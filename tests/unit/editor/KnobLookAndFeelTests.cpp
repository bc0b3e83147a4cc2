/*
 * Renders rotary knobs and the threshold slider through the plugin's look-and-feels and probes
 * pixels to check colours, shape and placement. knobLookAndFeel maps an algorithm index to a
 * look-and-feel. The Knob and ThresholdSlider wrappers attach it and set range, value and size in
 * their constructors, then detach it in their destructors. The parameterised tests run once per
 * algorithm and write snapshots; the others cover degenerate sizes and hovering.
 */
#include "AlgorithmLooks.h"
#include "support/GuiHarness.h"

#include "editor/SorLookAndFeel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Colour expected for both the pointer and the rim, whatever the algorithm.
const juce::Colour rimColour (0xfff5f5f5);

// Indices 0 to 2 choose Hall, Room and Plate; 3 and any larger index fall through to Air.
std::unique_ptr<SorLookAndFeel> knobLookAndFeel (std::size_t algorithm)
{
    switch (algorithm)
    {
        case 0: return std::make_unique<HallLookAndFeel>();
        case 1: return std::make_unique<RoomLookAndFeel>();
        case 2: return std::make_unique<PlateLookAndFeel>();
        default: return std::make_unique<AirLookAndFeel>();
    }
}

// A bare rotary knob (no value box) drawn by one look-and-feel at a given position.
class Knob : public juce::Slider
{
public:
    Knob (juce::LookAndFeel& look, int width, int height, double position)
        : juce::Slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox)
    {
        setLookAndFeel (&look);
        setRange (0.0, 1.0);
        setValue (position, juce::dontSendNotification);
        setSize (width, height);
    }

    // Detaches before the slider goes away, so the caller's look-and-feel is not left referenced
    // by a destroyed component. The caller must therefore keep the look-and-feel alive longer than
    // the knob.
    ~Knob() override { setLookAndFeel (nullptr); }
};

class KnobLookAndFeels : public ::testing::TestWithParam<std::size_t>
{
protected:
    gui::ScopedEmbeddedFonts fonts;
    SorColors colours;
};

// A knob 100 x 80: radius 38, face in (12, 0, 76, 76), pointer 3.04 wide and 34.2 long from
// y = 2. The sheen leaves the lower right of the face bare, so the fill shows there unmixed.
TEST_P (KnobLookAndFeels, FaceTakesTheAlgorithmsKnobColourAndThePointerTheRim)
{
    const auto algorithm = GetParam();
    const auto lookAndFeel = knobLookAndFeel (algorithm);
    const auto fill = colours.algorithmColours[algorithm]["knobs"];

    Knob upright (*lookAndFeel, 100, 80, 0.5);
    const auto image = gui::render (upright);

    // (70, 58) is 20 px right of and below the face centre (50, 38), in the lower right that the
    // sheen leaves bare.
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 50 + 20, 38 + 20), fill));
    // At value 0.5 the pointer stands straight up, so x 49 at y 19, and x 50 at y 34, lie on it
    // between y 2 and y 36.2.
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 49, 19), rimColour)) << "pointer straight up at the middle position";
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 50, 34), rimColour));
    EXPECT_EQ (gui::probe (image, 5, 40).getAlpha(), 0) << "nothing drawn beside the face";
    EXPECT_EQ (gui::probe (image, 50, 78).getAlpha(), 0) << "nothing drawn below the face";
    EXPECT_GT (gui::probe (image, 30, 18).getBrightness(), fill.getBrightness()) << "the sheen lights the upper left";

    Knob turnedDown (*lookAndFeel, 100, 80, 0.0);
    // At value 0 the pointer has turned away from x 49, so even a tolerance of 8 must not match
    // the rim.
    EXPECT_FALSE (gui::sameColour (gui::probe (gui::render (turnedDown), 49, 19), rimColour, 8)) << "pointer turned away";
}

// Large enough for the rim (thickness 0.02 R) to cover whole pixels.
TEST_P (KnobLookAndFeels, LargeKnobShowsItsRimAndIsWrittenAsSnapshot)
{
    const auto algorithm = GetParam();
    const auto lookAndFeel = knobLookAndFeel (algorithm);

    // At 400 px the rim, 0.02 of the radius thick, covers whole pixels, so a probe on it sees the
    // pure rim colour.
    Knob large (*lookAndFeel, 400, 400, 0.3);
    const auto image = gui::render (large);
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 200, 378), rimColour)) << "rim at the bottom of the face";
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 260, 300), colours.algorithmColours[algorithm]["knobs"]));

    juce::Array<juce::Image> positions;
    // Five positions from 0 to 1, rendered at 120 x 120 and laid side by side on the algorithm's
    // background for the snapshot.
    for (double position : { 0.0, 0.25, 0.5, 0.75, 1.0 })
    {
        Knob knob (*lookAndFeel, 120, 120, position);
        positions.add (gui::render (knob));
    }

    gui::saveSnapshot (gui::sideBySide (positions, colours.algorithmColours[algorithm]["background"]),
                       juce::String ("knobs-") + algorithmlooks::names[algorithm]);
    gui::saveSnapshot (image, juce::String ("knob-large-") + algorithmlooks::names[algorithm]);
}

INSTANTIATE_TEST_SUITE_P (EachAlgorithm, KnobLookAndFeels, ::testing::Values (0u, 1u, 2u, 3u), algorithmlooks::testName);

TEST (KnobLookAndFeel, KnobOfNoSizeDrawsNothing)
{
    HallLookAndFeel lookAndFeel;
    juce::Image image (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (image);

    // Zero width, zero height, or a 1 x 1 box: each call must leave the 8 x 8 image blank.
    for (const auto& [width, height] : { std::pair { 0, 0 }, std::pair { 1, 1 }, std::pair { 0, 40 }, std::pair { 40, 0 } })
        lookAndFeel.drawKnob (g, 0, 0, width, height, 0.5f, 0.0f, 1.0f, juce::Colours::red, juce::Colours::red, 1.0f);

    EXPECT_TRUE (gui::inkBounds (image).isEmpty());
}

// The ducking threshold slider: a vertical slider drawn as a black triangle whose tip touches
// the right edge, with no track.
class ThresholdSlider : public juce::Slider
{
public:
    explicit ThresholdSlider (juce::LookAndFeel& look, double value = 0.55)
        : juce::Slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox)
    {
        setLookAndFeel (&look);
        setRange (0.1, 1.0);
        setValue (value, juce::dontSendNotification);
        setSize (20, 176);
    }

    ~ThresholdSlider() override { setLookAndFeel (nullptr); }
};

TEST (LinearSliderThumb, IsABlackTriangleWithItsTipOnTheRightEdge)
{
    SorLookAndFeel lookAndFeel;
    ThresholdSlider slider (lookAndFeel);
    const auto image = gui::render (slider);
    // Threshold 128 counts only the triangle's solid body. The right edge is read with the default
    // threshold so that the faint antialiased tip still reaches x 20.
    const auto ink = gui::inkBounds (image, 128);

    EXPECT_TRUE (gui::sameColour (gui::inkColour (image), juce::Colour (0xff000000)));
    EXPECT_EQ (ink.getX(), 0);
    EXPECT_EQ (gui::inkBounds (image).getRight(), 20) << "the tip touches the right edge";
    // 0.15 * 176 = 26.4 px, within 2 px.
    EXPECT_NEAR (ink.getHeight(), 0.15 * 176, 2.0) << "the thumb is 0.15 of the height tall";
    EXPECT_EQ (gui::probe (image, 10, 4).getAlpha(), 0) << "no track above the thumb";
    EXPECT_EQ (gui::probe (image, 10, 172).getAlpha(), 0) << "no track below the thumb";

    ThresholdSlider top (lookAndFeel, 1.0), bottom (lookAndFeel, 0.1);
    // Value 1.0 moves the thumb up and 0.1 moves it down, compared by centre y, and the lowest
    // thumb must still end within the 176 px height.
    EXPECT_LT (gui::inkBounds (gui::render (top)).getCentreY(), ink.getCentreY());
    EXPECT_GT (gui::inkBounds (gui::render (bottom)).getCentreY(), ink.getCentreY());
    EXPECT_LE (gui::inkBounds (gui::render (bottom)).getBottom(), 176);

    gui::saveSnapshot (gui::sideBySide ({ gui::render (top), image, gui::render (bottom) }, juce::Colour (0xff490455)),
                       "threshold-slider");
}

TEST (LinearSliderThumb, StaysFiniteWhenTheSliderHasNoHeight)
{
    SorLookAndFeel lookAndFeel;
    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    juce::Image image (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (image);

    // Every size and position is zero, so a thumb 0.15 of the height tall has no height, and
    // nothing may be drawn.
    lookAndFeel.drawLinearSlider (g, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, juce::Slider::LinearVertical, slider);
    EXPECT_TRUE (gui::inkBounds (image).isEmpty());
}

TEST (LinearSliderThumb, LightensUnderTheMouse)
{
    // Hovering needs a real mouse source, so the test is skipped where no display exists.
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    SorLookAndFeel lookAndFeel;
    ThresholdSlider slider (lookAndFeel);
    // The thumb centre comes from an unhovered render, so the later probe row lies on the thumb.
    const auto thumbCentre = gui::inkBounds (gui::render (slider), 128).getCentre();

    gui::ScopedHover hover (slider, slider, { 10, 10 });
    ASSERT_TRUE (slider.isMouseOver());
    // x 3 on the thumb's centre row should read the lighter grey 0x484848 rather than black.
    EXPECT_TRUE (gui::sameColour (gui::probe (gui::render (slider), 3, thumbCentre.y), juce::Colour (0xff484848)));
}
} // namespace
