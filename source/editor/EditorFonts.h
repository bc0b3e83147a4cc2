#pragma once

#include "CustomFontLookAndFeel.h"

// The embedded-font look-and-feel, one for the whole process, held by every open editor through a
// juce::SharedResourcePointer. It stays the default look-and-feel while any editor lives: JUCE
// keeps laid-out text in a cache keyed by font name, so a face that came and went with each editor
// would leave other editors' text laid out in the wrong face.
class EditorFonts
{
public:
    EditorFonts() { ensureDefault(); }

    ~EditorFonts()
    {
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

        juce::Typeface::clearTypefaceCache();
    }

    // Makes the embedded fonts the default again, should anything have replaced them.
    void ensureDefault()
    {
        if (&juce::LookAndFeel::getDefaultLookAndFeel() != &lookAndFeel)
            lookAndFeel.makeDefault();
    }

private:
    CustomFontLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (EditorFonts)
};
