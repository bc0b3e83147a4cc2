#pragma once

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// Plays a test signal through the plug-in in real time, as a host's audio engine does while the
// plug-in's window is open: stereo in and out, prepared (bus arrangements, processing setup,
// activation) on the constructing thread, then processed block by block on an audio thread of its
// own at the pace of the sample rate; stopped and deactivated again when it goes. The signal is
// white noise with peaks at -12 dBFS in bursts, 0.3 s of noise and 0.3 s of silence, so that the
// plug-in's levels, and the meters that show them, never hold still.
class AudioStream
{
public:
    AudioStream (Steinberg::Vst::IComponent&, Steinberg::Vst::IAudioProcessor&, double sampleRate, int blockSize);
    ~AudioStream();

    AudioStream (const AudioStream&) = delete;
    AudioStream& operator= (const AudioStream&) = delete;

    // Empty when the plug-in plays; else what failed.
    const std::string& error() const { return startError; }

    // The blocks processed so far.
    long blocksProcessed() const { return blocks.load(); }

private:
    bool prepare();
    void play();
    void fillWithNoise();

    Steinberg::Vst::IComponent& component;
    Steinberg::Vst::IAudioProcessor& processor;
    const double sampleRate;
    const int blockSize;

    std::array<std::vector<float>, 2> input, output;
    std::array<float*, 2> inputChannels {}, outputChannels {};
    unsigned noiseState = 1;
    std::uint64_t position = 0; // samples played

    bool active = false, processing = false;
    std::atomic<bool> keepPlaying { true };
    std::atomic<long> blocks { 0 };
    std::thread audioThread;
    std::string startError;
};
