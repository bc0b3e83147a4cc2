#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>

// Sets or clears an environment variable for the lifetime of the object, then restores it.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* variableName, std::optional<juce::String> value)
        : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = juce::String::fromUTF8 (old);

        set (value);
    }

    ~ScopedEnvironmentVariable() { set (previous); }

    ScopedEnvironmentVariable (const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator= (const ScopedEnvironmentVariable&) = delete;

private:
    void set (const std::optional<juce::String>& value) const
    {
#ifdef _WIN32
        // An empty value removes the variable on Windows.
        _putenv_s (name, value.has_value() ? value->toRawUTF8() : "");
#else
        if (value.has_value())
            setenv (name, value->toRawUTF8(), 1);
        else
            unsetenv (name);
#endif
    }

    const char* name;
    std::optional<juce::String> previous;
};
