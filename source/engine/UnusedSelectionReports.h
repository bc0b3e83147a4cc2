#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <ostream>

// The numbers of no algorithm that the switch was asked for, kept for a thread that may write to
// the console: output there can block, so the audio thread only notes the number. Lock-free and
// free of allocations for one noting thread and one printing thread. Numbers noted while the
// store is full are dropped.
class UnusedSelectionReports
{
public:
    void note (float number) noexcept
    {
        const auto scope = fifo.write (1);

        if (scope.blockSize1 > 0)
            numbers[(size_t) scope.startIndex1] = number;
    }

    // One line per noted number, oldest first: "Unused algorithm selection index " and the number
    // as the standard stream formats a float.
    void print (std::ostream& stream)
    {
        for (auto pending = fifo.getNumReady(); pending > 0; --pending)
        {
            const auto scope = fifo.read (1);
            stream << "Unused algorithm selection index " << numbers[(size_t) scope.startIndex1] << std::endl;
        }
    }

private:
    static constexpr int capacity = 16;
    juce::AbstractFifo fifo { capacity };
    std::array<float, capacity> numbers {};
};
