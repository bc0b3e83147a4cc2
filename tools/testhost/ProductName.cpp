#include "plugin/ProductName.h"

// The name JUCE gives the host's windows (those of the editors it opens) for accessibility
// clients.
const char* sorvaneProductName() noexcept
{
    return "sorvane-testhost";
}
