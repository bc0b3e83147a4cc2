/*
 * Decodes the embedded plate response and works out, for each size, the excerpt's length and the
 * source rate it is read at. Decoding keeps at most the frames of the size-0 excerpt. makeExcerpt
 * copies the start of the response and fades its tail out.
 */
#include "engine/plate/PlateImpulse.h"

#include "BinaryData.h"
#include "engine/parameters/FloatEquality.h"
#include "engine/parameters/Skew.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <memory>

juce::AudioBuffer<float> decodeWav (const void* data, size_t numBytes, int maxFrames)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (
        format.createReaderFor (new juce::MemoryInputStream (data, numBytes, false), true));

    if (reader == nullptr || reader->numChannels == 0)
        return {};

    // A negative maxFrames becomes 0, and the count never exceeds the file's length.
    const auto frames = (int) std::min ((juce::int64) std::max (maxFrames, 0), reader->lengthInSamples);
    juce::AudioBuffer<float> decoded ((int) reader->numChannels, frames);
    decoded.clear();

    if (! reader->read (&decoded, 0, frames, 0, true, true))
        return {};

    return decoded;
}

juce::AudioBuffer<float> decodePlateImpulse()
{
    return decodeWav (BinaryData::plate_ir_wav, (size_t) BinaryData::plate_ir_wavSize, ExcerptShape::forSize (0.0f).frames);
}

ExcerptShape ExcerptShape::forSize (float size) noexcept
{
    // The excerpt at the recorded speed is this many frames long.
    constexpr float referenceFrames = 1200.0f;

    size = size > 0.0f ? std::min (size, 1.0f) : 0.0f;

    // 144 kHz at size 0, 48 kHz at 0.5, 24 kHz at 1.
    const auto speedSkew = skewForCentre (0.0f, 1.0f, 0.2f, 0.5f);
    const auto sourceRate = 24000.0f + 120000.0f * applySkew (1.0f - size, speedSkew);

    // Truncated to whole frames before the size factor is applied.
    const auto framesAtThisSpeed = (float) (int) (referenceFrames / recordedRate * sourceRate);
    // The length factor rises linearly from 0.6 at size 0 to 1 at size 1; size 0.5 gives 0.8.
    return { (int) ((1.0f - 0.4f * (1.0f - size)) * framesAtThisSpeed), sourceRate };
}

bool ExcerptShape::operator== (const ExcerptShape& other) const noexcept
{
    return frames == other.frames && valuesAreEqual (sourceRate, other.sourceRate);
}

juce::AudioBuffer<float> makeExcerpt (const juce::AudioBuffer<float>& response, int frames)
{
    constexpr float fadeFraction = 0.2f;

    frames = std::max (frames, 0);
    juce::AudioBuffer<float> excerpt (std::max (response.getNumChannels(), 1), frames);
    excerpt.clear();

    // A response shorter than the excerpt leaves the remaining frames silent.
    const auto copied = std::min (frames, response.getNumSamples());

    for (int channel = 0; channel < response.getNumChannels(); ++channel)
        excerpt.copyFrom (channel, 0, response, channel, 0, copied);

    // Copying 1000 frames puts fadeStart at 800, and the ramp runs from 1 to 0 over the last 200.
    const auto fadeStart = (int) ((1.0f - fadeFraction) * (float) copied);

    if (copied > fadeStart)
        excerpt.applyGainRamp (fadeStart, copied - fadeStart, 1.0f, 0.0f);

    return excerpt;
}
