#include "TestHost.h"

#include <iostream>

juce::String TestHostResult::valueOf (const juce::String& key) const
{
    for (const auto& line : juce::StringArray::fromLines (output))
        if (line.startsWith (key + ": "))
            return line.fromFirstOccurrenceOf (": ", false, false);

    return {};
}

juce::String ListedParameter::field (const juce::String& key) const
{
    return ("\t" + fields).fromFirstOccurrenceOf ("\t" + key + "=", false, false).upToFirstOccurrenceOf ("\t", false, false);
}

std::vector<ListedParameter> TestHostResult::parameters() const
{
    std::vector<ListedParameter> listed;

    for (const auto& line : juce::StringArray::fromLines (output))
    {
        if (! line.startsWith ("parameter "))
            continue;

        const auto afterIndex = line.fromFirstOccurrenceOf ("\t", false, false);
        listed.push_back ({ afterIndex.upToFirstOccurrenceOf ("\t", false, false), afterIndex.fromFirstOccurrenceOf ("\t", false, false) });
    }

    return listed;
}

ListedParameter TestHostResult::parameter (const juce::String& name) const
{
    for (const auto& listed : parameters())
        if (listed.name == name)
            return listed;

    return {};
}

namespace
{
#if JUCE_WINDOWS
// Windows reports every exit code whole, a crash's included.
juce::StringArray reportingStatus (const juce::StringArray& commandLine)
{
    return commandLine;
}

void takeStatusLine (TestHostResult&) {}
#else
// JUCE's POSIX ChildProcess gives 0 as the exit code of a process that a signal killed, so a host
// that crashed, say while the module unloads, would look like one that succeeded. A shell around
// the host prints its status the shell's way (128 + the signal for a killed process) last.
const juce::String statusLine = "test host exit status: ";

juce::StringArray reportingStatus (const juce::StringArray& commandLine)
{
    juce::StringArray wrapped { "/bin/sh", "-c", "\"$@\"; echo \"" + statusLine + "$?\"", "sh" };
    wrapped.addArray (commandLine);
    return wrapped;
}

void takeStatusLine (TestHostResult& result)
{
    const auto at = result.output.lastIndexOf (statusLine);

    if (at < 0)
        return;

    result.exitCode = result.output.substring (at + statusLine.length()).getIntValue();
    result.output = result.output.substring (0, at);
}
#endif

TestHostResult runOnce (const juce::StringArray& commandLine)
{
    TestHostResult result;
    juce::ChildProcess process;
    constexpr auto streams = juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr;

    if (! process.start (reportingStatus (commandLine), streams))
        return result;

    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    // On Windows the reader stops when the pipe is empty and the process has ended; output written
    // between those two checks is still in the pipe.
    result.output += process.readAllProcessOutput();
    result.exitCode = (int) process.getExitCode();
    takeStatusLine (result);
    return result;
}

// The host prints at least the module's preset-folder line once it has loaded the module, and
// every early exit of its own prints why. A failed start, or an exit code of -1 with nothing
// printed, means the program never ran: Wine now and then fails to start a process on a busy
// machine. That says nothing about the module, so such a start is tried again.
bool neverRan (const TestHostResult& result)
{
    return result.exitCode == -1 && result.output.isEmpty();
}
} // namespace

namespace
{
TestHostResult runWithRetries (const juce::StringArray& commandLine)
{
    constexpr int attempts = 3;
    auto result = runOnce (commandLine);

    for (int attempt = 2; attempt <= attempts && neverRan (result); ++attempt)
    {
        std::cerr << "the test host did not start; starting it again (attempt " << attempt << " of " << attempts << ")\n";
        juce::Thread::sleep (200);
        result = runOnce (commandLine);
    }

    if (neverRan (result))
        result.output = "the test host did not start in " + juce::String (attempts) + " attempts";

    return result;
}
} // namespace

juce::String modulePath (TestModule module)
{
    return module == TestModule::brisolet ? BRISOLET_TEST_MODULE_PATH : SORVANE_TEST_MODULE_PATH;
}

TestHostResult runTestHost (const juce::String& command, const juce::StringArray& arguments, TestModule module)
{
    juce::StringArray commandLine { SORVANE_TEST_HOST_PATH, command, modulePath (module) };
    commandLine.addArray (arguments);
    return runWithRetries (commandLine);
}

TestHostResult runTestHostEditor (const juce::StringArray& arguments, TestModule module)
{
    juce::StringArray commandLine { SORVANE_TEST_HOST_PATH, "editor", modulePath (module) };
    commandLine.addArray (arguments);
    return runWithDisplay (commandLine);
}

TestHostResult runWithDisplay (const juce::StringArray& commandLine)
{
    juce::StringArray onDisplay;
   #ifdef SORVANE_WITH_DISPLAY_SCRIPT
    onDisplay.add (SORVANE_WITH_DISPLAY_SCRIPT);
   #endif
    onDisplay.addArray (commandLine);
    return runWithRetries (onDisplay);
}
