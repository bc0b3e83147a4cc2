/*
 * Checks the editor's button look-and-feels by rendering components off screen and probing pixels,
 * ink bounds and ink colour. It covers the help toggle's disc, glow and cut-out icon, the info
 * button's word mark, and the preset strip's icon insets, state colours, popup item sizes and
 * combo box colours. It also checks the text buttons of SorLookAndFeel and the body-less buttons
 * of HexLookAndFeel. Each fixture attaches its look-and-feel in its constructor and detaches it in
 * its destructor, and the freestanding tests detach by hand before they end.
 */
#include "support/GuiHarness.h"

#include "editor/HelpModeToggleButtonLookAndFeel.h"
#include "editor/HexLookAndFeel.h"
#include "editor/PanelButtonsLookAndFeel.h"
#include "editor/SorLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// These are the shared button state colours the renderings are compared with; disabled is the idle
// grey at alpha 0x7c.
const juce::Colour idle (0xff5c5c5c), hovered (0xff8f8f8f), selected (0xffffffff), disabled (0x7c5c5c5c);

// Puts a button into a state without a mouse; the framework paints over and down from it.
void setButtonState (juce::Button& button, juce::Button::ButtonState state)
{
    // setState alone changes only the button's state; the tests below rely on that state to choose
    // colours without any pointer.
    button.setState (state);
}

// The help toggle, 44 x 44 as in the editor: a disc over the middle two thirds, with a
// question mark cut out of its centre, and a glow around it while on.
class HelpToggle : public ::testing::Test
{
protected:
    HelpToggle()
    {
        toggle.setLookAndFeel (&lookAndFeel);
        toggle.setSize (44, 44);
    }

    // Detaching here clears the component's reference to the look-and-feel before either member is
    // destroyed.
    ~HelpToggle() override { toggle.setLookAndFeel (nullptr); }

    // x 12 lies inside the disc's middle two thirds (7 to 37 on a 44-pixel button), and x 3 lies
    // outside it, where only the glow can reach.
    juce::Colour disc() { return gui::probe (gui::render (toggle), 12, 22); }
    juce::Colour beside() { return gui::probe (gui::render (toggle), 3, 22); }

    HelpModeToggleButtonLookAndFeel lookAndFeel;
    juce::ToggleButton toggle;
};

TEST_F (HelpToggle, DiscColourFollowsTheState)
{
    juce::Array<juce::Image> states;

    EXPECT_TRUE (gui::sameColour (disc(), idle)) << "off";
    EXPECT_EQ (beside().getAlpha(), 0) << "no glow while off";
    states.add (gui::render (toggle));

    setButtonState (toggle, juce::Button::buttonOver);
    EXPECT_TRUE (gui::sameColour (disc(), hovered)) << "off, under the mouse";
    states.add (gui::render (toggle));

    // Pressed draws the disc in the selected white even though the toggle is still off.
    setButtonState (toggle, juce::Button::buttonDown);
    EXPECT_TRUE (gui::sameColour (disc(), selected)) << "pressed";

    setButtonState (toggle, juce::Button::buttonNormal);
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (gui::sameColour (disc(), selected)) << "on";
    EXPECT_GT (beside().getAlpha(), 0) << "glow around the disc while on";
    // The glow's red channel is at full value.
    EXPECT_EQ (beside().getRed(), 255);
    states.add (gui::render (toggle));

    gui::saveSnapshot (gui::sideBySide (states, juce::Colour (0xff0f0f0f)), "help-toggle-off-hover-on");
}

TEST_F (HelpToggle, IconKeepsToTheMiddleTwoThirds)
{
    const auto ink = gui::inkBounds (gui::render (toggle));
    // 44 / 6 is integer division, 7, so the ink must span from about 7 to 37 on each axis, within
    // 1 pixel.
    EXPECT_NEAR (ink.getX(), 44 / 6, 1);
    EXPECT_NEAR (ink.getRight(), 44 - 44 / 6, 1);
    EXPECT_NEAR (ink.getY(), 44 / 6, 1);
    EXPECT_NEAR (ink.getBottom(), 44 - 44 / 6, 1);
    const auto icon = gui::render (toggle);
    int holes = 0;
    // The middle column, from row 12 to 31, has to show at least three fully transparent pixels
    // inside the disc.
    for (int y = 12; y < 32; ++y)
        holes += gui::probe (icon, 22, y).getAlpha() == 0 ? 1 : 0;
    EXPECT_GE (holes, 3) << "the question mark is cut out of the disc";

    // At zero size the rendering is empty, with no ink at all.
    toggle.setSize (0, 0);
    EXPECT_TRUE (gui::inkBounds (gui::render (toggle)).isEmpty());
}

