#include "TestHost.h"

juce::String TestHostResult::valueOf (const juce::String& key) const
{
    for (const auto& line : juce::StringArray::fromLines (output))
        if (line.startsWith (key + ": "))
            return line.fromFirstOccurrenceOf (": ", false, false);

    return {};
}

TestHostResult runTestHost (const juce::String& command, const juce::StringArray& arguments)
{
    juce::StringArray commandLine { SORVANE_TEST_HOST_PATH, command, SORVANE_TEST_MODULE_PATH };
    commandLine.addArray (arguments);

    TestHostResult result;
    juce::ChildProcess process;

    if (! process.start (commandLine, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;

    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    result.exitCode = (int) process.getExitCode();
    return result;
}
