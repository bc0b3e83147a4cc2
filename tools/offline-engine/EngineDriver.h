#pragma once

#include "engine/Sorvane.h"
#include "offline-engine/StubProcessor.h"

#include <string>
#include <utility>
#include <vector>

// The engine as the plug-in drives it, outside a host: parameters set by their plain values,
// audio processed in place in host blocks of chosen sizes. Tests, tools and benchmarks share it.
class EngineDriver
{
public:
    using Settings = std::vector<std::pair<std::string, float>>;

    // The factory decides which algorithm each number builds (see Sorvane).
    explicit EngineDriver (AlgorithmFactory factory = makeAlgorithm);

    // Sets a parameter to a value in its own units, as a host or the editor would.
    void set (const std::string& id, float value);
    void set (const Settings& settings);

    // Chooses the algorithm through the "algorithm" parameter; the engine switches at its next block.
    void choose (AlgorithmId algorithm);

    // Stores a value straight into the parameter's raw value, past the parameter's own limits,
    // as only a faulty host could.
    void setRaw (const std::string& id, float value);

    // Sets a parameter to the start or the end of its range.
    void setToEnd (const std::string& id, bool end);

    juce::NormalisableRange<float> rangeOf (const std::string& id) const;

    // Wet signal only, through stages that leave it as it is: no tilt, widest cuts, no ducking,
    // and the given predelay.
    void setNeutral (float predelayMs = 0.0f);

    void prepare (double rate, int maximumBlock = 512, int channels = 2);

    // Runs the buffer through the engine in place, in host blocks of the given size, or of the
    // given sizes in turn.
    void run (juce::AudioBuffer<float>& buffer, int blockSize = 512);
    void run (juce::AudioBuffer<float>& buffer, const std::vector<int>& blockSizes);

    // A second of silence, long enough for every parameter ramp and glide to settle.
    void settle (int channels = 2, int blockSize = 512);

    StubProcessor processor;
    Sorvane<float> engine;
    double sampleRate = 48000.0;
};
