#include "TemporaryFolder.h"
#include "WindowManagerAtoms.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
// Every processor creates its preset folder below the user's configuration folder: point that
// at a folder of this run, so no test touches the real home folder (ctest sets its own). On
// Windows the folder comes from the shell, and the test run's own Wine prefix keeps it apart.
void useTemporaryConfigurationFolder ([[maybe_unused]] const TemporaryFolder& folder)
{
   #ifndef _WIN32
    if (std::getenv ("XDG_CONFIG_HOME") == nullptr)
        setenv ("XDG_CONFIG_HOME", folder.folder.getFullPathName().toRawUTF8(), 1);
   #endif
}
} // namespace

// JUCE's message manager and GUI classes are set up once for the whole test run.
int main (int argc, char** argv)
{
    createWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juce;
    TemporaryFolder configurationFolder;
    useTemporaryConfigurationFolder (configurationFolder);

    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
