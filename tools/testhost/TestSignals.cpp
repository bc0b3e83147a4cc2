#include "TestSignals.h"

#include <cmath>
#include <vector>

namespace
{
// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line one period long,
// averaged on each pass, so the high partials die first.
void addPluck (juce::AudioBuffer<float>& buffer, double sampleRate, double startSeconds, double frequency, float level,
               juce::Random& random)
{
    const auto period = juce::jmax (2, (int) std::lround (sampleRate / frequency));
    std::vector<float> line ((size_t) period);

    for (auto& sample : line)
        sample = level * (2.0f * random.nextFloat() - 1.0f);

    const auto start = (int) std::lround (startSeconds * sampleRate);
    const auto length = (int) std::lround (1.5 * sampleRate);

    for (int i = 0; i < length && start + i < buffer.getNumSamples(); ++i)
    {
        const auto at = (size_t) (i % period), next = (size_t) ((i + 1) % period);
        const auto sample = line[at];
        line[at] = 0.498f * (sample + line[next]);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.addSample (channel, start + i, sample);
    }
}

// A kick (a sine falling from 120 Hz to 45 Hz) or a snare (noise with a short tone), each with an
// exponential decay.
void addHit (juce::AudioBuffer<float>& buffer, double sampleRate, double startSeconds, bool kick, juce::Random& random)
{
    const auto start = (int) std::lround (startSeconds * sampleRate);
    const auto length = (int) std::lround (0.4 * sampleRate);
    double phase = 0.0;

    for (int i = 0; i < length && start + i < buffer.getNumSamples(); ++i)
    {
        const auto time = (double) i / sampleRate;
        float sample;

        if (kick)
        {
            phase += juce::MathConstants<double>::twoPi * (45.0 + 75.0 * std::exp (-time * 30.0)) / sampleRate;
            sample = 0.6f * (float) (std::sin (phase) * std::exp (-time * 9.0));
        }
        else
        {
            const auto tone = std::sin (juce::MathConstants<double>::twoPi * 190.0 * time);
            sample = (float) (std::exp (-time * 22.0) * (0.35 * (2.0 * random.nextDouble() - 1.0) + 0.2 * tone));
        }

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.addSample (channel, start + i, sample);
    }
}

void fillPhrase (juce::AudioBuffer<float>& buffer, double sampleRate)
{
    juce::Random random (2024);

    // Eight notes of a falling and rising figure in A minor, a quarter of a second apart.
    const double notes[] { 440.0, 392.0, 329.63, 293.66, 261.63, 293.66, 329.63, 220.0 };
    for (int note = 0; note < 8; ++note)
        addPluck (buffer, sampleRate, 0.25 * note, notes[note], note == 7 ? 0.35f : 0.25f, random);

    for (const auto& [seconds, kick] : { std::pair { 0.0, true }, { 0.5, false }, { 1.0, true }, { 1.5, false }, { 1.75, true } })
        addHit (buffer, sampleRate, seconds, kick, random);

    buffer.applyGain (0.7f); // peaks about 4 dB below full scale
}
} // namespace

bool fillTestSignal (const juce::String& name, juce::AudioBuffer<float>& buffer, double sampleRate)
{
    if (name == "phrase")
    {
        buffer.clear();
        fillPhrase (buffer, sampleRate);
        return true;
    }

    buffer.clear();
    juce::Random random (1234);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto time = (double) i / sampleRate;
        float value = 0.0f;

        if (name == "impulse")
            value = i == 0 ? 1.0f : 0.0f;
        else if (name == "noise")
            value = 0.5f * (2.0f * random.nextFloat() - 1.0f);
        else if (name == "sine")
            value = 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * time);
        else if (name == "square")
            value = std::fmod (time * 100.0, 1.0) < 0.5 ? 1.0f : -1.0f;
        else if (name != "silence")
            return false;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.setSample (channel, i, value);
    }

    return true;
}
