/*
 * Sets the plug-in up for stereo 32-bit real-time processing on the constructing thread. If that
 * succeeds, it runs a thread that fills the input with noise bursts, calls process and sleeps
 * until the next block's time. The buffers and the channel pointers that the bus buffers use are
 * owned here. keepPlaying and blocks are the atomics that cross threads, and the destructor stops
 * the thread before undoing prepare.
 */
#include "AudioStream.h"

#include <pluginterfaces/vst/vstspeaker.h>

#include <algorithm>
#include <chrono>

AudioStream::AudioStream (Steinberg::Vst::IComponent& componentToPlay, Steinberg::Vst::IAudioProcessor& processorToPlay,
                          double rate, int samplesPerBlock)
    : component (componentToPlay), processor (processorToPlay), sampleRate (rate), blockSize (samplesPerBlock)
{
    for (size_t channel = 0; channel < 2; ++channel)
    {
        // Sized once, before the audio thread starts, so play never allocates; the channel
        // pointers stay valid because the vectors are never resized again.
        input[channel].assign (static_cast<size_t> (blockSize), 0.0f);
        output[channel].assign (static_cast<size_t> (blockSize), 0.0f);
        inputChannels[channel] = input[channel].data();
        outputChannels[channel] = output[channel].data();
    }

    // The thread starts only if every step of prepare succeeded; otherwise error() names the
    // failing step and blocksProcessed stays zero.
    if (prepare())
        audioThread = std::thread ([this] { play(); });
}

AudioStream::~AudioStream()
{
    // The thread is joined before processing stops and the plug-in deactivates, the reverse of
    // prepare's order, so process is never called on a stopped plug-in.
    keepPlaying = false;

    if (audioThread.joinable())
        audioThread.join();

    if (processing)
        processor.setProcessing (false);

    if (active)
        component.setActive (false);
}

bool AudioStream::prepare()
{
    using namespace Steinberg::Vst;
    const auto refuse = [this] (const char* why)
    {
        startError = why;
        return false;
    };

    SpeakerArrangement stereoIn = SpeakerArr::kStereo, stereoOut = SpeakerArr::kStereo;

    if (processor.setBusArrangements (&stereoIn, 1, &stereoOut, 1) != Steinberg::kResultOk)
        return refuse ("the plug-in refuses stereo in and out");

    if (component.activateBus (kAudio, kInput, 0, true) != Steinberg::kResultOk
        || component.activateBus (kAudio, kOutput, 0, true) != Steinberg::kResultOk)
        return refuse ("the plug-in's main buses do not activate");

    ProcessSetup setup { kRealtime, kSample32, blockSize, sampleRate };

    if (processor.setupProcessing (setup) != Steinberg::kResultOk)
        return refuse ("the plug-in refuses the processing setup");

    // active and processing record which steps succeeded, so the destructor undoes just those.
    active = component.setActive (true) == Steinberg::kResultOk;

    if (! active)
        return refuse ("the plug-in does not activate");

    processing = processor.setProcessing (true) == Steinberg::kResultOk;

    if (! processing)
        return refuse ("the plug-in does not start processing");

    return true;
}

void AudioStream::fillWithNoise()
{
    constexpr float peak = 0.25118864f; // -12 dBFS
    // At 48000 Hz a burst is 14400 samples; position runs on across blocks, so bursts and silences
    // alternate regardless of block boundaries.
    const auto burstLength = static_cast<std::uint64_t> (0.3 * sampleRate);

    for (size_t i = 0; i < static_cast<size_t> (blockSize); ++i, ++position)
    {
        const bool inBurst = (position / burstLength) % 2 == 0;

        for (auto& channel : input)
        {
            noiseState = noiseState * 1664525u + 1013904223u; // a linear congruential generator
            // The top 24 bits of the state divided by 2^23 span 0 to 2; less 1 gives -1 to 1,
            // which is then scaled by the peak.
            channel[i] = inBurst ? peak * (static_cast<float> (noiseState >> 8) / 8388608.0f - 1.0f) : 0.0f;
        }
    }
}

// The audio thread: nothing here allocates, locks or waits but for the next block's time.
void AudioStream::play()
{
    using namespace Steinberg::Vst;
    AudioBusBuffers inputBus {}, outputBus {};
    inputBus.numChannels = outputBus.numChannels = 2;
    inputBus.channelBuffers32 = inputChannels.data();
    outputBus.channelBuffers32 = outputChannels.data();

    ProcessData data;
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = blockSize;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;

    using Clock = std::chrono::steady_clock;
    // At 512 samples and 48000 Hz a block lasts about 10.7 ms.
    const auto blockTime = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (blockSize / sampleRate));
    auto nextBlock = Clock::now();

    while (keepPlaying)
    {
        fillWithNoise();
        processor.process (data);
        ++blocks;

        // At the sample rate's pace; a thread that fell behind starts afresh rather than catching up.
        nextBlock = std::max (nextBlock + blockTime, Clock::now() - blockTime);
        std::this_thread::sleep_until (nextBlock);
    }
}
