#include "TemporaryFolder.h"

// A unique name rather than the first free one: test processes run side by side, and two of
// them checking for the same free name at once would end up sharing one folder.
TemporaryFolder::TemporaryFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("sorvane-test-" + juce::Uuid().toString()))
{
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    folder.deleteRecursively();
}
