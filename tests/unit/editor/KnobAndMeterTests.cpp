#include "support/GuiHarness.h"

#include "editor/DuckingMeter.h"
#include "editor/SimpleHorizontalMeter.h"
#include "editor/SorButtonComponent.h"
#include "editor/SorColors.h"
#include "editor/SorLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
TEST (Knob, LaysOutLabelKnobAndValueBoxByItsHeight)
{
    struct Case { int width, height; juce::Rectangle<int> label, slider; };

    const Case cases[] {
        { 100, 100, { 0, 0, 100, 23 }, { 12, 23, 75, 76 } },
        { 60, 100, { 0, 0, 60, 23 }, { -7, 23, 75, 76 } },  // the value box is wider: the slider is clipped
        { 200, 100, { 0, 0, 200, 23 }, { 62, 23, 75, 76 } }, // wider than tall: the height limits the knob
    };

    for (const auto& c : cases)
    {
        SorButtonComponent knob ("Mix", " %");
        knob.setSize (c.width, c.height);
        EXPECT_EQ (knob.label.getBounds(), c.label) << c.width << " x " << c.height;
        EXPECT_EQ (knob.slider.getBounds(), c.slider) << c.width << " x " << c.height;
        EXPECT_EQ (knob.slider.getTextBoxWidth(), 75);
        EXPECT_EQ (knob.slider.getTextBoxHeight(), 23);
        EXPECT_TRUE (knob.label.getFont().isBold());
        EXPECT_FLOAT_EQ (knob.label.getFont().getHeight(), 23 * 0.85f);
    }
}

TEST (Knob, ShowsItsNameAndSuffixAndTakesItsTipOnTheSlider)
{
    SorButtonComponent knob ("Low Cut", " Hz");
    knob.setTooltip ("cuts");
    knob.slider.setValue (0.5);

    EXPECT_EQ (knob.label.getText(), "Low Cut");
    EXPECT_EQ (knob.slider.getTextFromValue (0.5), "0.50 Hz");
    EXPECT_EQ (knob.slider.getTooltip(), "cuts");
    EXPECT_EQ (knob.label.getTooltip(), "");
    EXPECT_TRUE (knob.slider.isTextBoxEditable());
}

// The knob takes the pointer on everything it draws (the knob, the name, the value) and passes
// it on elsewhere: the corners of its bounds lie over whatever is behind it, such as an
// algorithm panel under the big Decay knob. Its children keep the events that reach them.
TEST (Knob, TakesThePointerOnlyWhereItDraws)
{
    const gui::ScopedEmbeddedFonts fonts;
    HallLookAndFeel knobLook;

    struct Case
    {
        int width, height;
        float label, textBoxHeight, textBoxWidth;
        juce::Point<int> knobCentre, nameCentre, valueCentre;
    };

    const Case cases[] {
        { 100, 100, 0.23f, 0.23f, 0.75f, { 49, 47 }, { 50, 11 }, { 49, 87 } },
        { 246, 246, 0.12f, 0.1f, 0.28f, { 122, 119 }, { 123, 14 }, { 122, 232 } }, // the Decay knob at the default size
        { 200, 100, 0.23f, 0.23f, 0.75f, { 99, 47 }, { 100, 11 }, { 99, 87 } },
    };

    for (const auto& c : cases)
    {
        SorButtonComponent knob ("Decay", " s");
        knob.labelHeightProportion = c.label;
        knob.textBoxHeightProportion = c.textBoxHeight;
        knob.textBoxWidthProportion = c.textBoxWidth;
        knob.setLookAndFeel (&knobLook);
        knob.setSize (c.width, c.height);
        knob.setVisible (true);
        knob.slider.setValue (0.5);
        const auto size = juce::String (c.width) + " x " + juce::String (c.height);

        EXPECT_EQ (knob.getComponentAt (c.knobCentre), &knob.slider) << size;
        EXPECT_EQ (knob.getComponentAt (c.nameCentre), &knob.label) << size;
        auto* valueBox = knob.getComponentAt (c.valueCentre);
        EXPECT_TRUE (dynamic_cast<juce::Label*> (valueBox) != nullptr && valueBox->getParentComponent() == &knob.slider) << size;

        // Every pixel drawn, but for the faintest of the smoothed edges, takes the pointer.
        const auto image = gui::render (knob);
        int drawnButBare = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (image.getPixelAt (x, y).getAlpha() >= 32 && ! knob.hitTest (x, y))
                    ++drawnButBare;
        EXPECT_EQ (drawnButBare, 0) << size;

        const int right = c.width - 2, bottom = c.height - 2, belowName = static_cast<int> (c.label * static_cast<float> (c.height)) + 2;
        for (const auto corner : { juce::Point<int> { 1, belowName }, { right, belowName }, { 1, bottom }, { right, bottom }, { 1, 1 }, { right, 1 } })
            EXPECT_FALSE (knob.hitTest (corner.x, corner.y)) << size << ", corner " << corner.toString();
    }
}

