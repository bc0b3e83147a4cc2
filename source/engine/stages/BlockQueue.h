#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

// Hands an algorithm complete, contiguous blocks of a fixed size whatever the host's block size,
// and plays the processed blocks back out: the output is the processed input, exactly one fixed
// block late. Each channel's ring has a power-of-two length that is a multiple of the fixed
// block, so every fixed block lies in one piece and positions wrap with a mask.
template <typename SampleType>
class BlockQueue
{
public:
    static constexpr int fixedBlockSize = 32;

    // Starts afresh: the first fixedBlockSize samples played out are silence.
    void prepare (int numChannels, int maximumBlockSize)
    {
        queueSize = juce::nextPowerOfTwo (maximumBlockSize + fixedBlockSize);
        rings.setSize (numChannels, queueSize, false, false, true);
        rings.clear();
        fillCount = 0;
        readPosition = fixedBlockSize;
        currentBlockPosition = 0;
        currentBlock = juce::dsp::AudioBlock<SampleType> (rings).getSubBlock (0, fixedBlockSize);
    }

    // Silences every sample waiting in the rings; the lag stays.
    void clear() { rings.clear(); }

    // Replaces the block (at most the prepared maximum of samples) with the queue's output;
    // processFixedBlock (AudioBlock&) runs on each fixed block, in place, with all of the
    // queue's channels.
    template <typename FixedBlockProcessor>
    void process (const juce::dsp::AudioBlock<SampleType>& block, FixedBlockProcessor&& processFixedBlock)
    {
        const auto numSamples = (int) block.getNumSamples();
        const auto numChannels = std::min ((int) block.getNumChannels(), rings.getNumChannels());
        jassert (numSamples + fixedBlockSize <= queueSize);

        write (block, numChannels, std::min (numSamples, queueSize - fillCount));

        for (int position = 0; position < numSamples;)
        {
            const auto count = std::min (fixedBlockSize - currentBlockPosition, numSamples - position);

            for (int channel = 0; channel < numChannels; ++channel)
                std::copy_n (currentBlock.getChannelPointer ((size_t) channel) + currentBlockPosition,
                             count,
                             block.getChannelPointer ((size_t) channel) + position);

            currentBlockPosition += count;
            position += count;

            if (currentBlockPosition == fixedBlockSize && fillCount >= fixedBlockSize)
            {
                currentBlock = juce::dsp::AudioBlock<SampleType> (rings).getSubBlock ((size_t) readPosition, fixedBlockSize);
                fillCount -= fixedBlockSize;
                readPosition = (readPosition + fixedBlockSize) & (queueSize - 1);
                processFixedBlock (currentBlock);
                currentBlockPosition = 0;
            }
        }
    }

    int getQueueSize() const noexcept { return queueSize; }

private:
    void write (const juce::dsp::AudioBlock<SampleType>& block, int numChannels, int count)
    {
        const auto start = (readPosition + fillCount) & (queueSize - 1);
        const auto beforeWrap = std::min (count, queueSize - start);

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto* source = block.getChannelPointer ((size_t) channel);
            auto* ring = rings.getWritePointer (channel);
            std::copy_n (source, beforeWrap, ring + start);
            std::copy_n (source + beforeWrap, count - beforeWrap, ring);
        }

        fillCount += count;
    }

    juce::AudioBuffer<SampleType> rings;
    juce::dsp::AudioBlock<SampleType> currentBlock;
    int queueSize = 0;
    int readPosition = 0;
    int fillCount = 0;
    int currentBlockPosition = 0;
};
