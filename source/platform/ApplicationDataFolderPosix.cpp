/*
 * Finds the current user's roaming data folder on systems other than Windows: an absolute
 * XDG_CONFIG_HOME wins, then an absolute HOME with .config appended, and otherwise an empty File.
 */
#ifndef _WIN32

#include "ApplicationDataFolder.h"

#include <cstdlib>

namespace Platform
{
namespace
{
// An absolute path from the environment, or an empty string.
juce::String absolutePathFromEnvironment (const char* name)
{
    const char* value = std::getenv (name);

    // An unset or relative value counts as absent, so XDG_CONFIG_HOME=config falls through to
    // HOME.
    if (value == nullptr || value[0] != '/')
        return {};

    return juce::String::fromUTF8 (value);
}
} // namespace

juce::File findRoamingApplicationDataFolder()
{
    const auto configHome = absolutePathFromEnvironment ("XDG_CONFIG_HOME");

    if (configHome.isNotEmpty())
        return juce::File (configHome);

    const auto home = absolutePathFromEnvironment ("HOME");

    if (home.isNotEmpty())
        return juce::File (home).getChildFile (".config");

    return {};
}
} // namespace Platform

#endif
