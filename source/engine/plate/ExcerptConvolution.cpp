/*
 * The audio-thread side of the excerpt exchange. prepare builds the first convolution on the
 * calling thread and opens a new exchange that starts from its step, and setSize only posts the
 * wanted step. Each block, process first retries handing back a finished excerpt, then takes a
 * newly made one only when no fade runs and nothing waits to go back, and crossfades to it. An
 * excerpt passes from playing to fadingOut to finished, and finished holds it until the exchange's
 * single hand-back slot accepts it.
 */
#include "engine/plate/ExcerptConvolution.h"

#include <algorithm>

ExcerptConvolution::~ExcerptConvolution()
{
    closeExchange();
}

void ExcerptConvolution::prepare (const juce::dsp::ProcessSpec& spec, float size)
{
    // The previous exchange is closed first, so the loader lets go of it before the new one is
    // opened.
    closeExchange();
    const auto step = ExcerptTable::stepFor (size);

    fadingOut.reset();
    finished.reset();
    playing = loader.make (spec, step);
    ++loadCount;

    fadingOutput.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
    // At 48 kHz this is 2400 samples; the floor of 1 keeps the division in crossfade away from
    // zero at very low rates.
    fadeLength = std::max (1, (int) (spec.sampleRate * 0.05));
    fadePosition = 0;
    // Opened with the step already in play, so the loader makes nothing until a different step is
    // wanted.
    exchange = loader.open (spec, step);
}

void ExcerptConvolution::setSize (float size) noexcept
{
    // Before prepare there is no exchange and the request is dropped; prepare takes its size
    // directly.
    if (exchange != nullptr)
        exchange->want (ExcerptTable::stepFor (size));
}

void ExcerptConvolution::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    if (playing == nullptr)
    {
        block.clear();
        return;
    }

    // A hand-back refused in an earlier block, because the loader had not yet freed the one
    // before, is tried again here.
    handBackFinished();

    // One crossfade at a time, and a new one only once the last excerpt has gone back.
    if (fadingOut == nullptr && finished == nullptr)
        takeMadeExcerpt();

    if (fadingOut != nullptr)
        crossfade (block);
    else
        playing->convolution.process (block);
}

void ExcerptConvolution::reset() noexcept
{
    if (playing != nullptr)
        playing->convolution.reset();

    if (fadingOut != nullptr)
    {
        // A reset ends any crossfade at once instead of letting the old excerpt fade on.
        finished = std::move (fadingOut);
        handBackFinished();
    }
}

ExcerptShape ExcerptConvolution::getLoadedShape() const noexcept
{
    return loader.getExcerpts().shapeAt (playing != nullptr ? playing->step : 0);
}

void ExcerptConvolution::closeExchange() noexcept
{
    if (exchange != nullptr)
        exchange->close();

    exchange.reset();
}

void ExcerptConvolution::takeMadeExcerpt() noexcept
{
    if (auto made = exchange->takeMade())
    {
        fadingOut = std::move (playing);
        playing = std::move (made);
        fadePosition = 0;
        ++loadCount;
    }
}

void ExcerptConvolution::crossfade (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();
    jassert (numSamples <= (size_t) fadingOutput.getNumSamples());

    auto previous = juce::dsp::AudioBlock<float> (fadingOutput).getSubsetChannelBlock (0, block.getNumChannels()).getSubBlock (0, numSamples);
    // Both convolutions need the same input, so it is copied before playing processes the block in
    // place.
    previous.copyFrom (block);
    fadingOut->convolution.process (previous);
    playing->convolution.process (block);

    // A straight line from the previous excerpt's output to the new one's.
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* output = block.getChannelPointer (channel);
        const auto* before = previous.getChannelPointer (channel);

        for (size_t i = 0; i < numSamples; ++i)
        {
            // With fadeLength 2400 and fadePosition 0, the first sample gets 1/2400 of the new
            // output; the min holds it at 1 once a block runs past the fade's end.
            const auto newShare = std::min (1.0f, (float) (fadePosition + (int) i + 1) / (float) fadeLength);
            output[i] = before[i] + newShare * (output[i] - before[i]);
        }
    }

    fadePosition += (int) numSamples;

    // If the slot is still full, finished keeps the excerpt, and process takes no new one until it
    // has gone.
    if (fadePosition >= fadeLength)
    {
        finished = std::move (fadingOut);
        handBackFinished();
    }
}

void ExcerptConvolution::handBackFinished() noexcept
{
    if (finished != nullptr)
        exchange->handBack (finished);
}
