#pragma once

#include "engine/dsp/FloatQuad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

// A delay in samples as a whole part and a fraction in [0, 1).
struct DelayValue
{
    int integer = 0;
    float fraction = 0.0f;

    // Longest delay accepted, far beyond any line in the engine; it keeps ring indices in int range.
    static constexpr float maximumSamples = 16777216.0f;

    // Splits a delay given in samples. A non-finite or negative delay becomes 0, so a bad
    // parameter value can never send a read outside its ring.
    static DelayValue fromSamples (float samples) noexcept
    {
        if (! std::isfinite (samples) || samples <= 0.0f)
            return {};

        // Truncation is the floor of a positive value, without a call to floorf, which a baseline
        // x86-64 build cannot inline.
        samples = std::min (samples, maximumSamples);
        const auto whole = (int) samples;
        return { whole, samples - (float) whole };
    }
};

// A circular line written backwards: after a push, buffer[(writeIndex + k) mod length] holds the
// sample pushed k pushes earlier. Users push first and read second, so a delay of 0 returns the
// sample just pushed.
template <typename SampleType>
class AbstractDelayLine
{
public:
    AbstractDelayLine() { setMaximumDelay (0); }
    virtual ~AbstractDelayLine() = default;

    virtual void setDelay (DelayValue newDelay) = 0;
    virtual SampleType read() = 0;

    // Silences the line, including any filter memory that its read keeps.
    virtual void clear()
    {
        std::fill (buffer.begin(), buffer.end(), SampleType (0));
    }

    // Sizes the ring for an integer delay of up to n + 1 samples. Existing samples keep their
    // indices; a shrunken ring wraps the write position into its new length.
    void setMaximumDelay (int n)
    {
        maxDelay = std::max (n, 0);
        resizeRing ((size_t) maxDelay + 2);
    }

    void push (SampleType sample) noexcept
    {
        writeIndex = (writeIndex == 0 ? ringLength() : writeIndex) - 1;
        buffer[(size_t) writeIndex] = sample;
    }

    // Pushes each sample and replaces it by the line's read, in place.
    virtual void processBlock (SampleType* samples, size_t numSamples) = 0;

    int getMaximumDelay() const noexcept { return maxDelay; }
    DelayValue getDelay() const noexcept { return delay; }
    int ringLength() const noexcept { return (int) buffer.size(); }

protected:
    void resizeRing (size_t length)
    {
        buffer.resize (std::max (length, (size_t) 3), SampleType (0));
        writeIndex %= ringLength();
    }

    // Push and read for a whole block, for a delay of whole samples below the ring's length: the
    // block goes into the ring and the delayed block comes out as plain copies, with no work
    // from sample to sample. Each run is at most length - delay samples long, so that its writes
    // never overwrite a sample that its reads still need. Returns the new write index.
    static int delayByWholeSamples (SampleType* ring, int length, int writeIndex, int delay,
                                    SampleType* samples, size_t numSamples) noexcept
    {
        const auto longestRun = (size_t) (length - delay);

        for (size_t start = 0; start < numSamples;)
        {
            const auto count = (int) std::min (numSamples - start, longestRun);
            auto* block = samples + start;

            // Sample j of the run goes to writeIndex - 1 - j and is read back from there plus
            // the delay, both counted down around the ring.
            forEachRingRun (length, writeIndex - 1, count, [ring, block] (int ringStart, int offset, int runLength)
            {
                copyReversed (block + offset, runLength, ring + ringStart - runLength + 1);
            });

            if (delay > 0)
            {
                forEachRingRun (length, (writeIndex - 1 + delay) % length, count, [ring, block] (int ringStart, int offset, int runLength)
                {
                    copyReversed (ring + ringStart - runLength + 1, runLength, block + offset);
                });
            }

            writeIndex = (writeIndex - count % length + length) % length;
            start += (size_t) count;
        }

        return writeIndex;
    }

