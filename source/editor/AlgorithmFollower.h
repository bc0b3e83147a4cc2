#pragma once

#include <atomic>
#include <functional>

// Tells the editor, on the message thread, when the plug-in's algorithm is no longer the one the
// editor shows: the host automated it, restored a state, or a preset was loaded. It polls the
// parameter's value, so nothing on the audio thread ever waits for the editor. It has no timer of
// its own: the editor checks on the knob page's tick, which runs while the window lives anyway.
class AlgorithmFollower
{
public:
    AlgorithmFollower (const std::atomic<float>& algorithmValue, std::function<int()> shownAlgorithm,
                       std::function<void (int)> showAlgorithm)
        : value (algorithmValue), shown (std::move (shownAlgorithm)), show (std::move (showAlgorithm))
    {
    }

    void check() const
    {
        if (const auto algorithm = static_cast<int> (value.load (std::memory_order_relaxed)); algorithm != shown())
            show (algorithm);
    }

private:
    const std::atomic<float>& value;
    const std::function<int()> shown;
    const std::function<void (int)> show;
};
