/*
 * Checks where Platform::findRoamingApplicationDataFolder points. On Windows it must be an
 * existing absolute folder equal to the APPDATA variable. Elsewhere a table of XDG_CONFIG_HOME and
 * HOME settings is run, each set for one loop pass and then restored. An absolute XDG_CONFIG_HOME
 * is used as it stands, any other value falls back to HOME plus ".config", and with no usable base
 * the result is an empty path.
 */
#include "ScopedEnvironmentVariable.h"
#include "platform/ApplicationDataFolder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
#ifdef _WIN32
TEST (ApplicationDataFolder, IsTheShellsAbsoluteRoamingFolder)
{
    const auto folder = Platform::findRoamingApplicationDataFolder();
    EXPECT_TRUE (juce::File::isAbsolutePath (folder.getFullPathName()));
    EXPECT_TRUE (folder.isDirectory());

    // The roaming folder, not the local one that would pass the checks above as well.
    const auto appData = juce::SystemStats::getEnvironmentVariable ("APPDATA", {});
    // ASSERT stops the test if APPDATA is unset, so the comparison below only runs against a real
    // value.
    ASSERT_TRUE (appData.isNotEmpty());
    EXPECT_EQ (folder, juce::File (appData));
}
#else
struct LookupCase
{
    const char* description;
    // std::nullopt unsets the variable for the case, while an empty juce::String sets it to an
    // empty value; the table expects both to fall back to HOME.
    std::optional<juce::String> configHome, home;
    juce::String expected;
};

TEST (ApplicationDataFolder, FollowsXdgConfigHomeOnlyWhenItIsAbsolute)
{
    const TemporaryFolder temporary;
    const auto root = temporary.folder.getFullPathName();

    const LookupCase cases[] = {
        { "absolute XDG_CONFIG_HOME", root + "/config", root + "/home", root + "/config" },
        { "relative XDG_CONFIG_HOME", juce::String ("relative/config"), root + "/home", root + "/home/.config" },
        { "empty XDG_CONFIG_HOME", juce::String(), root + "/home", root + "/home/.config" },
        { "no XDG_CONFIG_HOME", std::nullopt, root + "/home", root + "/home/.config" },
        { "neither variable", std::nullopt, std::nullopt, {} },
        { "relative HOME only", std::nullopt, juce::String ("home"), {} },
    };

    for (const auto& c : cases)
    {
        // Declared inside the loop, so both variables go back to their previous values before the
        // next case sets them.
        const ScopedEnvironmentVariable configHome ("XDG_CONFIG_HOME", c.configHome);
        const ScopedEnvironmentVariable home ("HOME", c.home);
        EXPECT_EQ (Platform::findRoamingApplicationDataFolder().getFullPathName(), c.expected) << c.description;
    }
}
#endif
} // namespace