    // destination[k] := source[count - 1 - k]; the two never overlap. Four samples at a time.
    static void copyReversed (const SampleType* source, int count, SampleType* destination) noexcept
    {
        int k = 0;

        if constexpr (std::is_same_v<SampleType, float>)
            for (; k + 4 <= count; k += 4)
                FloatQuad::load (source + count - 4 - k).reversed().store (destination + k);

        for (; k < count; ++k)
            destination[k] = source[count - 1 - k];
    }

    // Calls run (ring index, offset, length) for the one or two pieces of a stretch of count
    // ring positions counted down from first (which may be -1), wrapping from 0 to the end.
    template <typename Run>
    static void forEachRingRun (int length, int first, int count, Run&& run) noexcept
    {
        if (first < 0)
            first += length;

        const auto beforeWrap = std::min (count, first + 1);
        run (first, 0, beforeWrap);

        if (count > beforeWrap)
            run (length - 1, beforeWrap, count - beforeWrap);
    }

    int maxDelay = 0;
    DelayValue delay;
    std::vector<SampleType> buffer;
    int writeIndex = 0;
};

// Delays by whole samples; the fraction of a delay is ignored.
template <typename SampleType>
class DelayLine final : public AbstractDelayLine<SampleType>
{
public:
    // The ring is not checked: users size it for the longest delay they set.
    void setDelay (DelayValue newDelay) override { this->delay = newDelay; }

    SampleType read() override
    {
        return this->buffer[(size_t) ((this->writeIndex + this->delay.integer) % this->ringLength())];
    }

    void processBlock (SampleType* samples, size_t numSamples) override
    {
        this->writeIndex = this->delayByWholeSamples (this->buffer.data(), this->ringLength(), this->writeIndex,
                                                      this->delay.integer % this->ringLength(), samples, numSamples);
    }
};

// Delays by whole samples plus a fraction, through a first-order allpass (Thiran) interpolator.
template <typename SampleType>
class FractionalDelayLine final : public AbstractDelayLine<SampleType>
{
public:
    void setDelay (DelayValue newDelay) override
    {
        if (newDelay.integer >= this->maxDelay)
        {
            this->maxDelay = newDelay.integer + 1;
            this->resizeRing ((size_t) newDelay.integer + 3);
        }

        this->delay = newDelay;

        // Keeping the fraction in [0.618, 1.618) keeps the allpass coefficient small, which keeps
        // its phase response close to a pure delay.
        if (this->delay.fraction < 0.618f && this->delay.integer >= 1)
        {
            this->delay.fraction += 1.0f;
            this->delay.integer -= 1;
        }

        alpha = (1.0f - this->delay.fraction) / (1.0f + this->delay.fraction);
    }

    SampleType read() override
    {
        auto cursor = makeCursor();
        const auto output = cursor.read();
        keep (cursor);
        return output;
    }

    void processBlock (SampleType* samples, size_t numSamples) override
    {
        processBlocks<1> ({ this }, { samples }, numSamples);
    }

    // Pushes and reads a block through each of several lines in one loop, so that their allpass
    // recursions overlap instead of running one after the other. When every line's read is a
    // whole number of samples, there is no recursion and each line copies its block instead.
    template <size_t numLines>
    static void processBlocks (const std::array<FractionalDelayLine*, numLines>& lines,
                               const std::array<SampleType*, numLines>& blocks,
                               size_t numSamples) noexcept
    {
        std::array<Cursor, numLines> cursors;

        for (size_t line = 0; line < numLines; ++line)
            cursors[line] = lines[line]->makeCursor();

        if (std::all_of (cursors.begin(), cursors.end(), [] (const Cursor& cursor) { return cursor.readsWholeSamples(); }))
        {
            for (size_t line = 0; line < numLines; ++line)
                cursors[line].delayByWholeSamples (blocks[line], numSamples);
        }
        else
        {
            for (size_t i = 0; i < numSamples; ++i)
            {
                for (size_t line = 0; line < numLines; ++line)
                {
                    cursors[line].push (blocks[line][i]);
                    blocks[line][i] = cursors[line].read();
                }
            }
        }

        for (size_t line = 0; line < numLines; ++line)
            lines[line]->keep (cursors[line]);
    }

