/*
 * Assembles a mock editor on a hex background and checks its look for each of four algorithms. The
 * mock-up places thirteen rotary knobs (ten on hex cells, three at fixed rectangles), a vertical
 * threshold slider, a help toggle and four preset buttons, each with its own look-and-feel. The
 * test renders it, compares one pixel of the first knob's face with that algorithm's knob colour,
 * and saves the picture. The destructor detaches every look-and-feel before any member is
 * destroyed.
 */
#include "AlgorithmLooks.h"
#include "support/GuiHarness.h"

#include "editor/HelpModeToggleButtonLookAndFeel.h"
#include "editor/HexBackground.h"
#include "editor/PanelButtonsLookAndFeel.h"
#include "editor/SorLookAndFeel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The pieces of this change put together roughly as the editor will place them: knobs on their
// cells, the threshold slider, the help toggle and the preset icons over the background. It
// lets a person judge the whole look from one picture per algorithm.
class EditorMockUp : public HexBackground
{
public:
    explicit EditorMockUp (std::size_t algorithm)
        : HexBackground (10, 6, 1.0f / 9.0f, -1.0f / 9.0f, -0.106f),
          knobLook (algorithm),
          presetLook (&save, &remove, &previous, &next)
    {
        setSize (920, 439);
        setColourGrid (algorithmlooks::sectionGrid (*this, algorithm));
        setGradientColour (algorithmColours[algorithm]["gradient"]);

        const std::pair<int, int> knobCells[] { { 4, 2 }, { 4, 3 }, { 4, 4 }, { 5, 3 }, { 5, 4 },
                                                { 6, 3 }, { 6, 4 }, { 7, 3 }, { 7, 4 }, { 8, 4 } };
        for (const auto& [column, row] : knobCells)
            addKnob (getHexBounds (static_cast<std::uint64_t> (column), static_cast<std::uint64_t> (row)).reduced (6));

        for (const auto& bigKnob : { juce::Rectangle<int> (0, 75, 149, 149), { 178, 72, 110, 110 }, { 64, 184, 246, 246 } })
            addKnob (bigKnob);

        threshold.setSliderStyle (juce::Slider::LinearVertical);
        threshold.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        threshold.setRange (0.1, 1.0);
        threshold.setValue (0.6, juce::dontSendNotification);
        threshold.setLookAndFeel (&plainLook);
        threshold.setBounds (830, 210, 20, 176);
        addAndMakeVisible (threshold);

        help.setLookAndFeel (&helpLook);
        help.setBounds (9, 386, 44, 44);
        addAndMakeVisible (help);

        int x = 15;
        // The buttons sit at x = 15, 59, 103 and 147: 40 px wide with 4 px gaps.
        for (auto* button : { &previous, &next, &save, &remove })
        {
            button->setLookAndFeel (&presetLook);
            button->setBounds (x, 15, 40, 40);
            addAndMakeVisible (*button);
            x += 44;
        }
    }

    // The destructor body runs before any member is destroyed. presetLook is declared after the
    // four buttons, so it is destroyed before them; clearing every look-and-feel here means no
    // child is left pointing at a destroyed look.
    ~EditorMockUp() override
    {
        for (auto& knob : knobs)
            knob->setLookAndFeel (nullptr);
        for (juce::Component* child : { static_cast<juce::Component*> (&threshold), static_cast<juce::Component*> (&help),
                                        static_cast<juce::Component*> (&save), static_cast<juce::Component*> (&remove),
                                        static_cast<juce::Component*> (&previous), static_cast<juce::Component*> (&next) })
            child->setLookAndFeel (nullptr);
    }

    // This is the knob on cell (4, 2), the first one added; the constructor always adds thirteen,
    // so front() is never empty.
    juce::Rectangle<int> firstKnobBounds() const { return knobs.front()->getBounds(); }

private:
    void addKnob (juce::Rectangle<int> bounds)
    {
        auto knob = std::make_unique<juce::Slider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        knob->setLookAndFeel (&knobLook);
        // Values step by 0.07 from 0.15, so the thirteenth knob gets 0.99 and no two knobs share a
        // value.
        knob->setValue (0.15 + 0.07 * static_cast<double> (knobs.size()), juce::dontSendNotification);
        knob->setBounds (bounds);
        addAndMakeVisible (*knob);
        knobs.push_back (std::move (knob));
    }

    AlgorithmKnobLookAndFeel knobLook;
    SorLookAndFeel plainLook;
    HelpModeToggleButtonLookAndFeel helpLook;
    juce::TextButton save, remove, previous, next;
    PanelButtonsLookAndFeel presetLook;
    std::vector<std::unique_ptr<juce::Slider>> knobs;
    juce::Slider threshold;
    juce::ToggleButton help;
};

class EditorStyle : public ::testing::TestWithParam<std::size_t>
{
protected:
    gui::ScopedEmbeddedFonts fonts;
};

TEST_P (EditorStyle, KnobsKeepTheirColourOverTheBackground)
{
    EditorMockUp editor (GetParam());
    const auto image = gui::render (editor);
    const auto knob = editor.firstKnobBounds();
    const auto fill = SorColors().algorithmColours[GetParam()]["knobs"];

    // The lower right of a knob face lies outside the sheen.
    const int radius = juce::roundToInt (0.95f * static_cast<float> (juce::jmin (knob.getWidth() / 2, knob.getHeight() / 2)));
    // The face circle is taken as touching the top of the bounds. For a 110 px knob, radius =
    // round(0.95 × 55) = 52, and the probe lands 26 px right of and below that centre.
    const juce::Point<int> faceCentre (knob.getCentreX(), knob.getY() + radius);
    EXPECT_TRUE (gui::sameColour (gui::probe (image, faceCentre.x + radius / 2, faceCentre.y + radius / 2), fill));

    gui::saveSnapshot (image, juce::String ("editor-style-") + algorithmlooks::names[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P (EachAlgorithm, EditorStyle, ::testing::Values (0u, 1u, 2u, 3u), algorithmlooks::testName);
} // namespace
