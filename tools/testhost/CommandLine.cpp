#include "CommandLine.h"

#ifdef _WIN32
 #ifndef WIN32_LEAN_AND_MEAN
  #define WIN32_LEAN_AND_MEAN
 #endif
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <shellapi.h>
#endif

// JUCE 7.0.5 hands a Windows console program the arguments of main(), which are in the ANSI
// code page: characters outside it arrive mangled (a typed "∞" as "8"). The wide command line
// keeps them. Elsewhere the framework's arguments are already exact.
juce::StringArray commandLineArguments (const juce::StringArray& frameworkArguments)
{
#ifdef _WIN32
    juce::ignoreUnused (frameworkArguments);
    juce::StringArray arguments;
    int count = 0;

    if (auto** wideArguments = CommandLineToArgvW (GetCommandLineW(), &count))
    {
        for (int i = 1; i < count; ++i)
            arguments.add (juce::String (wideArguments[i]));

        LocalFree (wideArguments);
    }

    return arguments;
#else
    return frameworkArguments;
#endif
}