// The info button is a text button with no text that shows the maker's word mark.
class InfoButton : public ::testing::Test
{
protected:
    InfoButton()
    {
        info.setLookAndFeel (&lookAndFeel);
        info.setSize (220, 18);
    }

    ~InfoButton() override { info.setLookAndFeel (nullptr); }

    HelpModeToggleButtonLookAndFeel lookAndFeel;
    juce::TextButton info;
};

TEST_F (InfoButton, WordMarkIsFaintAndFittedIntoTheButton)
{
    const auto faint = gui::render (info);
    EXPECT_TRUE (gui::sameColour (gui::inkColour (faint), juce::Colour (0x4cffffff), 1));
    setButtonState (info, juce::Button::buttonOver);
    // setState to buttonOver still leaves the mark faint; the next test brightens it with a real
    // pointer over the button.
    EXPECT_TRUE (gui::sameColour (gui::inkColour (gui::render (info)), juce::Colour (0x4cffffff), 1))
        << "the button's own highlight does not count";

    const auto ink = gui::inkBounds (faint);
    // On an 18-pixel-high button the mark is at least 16 pixels high, narrower than 200 of the 220
    // pixels, and centred at x 110.
    EXPECT_GE (ink.getHeight(), 16) << "as high as the button";
    EXPECT_LT (ink.getWidth(), 200) << "narrower than the button, so it stays whole at the window's edge";
    EXPECT_NEAR (ink.getCentreX(), 110, 1);
}

TEST_F (InfoButton, WordMarkBrightensUnderTheMouse)
{
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    const auto faint = gui::render (info);
    // The pointer is placed at the button's centre, x 110 and y 9.
    gui::ScopedHover pointer (info, info, { 110, 9 });
    const auto bright = gui::render (info);
    EXPECT_TRUE (gui::sameColour (gui::inkColour (bright), juce::Colour (0xffffffff)));
    gui::saveSnapshot (gui::sideBySide ({ faint, bright }, juce::Colour (0xff2a77a1)), "info-button-faint-hover");
}

// The preset strip: four icon buttons in a panel that carries the look-and-feel.
class PresetStrip : public ::testing::Test
{
protected:
    PresetStrip()
    {
        for (auto* button : buttons)
        {
            panel.addAndMakeVisible (*button);
            button->setSize (30, 30);
        }

        // other is the fifth button, the one not handed to the look-and-feel, and so serves as the
        // control case.
        panel.addAndMakeVisible (other);
        other.setSize (30, 30);
        // The look-and-feel is set on the panel, so the buttons reach it only as children of that
        // panel.
        panel.setLookAndFeel (&lookAndFeel);
        panel.setSize (30, 30);
    }

    ~PresetStrip() override { panel.setLookAndFeel (nullptr); }

    juce::TextButton save, remove, previous, next, other;
    const std::array<juce::TextButton*, 4> buttons { &save, &remove, &previous, &next };
    // It takes pointers to the four buttons declared above it, which already exist when it is
    // constructed.
    PanelButtonsLookAndFeel lookAndFeel { &save, &remove, &previous, &next };
    juce::Component panel;
};

TEST_F (PresetStrip, IconsSitInTheirInsetAreas)
{
    // A button 30 high: save inset 6, delete inset 8, arrows 3 left and right and 4 top and bottom.
    const std::pair<juce::TextButton*, juce::Rectangle<int>> areas[] {
        { &save, { 6, 6, 18, 18 } }, { &remove, { 8, 8, 14, 14 } }, { &previous, { 3, 4, 24, 22 } },
        { &next, { 3, 4, 24, 22 } }, { &other, { 0, 0, 30, 30 } } };

    for (const auto& [button, area] : areas)
    {
        const auto ink = gui::inkBounds (gui::render (*button));
        EXPECT_TRUE (area.contains (ink)) << ink.toString() << " outside " << area.toString();
        // Fitted means the ink fills the area's width or its height to within 1 pixel.
        EXPECT_TRUE (ink.getWidth() >= area.getWidth() - 1 || ink.getHeight() >= area.getHeight() - 1)
            << ink.toString() << " not fitted to " << area.toString();
    }

    // At mid-height a chevron has ink only at its tip.
    const auto left = gui::render (previous), right = gui::render (next);
    // At mid-height (row 15) the left chevron has ink only near x 9 and the right one only near x
    // 20, so each points away from the other.
    EXPECT_GT (gui::probe (left, 9, 15).getAlpha(), 128);
    EXPECT_EQ (gui::probe (left, 20, 15).getAlpha(), 0);
    EXPECT_EQ (gui::probe (right, 9, 15).getAlpha(), 0);
    EXPECT_GT (gui::probe (right, 20, 15).getAlpha(), 128);
}

