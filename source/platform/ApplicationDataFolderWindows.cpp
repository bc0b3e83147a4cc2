/*
 * Asks the Windows shell for the roaming application-data folder, giving an empty File on failure
 * or for a path that is not absolute.
 */
#ifdef _WIN32

#include "ApplicationDataFolder.h"

#include <shlobj.h>

namespace Platform
{
juce::File findRoamingApplicationDataFolder()
{
    wchar_t path[MAX_PATH] = {};

    if (! SHGetSpecialFolderPathW (nullptr, path, CSIDL_APPDATA, FALSE))
        return {};

    const juce::String folder (path);
    return juce::File::isAbsolutePath (folder) ? juce::File (folder) : juce::File();
}
} // namespace Platform

#endif