// A meter 10 x 100 painted alone: probes at the top, the middle and the bottom quarter.
struct MeterProbe
{
    juce::Colour top, upperMiddle, lowerMiddle, bottom;
};

MeterProbe probeMeter (juce::Component& meter)
{
    const auto image = gui::render (meter);
    return { gui::probe (image, 5, 10), gui::probe (image, 5, 40), gui::probe (image, 5, 60), gui::probe (image, 5, 90) };
}

TEST (Meters, DryLevelBarRisesLinearlyInDecibels)
{
    SorColors colours;
    const auto empty = juce::Colours::black.withAlpha (0.3f);
    const auto filled = empty.overlaidWith (colours.generalColours["selectedButton"].withAlpha (0.6f));

    struct Case { float decibels; bool upperFilled, lowerFilled; };

    for (const auto& c : { Case { -60.0f, false, false }, Case { -30.0f, false, true }, Case { 0.0f, true, true } })
    {
        SimpleHorizontalMeter meter ({ -60.0f, 0.0f });
        meter.setSize (10, 100);
        meter.setValue (c.decibels);
        const auto probe = probeMeter (meter);

        EXPECT_TRUE (gui::sameColour (probe.upperMiddle, c.upperFilled ? filled : empty, 2)) << c.decibels << " dB";
        EXPECT_TRUE (gui::sameColour (probe.lowerMiddle, c.lowerFilled ? filled : empty, 2)) << c.decibels << " dB";
    }
}

TEST (Meters, DuckingBarHangsFromTheTopAndTheLevelFillsWhatIsLeft)
{
    SorColors colours;
    const auto background = colours.generalColours["duckingMeterBackground"];
    const auto gainBar = background.overlaidWith (colours.generalColours["duckingBarColor"]);
    const auto levelColour = juce::Colour (0xff490455);
    const auto levelBar = background.overlaidWith (levelColour);

    struct Case { float level, gain; juce::Colour top, upperMiddle, lowerMiddle, bottom; };

    const Case cases[] {
        { -60.0f, 0.0f, background, background, background, background },     // no signal, no ducking
        { -60.0f, -30.0f, gainBar, gainBar, background, background },          // ducking by 30 dB
        { 0.0f, -30.0f, gainBar, gainBar, levelBar, levelBar },                // a full level fills only what is left
        { -30.0f, -30.0f, gainBar, gainBar, background, levelBar },
        { 0.0f, 0.0f, levelBar, levelBar, levelBar, levelBar },                // a new meter: full level
    };

    for (const auto& c : cases)
    {
        DuckingMeter meter ({ -60.0f, 0.0f }, { 0.0f, -60.0f });
        meter.setSize (10, 100);
        meter.setLevelColour (levelColour);
        meter.setReadings (c.level, c.gain);
        const auto probe = probeMeter (meter);

        const auto where = juce::String (c.level) + " dB level, " + juce::String (c.gain) + " dB gain";
        EXPECT_TRUE (gui::sameColour (probe.top, c.top, 2)) << where;
        EXPECT_TRUE (gui::sameColour (probe.upperMiddle, c.upperMiddle, 2)) << where;
        EXPECT_TRUE (gui::sameColour (probe.lowerMiddle, c.lowerMiddle, 2)) << where;
        EXPECT_TRUE (gui::sameColour (probe.bottom, c.bottom, 2)) << where;
    }
}

// A steady signal costs no painting: a meter asks for a repaint only when a bar moves by a pixel.
TEST (Meters, RepaintOnlyWhenABarMovesByAPixel)
{
    SimpleHorizontalMeter dry ({ -60.0f, 0.0f });
    DuckingMeter ducking ({ -60.0f, 0.0f }, { 0.0f, -60.0f });

    for (juce::Component* meter : { static_cast<juce::Component*> (&dry), static_cast<juce::Component*> (&ducking) })
    {
        meter->setSize (6, 150); // 0.4 dB a pixel
        gui::RepaintRecorder recorder (*meter);
        const auto show = [&] (float decibels)
        {
            dry.setValue (decibels);
            ducking.setReadings (decibels, 0.0f);
            return ! recorder.takeRepaintedArea().isEmpty();
        };

        show (-20.0f);
        recorder.takeRepaintedArea();

        EXPECT_FALSE (show (-20.0f)) << "the same reading";
        EXPECT_FALSE (show (-20.3f)) << "less than a pixel";
        EXPECT_TRUE (show (-19.5f)) << "more than a pixel";
    }
}
} // namespace