    void clear() override
    {
        AbstractDelayLine<SampleType>::clear();
        previousOutput = 0;
    }

    float getAlpha() const noexcept { return alpha; }

private:
    // The line's position and allpass memory as locals, which a block loop can keep in registers.
    struct Cursor
    {
        SampleType* ring;
        int length;
        int writeIndex;
        int integer;
        bool interpolates;
        float alpha;
        SampleType previousOutput;

        void push (SampleType sample) noexcept
        {
            writeIndex = (writeIndex == 0 ? length : writeIndex) - 1;
            ring[writeIndex] = sample;
        }

        // y = alpha x0 + x1 - alpha y', arranged so that the recursion through y' passes one
        // multiply and one subtraction. The modulo is needed only when the second sample wraps.
        SampleType read() noexcept
        {
            auto i0 = writeIndex + integer;
            auto i1 = i0 + 1;

            if (i1 >= length)
            {
                i0 %= length;
                i1 %= length;
            }

            const auto x0 = ring[i0];
            previousOutput = interpolates ? (ring[i1] + alpha * x0) - alpha * previousOutput : x0;
            return previousOutput;
        }

        // Without a fraction, or with alpha 0 (a fraction of exactly one sample, for which read
        // gives (x1 + 0 x0) - 0 y' = x1), each read is one stored sample.
        bool readsWholeSamples() const noexcept { return ! interpolates || alpha == 0.0f; }

        // Push and read for a whole block: the plain copies of a delay of whole samples. The
        // modulo matches read's wrap on a ring shrunk below the delay.
        void delayByWholeSamples (SampleType* samples, size_t numSamples) noexcept
        {
            const auto delay = (integer + (interpolates ? 1 : 0)) % length;
            writeIndex = AbstractDelayLine<SampleType>::delayByWholeSamples (ring, length, writeIndex, delay, samples, numSamples);

            if (numSamples > 0)
                previousOutput = samples[numSamples - 1];
        }
    };

    Cursor makeCursor() noexcept
    {
        return { this->buffer.data(), this->ringLength(), this->writeIndex, this->delay.integer,
                 this->delay.fraction != 0.0f, alpha, previousOutput };
    }

    void keep (const Cursor& cursor) noexcept
    {
        this->writeIndex = cursor.writeIndex;
        previousOutput = cursor.previousOutput;
    }

    float alpha = 0.0f;
    SampleType previousOutput = 0;
};

// Owns one line and runs it per sample or over a block.
template <typename SampleType>
class AbstractDelay
{
public:
    virtual ~AbstractDelay() = default;

    void setMaximumDelay (int n) { line->setMaximumDelay (n); }

    void setDelay (DelayValue newDelay)
    {
        delay = newDelay;
        line->setDelay (newDelay);
    }

    // The value last given to setDelay; the line may hold an adjusted copy.
    DelayValue getDelay() const noexcept { return delay; }

    SampleType processSample (SampleType sample)
    {
        line->push (sample);
        return line->read();
    }

    void process (SampleType* samples, size_t numSamples)
    {
        line->processBlock (samples, numSamples);
    }

    void clear() { line->clear(); }

    const AbstractDelayLine<SampleType>& getLine() const noexcept { return *line; }

protected:
    explicit AbstractDelay (std::unique_ptr<AbstractDelayLine<SampleType>> ownedLine)
        : line (std::move (ownedLine))
    {
    }

private:
    DelayValue delay;
    std::unique_ptr<AbstractDelayLine<SampleType>> line;
};

template <typename SampleType>
class Delay final : public AbstractDelay<SampleType>
{
public:
    Delay() : AbstractDelay<SampleType> (std::make_unique<DelayLine<SampleType>>()) {}
};

template <typename SampleType>
class FractionalDelay final : public AbstractDelay<SampleType>
{
public:
    FractionalDelay() : AbstractDelay<SampleType> (std::make_unique<FractionalDelayLine<SampleType>>()) {}
};
