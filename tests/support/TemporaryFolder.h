#pragma once

#include <juce_core/juce_core.h>

// A fresh folder for the files of one test, removed when the object goes.
struct TemporaryFolder
{
    TemporaryFolder();
    ~TemporaryFolder();
    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    juce::File folder;
};
