#pragma once

#include <cstdlib>
#include <cstring>

// How long the soak and real-time runs play. CI runs the short mode; SORVANE_SOAK=long gives
// ten minutes of audio per algorithm.
struct StressLength
{
    double secondsPerAlgorithm;  // audio played through each algorithm
    float highestSilenceDecay;   // "decay" values up to this are used where the tail must die out
    double silenceWaitSeconds;   // audio the tail may take to reach exact silence
    double heldDecaySeconds;     // loud audio played now and then with "decay" held infinite

    static StressLength fromEnvironment()
    {
        const auto* mode = std::getenv ("SORVANE_SOAK");

        if (mode != nullptr && std::strcmp (mode, "long") == 0)
            return { 600.0, 0.9f, 900.0, 30.0 };

        return { 60.0, 0.4f, 60.0, 2.0 };
    }
};
