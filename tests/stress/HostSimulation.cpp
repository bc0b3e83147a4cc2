/*
 * Implements the host simulation, which works in three stages: parameter lookup by ID, random
 * automation over a list of parameter pointers kept from construction, and a test signal whose
 * square phase runs on from block to block. A Player owns a stereo buffer of largestBlock samples
 * and drives prepare, fill and process on the processor; fillBlock must come before processBlock,
 * which processes whatever the buffer holds in place. The Player's one generator feeds the noise,
 * the fault placement and the callers' own draws, so their values depend on call order.
 */
#include "HostSimulation.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace HostSimulation
{
namespace
{
juce::RangedAudioParameter& parameterWithId (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->getParameterID() == id)
            return *ranged;

    // The function returns a reference, so when no parameter matches, throwing is the only way out
    // once the debug assertion has passed.
    jassertfalse;
    throw std::invalid_argument ("no parameter " + id.toStdString());
}
} // namespace

ParameterAutomation::ParameterAutomation (juce::AudioProcessor& processor, const juce::StringArray& excludedIds)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        // A parameter that is not a RangedAudioParameter has no ID to compare, so it is always
        // kept.
        if (ranged == nullptr || ! excludedIds.contains (ranged->getParameterID()))
            parameters.push_back (parameter);
    }
}

void ParameterAutomation::move (juce::Random& random, float probability)
{
    for (auto* parameter : parameters)
    {
        // nextFloat lies in [0, 1): a probability of 0 moves nothing, 1 moves every parameter, 0.5
        // about half.
        if (random.nextFloat() >= probability)
            continue;

        const auto toAnEnd = random.nextInt (4) == 0;
        // nextInt (2) gives 0 or 1, the two ends of the normalised range.
        const auto value = toAnEnd ? (float) random.nextInt (2) : random.nextFloat();
        parameter->setValueNotifyingHost (value);
    }
}

void ParameterAutomation::set (juce::AudioProcessor& processor, const juce::String& id, float normalisedValue)
{
    parameterWithId (processor, id).setValueNotifyingHost (normalisedValue);
}

void ParameterAutomation::choose (juce::AudioProcessor& processor, const juce::String& id, int index)
{
    auto& parameter = parameterWithId (processor, id);
    // The index goes through the parameter's own range: for a choice of four, index 2 becomes 2/3.
    parameter.setValueNotifyingHost (parameter.convertTo0to1 ((float) index));
}

void runAlgorithm (juce::AudioProcessor& processor, int index)
{
    // An edition without a choice has one algorithm already running, so the index is ignored.
    if constexpr (EditionConfig::hasAlgorithmChoice)
        ParameterAutomation::choose (processor, "algorithm", numberOf (editionAlgorithm (index)));
}

void TestSignal::setSignal (Signal newSignal, int squarePeriodSamples)
{
    signal = newSignal;
    // With a period of 1, squarePeriod / 2 would be 0 and every sample -1; at least 2 keeps one
    // high sample per cycle.
    squarePeriod = juce::jmax (2, squarePeriodSamples);
    squarePhase = 0;
}

void TestSignal::chooseAtRandom (juce::Random& random)
{
    // nextInt (3) reaches each Signal value; the period falls between 2 and 2001 samples.
    setSignal ((Signal) random.nextInt (3), 2 + random.nextInt (2000));
}

void TestSignal::fill (juce::AudioBuffer<float>& buffer, int numSamples, juce::Random& random)
{
    for (int i = 0; i < numSamples; ++i)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            float sample = 0.0f;

            // Silence leaves the sample at 0; noise is drawn separately for each channel.
            if (signal == Signal::noise)
                sample = random.nextFloat() * 2.0f - 1.0f;
            else if (signal == Signal::fullScaleSquare)
                sample = squarePhase < squarePeriod / 2 ? 1.0f : -1.0f;

            buffer.setSample (channel, i, sample);
        }

        // The phase advances once per frame, so both channels share it, and it survives between
        // calls: with period 100, frames 0 to 49 are +1 and 50 to 99 are -1 whatever the block
        // sizes.
        squarePhase = (squarePhase + 1) % squarePeriod;
    }
}

void TestSignal::injectNonFiniteSample (juce::AudioBuffer<float>& buffer, int numSamples, juce::Random& random)
{
    if (numSamples <= 0)
        return;

    const float faults[] { std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity() };
    buffer.setSample (random.nextInt (buffer.getNumChannels()), random.nextInt (numSamples), faults[random.nextInt (3)]);
}

std::string TestSignal::describe() const
{
    switch (signal)
    {
        case Signal::noise: return "noise";
        case Signal::silence: return "silence";
        case Signal::fullScaleSquare: return "full-scale square of period " + std::to_string (squarePeriod);
    }

    // Reached only for a value outside the enum.
    return {};
}

int randomBlockSize (juce::Random& random, int largest)
{
    // For largest 4096 the exponent is uniform over [0, 12), so each octave is equally likely;
    // rounding and jlimit then keep the result in 1 to 4096.
    const auto octaves = std::log2 ((double) largest);
    return juce::jlimit (1, largest, (int) std::lround (std::exp2 (random.nextDouble() * octaves)));
}

Player::Player (juce::AudioProcessor& processorToPlay, juce::int64 seed)
    : random (seed), processor (processorToPlay)
{
}

void Player::prepare (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    preparedBlockSize = maximumBlockSize;
    processor.releaseResources();
    processor.prepareToPlay (sampleRate, maximumBlockSize);
}

void Player::restart()
{
    prepare (sampleRate, preparedBlockSize);
}

void Player::fillBlock (int numSamples, bool withNonFiniteSample)
{
    // The size is clamped to the buffer's capacity, and setSize is asked to avoid reallocating, so
    // a smaller block reuses the storage made in the constructor.
    blockSize = juce::jlimit (0, largestBlock, numSamples);
    buffer.setSize (buffer.getNumChannels(), blockSize, false, false, true);
    signal.fill (buffer, blockSize, random);

    if (withNonFiniteSample)
        TestSignal::injectNonFiniteSample (buffer, blockSize, random);
}

void Player::processBlock()
{
    // Nothing is ever added to the MIDI buffer, so each block goes in without events.
    processor.processBlock (buffer, midi);
}

void Player::play (int numSamples, bool withNonFiniteSample)
{
    fillBlock (numSamples, withNonFiniteSample);
    processBlock();
}

std::string describeBlock (const RunawayCheck::Peak& peak, const juce::AudioProcessor& processor, const Player& player)
{
    std::ostringstream text;
    // At a peak of 0, the -300 floor prints -300 dBFS.
    text << std::setprecision (9) << "peak " << peak.level << " (" << juce::Decibels::gainToDecibels (peak.level, -300.0f)
         << " dBFS), " << (peak.finite ? "all samples finite" : "NON-FINITE samples") << ", " << player.signal.describe()
         << " in, " << player.getSampleRate() << " Hz, block of " << player.getBlockSize() << " samples;";

    if constexpr (! EditionConfig::hasAlgorithmChoice)
        text << " algorithm=" << factsOf (EditionConfig::initialAlgorithm).name;

    for (auto* parameter : processor.getParameters())
    {
        // A choice parameter is also ranged, so it is tested first, to print its choice name
        // rather than a number.
        if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter))
            text << " " << choice->getParameterID() << "=" << choice->getCurrentChoiceName();
        else if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter))
            text << " " << ranged->getParameterID() << "=" << ranged->convertFrom0to1 (ranged->getValue());
    }

    return text.str();
}
} // namespace HostSimulation
