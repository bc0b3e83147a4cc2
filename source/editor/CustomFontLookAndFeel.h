#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Gives every font the embedded typefaces: bold fonts the bold face, all others the regular
// face, whatever typeface name they carry. Made the process-wide default by the editor, so
// components with look-and-feels of their own use the same letters.
class CustomFontLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // Makes this the default look-and-feel. Fonts already in use keep the typeface they looked
    // up earlier (the system sans-serif), so the typeface cache is emptied as well.
    void makeDefault();

    // Each face is created once per process, on first use.
    static juce::Typeface::Ptr regularTypeface();
    static juce::Typeface::Ptr boldTypeface();
};
