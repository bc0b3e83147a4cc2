#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>

// Decodes at most maxFrames frames of a WAV file held in memory. Data that does not decode as
// WAV gives an empty buffer.
juce::AudioBuffer<float> decodeWav (const void* data, size_t numBytes, int maxFrames);

// The start of the plate impulse response compiled into the plug-in (stereo, recorded at
// 48 kHz), as much of it as any excerpt reads.
juce::AudioBuffer<float> decodePlateImpulse();

// The part of the plate's impulse response that the Plate convolves with, and how fast it
// plays it. A larger "size" takes fewer frames and declares them at a lower rate, so the excerpt
// lasts longer (15 ms at size 0, 20 ms at 0.5, 25 ms at 1) and plays more slowly (three times
// the recorded speed at size 0, the recorded speed at 0.5, half of it at 1).
struct ExcerptShape
{
    static constexpr float recordedRate = 48000.0f;

    int frames = 0;          // from the start of the response
    float sourceRate = 0.0f; // the rate the frames are played back as

    // Sizes outside 0 to 1 are taken as the nearer end; NaN as 0.
    static ExcerptShape forSize (float size) noexcept;

    bool operator== (const ExcerptShape& other) const noexcept;
};

// The first frames of the response, with its channels; where the response ends sooner the rest
// stays silent. The last fifth of what was copied fades out linearly. Allocates.
juce::AudioBuffer<float> makeExcerpt (const juce::AudioBuffer<float>& response, int frames);
