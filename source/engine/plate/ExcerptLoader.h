#pragma once

#include "engine/dsp/PartitionedConvolution.h"
#include "engine/plate/ExcerptTable.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// A convolution with one excerpt of the plate's impulse response, prepared and ready to play.
struct LoadedExcerpt
{
    LoadedExcerpt (int stepToPlay, const juce::AudioBuffer<float>& impulse, int numChannels, int latency)
        : step (stepToPlay), convolution (impulse, numChannels, latency)
    {
    }

    const int step;
    PartitionedConvolution convolution;
};

// What one convolution on the audio thread and the loader hand each other, without either side
// ever waiting. The audio side posts the step it wants, takes the excerpt made for it and hands
// back the one it has finished with; the loader makes one excerpt at a time, for the step posted
// last, and frees what was handed back. Each slot holds at most one excerpt and is emptied only
// by the other side, so however far the loader falls behind, nothing piles up.
class ExcerptExchange
{
public:
    ExcerptExchange (const juce::dsp::ProcessSpec& specToMakeFor, int stepInPlay) noexcept;
    ~ExcerptExchange();

    ExcerptExchange (const ExcerptExchange&) = delete;
    ExcerptExchange& operator= (const ExcerptExchange&) = delete;

    // The audio side.
    void want (int step) noexcept { wantedStep.store (step); }
    std::unique_ptr<LoadedExcerpt> takeMade() noexcept { return std::unique_ptr<LoadedExcerpt> (made.exchange (nullptr)); }
    // Passes the excerpt on to be freed; while the previous one still waits, keeps it and says so.
    bool handBack (std::unique_ptr<LoadedExcerpt>& finished) noexcept;
    // The audio side is gone; the loader lets go of the exchange.
    void close() noexcept { closed.store (true); }

    // The loader's side.
    bool isClosed() const noexcept { return closed.load(); }
    void freeHandedBack() noexcept { delete handedBack.exchange (nullptr); }
    // The step to make next, or -1 while the last excerpt made waits or the wanted one was made last.
    int stepToMake() const noexcept;
    void offer (std::unique_ptr<LoadedExcerpt> excerpt) noexcept;

    const juce::dsp::ProcessSpec spec;

private:
    std::atomic<int> wantedStep;
    std::atomic<LoadedExcerpt*> made { nullptr };
    std::atomic<LoadedExcerpt*> handedBack { nullptr };
    std::atomic<bool> closed { false };
    int lastStepMade; // the loader's own
};

// Makes the plate's excerpt convolutions. The first one of a prepare is made at once, on the
// preparing thread; those that "size" asks for later are made away from the audio thread
// through an exchange: on the loader's own thread, or by hand where a test drives it.
class ExcerptLoader
{
public:
    enum class Serving
    {
        onItsOwnThread,
        byHand
    };

    // Added delay in samples of every convolution; they work on blocks of this length.
    static constexpr int latency = 256;

    // The table must outlive the loader.
    explicit ExcerptLoader (const ExcerptTable& excerptsToUse, Serving serving = Serving::onItsOwnThread);
    ~ExcerptLoader();

    // A convolution of the step's excerpt at the ProcessSpec's rate, for its channels. Allocates.
    std::unique_ptr<LoadedExcerpt> make (const juce::dsp::ProcessSpec& spec, int step) const;

    // An exchange through which the loader serves one convolution prepared with that spec and
    // playing that step. Allocates, and may wait for the loader.
    std::shared_ptr<ExcerptExchange> open (const juce::dsp::ProcessSpec& spec, int stepInPlay);

    // Serves every open exchange once: frees what was handed back and makes what is wanted.
    // True while exchanges were open. One caller at a time: the loader's thread, or the test that
    // drives a loader by hand.
    bool serveAll();

    const ExcerptTable& getExcerpts() const noexcept { return excerpts; }

private:
    class ServingThread;

    const ExcerptTable& excerpts;
    std::mutex exchangesLock;
    std::vector<std::shared_ptr<ExcerptExchange>> exchanges;
    std::vector<std::shared_ptr<ExcerptExchange>> beingServed; // serveAll's own copy
    std::unique_ptr<ServingThread> servingThread; // last, so that it stops first
};
