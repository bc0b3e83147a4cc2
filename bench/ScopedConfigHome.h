#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// A configuration folder of the run's own (XDG_CONFIG_HOME), removed when the run ends: the
// processors that the benchmarks build make their preset folder there rather than in the user's,
// and find no presets of the user's.
class ScopedConfigHome
{
public:
    ScopedConfigHome()
    {
        folder.createDirectory();
        setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedConfigHome() { folder.deleteRecursively(); }

    ScopedConfigHome (const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator= (const ScopedConfigHome&) = delete;

private:
    const juce::File folder = juce::File::createTempFile ("config");
};