TEST_F (PresetStrip, IconColourFollowsHoverAndEnablement)
{
    juce::Array<juce::Image> sheet;

    for (auto* button : buttons)
    {
        EXPECT_TRUE (gui::sameColour (gui::inkColour (gui::render (*button)), idle));
        sheet.add (gui::render (*button));

        setButtonState (*button, juce::Button::buttonOver);
        EXPECT_TRUE (gui::sameColour (gui::inkColour (gui::render (*button)), hovered));
        sheet.add (gui::render (*button));
        setButtonState (*button, juce::Button::buttonNormal);

        button->setEnabled (false);
        // The disabled colour is translucent, so the comparison allows a tolerance of 1.
        EXPECT_TRUE (gui::sameColour (gui::inkColour (gui::render (*button)), disabled, 1));
        sheet.add (gui::render (*button));
        button->setEnabled (true);
    }

    // Disabling only the panel is enough to give a child button the disabled colour.
    panel.setEnabled (false);
    EXPECT_TRUE (gui::sameColour (gui::inkColour (gui::render (remove)), disabled, 1)) << "disabled through the panel";

    gui::saveSnapshot (gui::sideBySide (sheet, juce::Colour (0xff0f0f0f), 4), "preset-buttons-idle-hover-disabled");
}

TEST_F (PresetStrip, PopupItemsAreShortenedAndTheComboBoxIsTranslucent)
{
    int width = 0, height = 0;
    // With a standard height of 20, an item is given a height of 18.
    lookAndFeel.getIdealPopupMenuItemSize ("Factory preset", false, 20, width, height);
    EXPECT_EQ (height, 18);
    int unreducedWidth = 0, unreducedHeight = 0;
    // The base class version is called directly so the width can be compared with the unreduced
    // result.
    lookAndFeel.juce::LookAndFeel_V4::getIdealPopupMenuItemSize ("Factory preset", false, 20, unreducedWidth, unreducedHeight);
    EXPECT_EQ (width, unreducedWidth) << "the width keeps the unreduced height's share";

    // A separator gets a height of 1 and a fixed width of 50.
    lookAndFeel.getIdealPopupMenuItemSize ({}, true, 20, width, height);
    EXPECT_EQ (height, 1);
    EXPECT_EQ (width, 50);

    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff414141u);
    // The combo box background is the same translucent grey as a disabled button, its arrow takes
    // the hover grey, and its outline is fully transparent.
    EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::backgroundColourId).getARGB(), 0x7c5c5c5cu);
    EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::arrowColourId).getARGB(), 0xff8f8f8fu);
    EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::outlineColourId).getAlpha(), 0);
}

// The overlays' Close buttons: a grey body with white text.
TEST (SorLookAndFeel, TextButtonsAreGreyWithWhiteText)
{
    // Fonts are embedded so that the lettering renders the same on every machine.
    gui::ScopedEmbeddedFonts fonts;
    SorLookAndFeel lookAndFeel;
    juce::TextButton close ("Close");
    close.setLookAndFeel (&lookAndFeel);
    close.setSize (98, 29);
    const auto image = gui::render (close);

    // x 6 lies on the button body, left of the text, and must show the idle grey.
    EXPECT_TRUE (gui::sameColour (gui::probe (image, 6, 14), idle));
    float brightest = 0.0f;
    for (int x = 30; x < 68; ++x)
        brightest = juce::jmax (brightest, gui::probe (image, x, 14).getBrightness());
    EXPECT_GT (brightest, 0.85f) << "white lettering";
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::textBoxOutlineColourId).getAlpha(), 0);
    close.setLookAndFeel (nullptr);
}

TEST (HexLookAndFeel, ButtonsShowOnlyTheirText)
{
    gui::ScopedEmbeddedFonts fonts;
    HexLookAndFeel lookAndFeel;
    juce::TextButton button ("Hall");
    button.setLookAndFeel (&lookAndFeel);
    button.setSize (100, 40);

    // A transparent corner at (4, 4) shows that no button body is drawn.
    EXPECT_EQ (gui::probe (gui::render (button), 4, 4).getAlpha(), 0) << "no button body";
    EXPECT_FALSE (gui::inkBounds (gui::render (button)).isEmpty()) << "the text is drawn";
    button.setLookAndFeel (nullptr);
}
} // namespace
