/*
 * The exchange's slots are single atomic pointers, so each side fills or empties one with a single
 * store or exchange. The loader keeps its open exchanges in a mutex-guarded list. serveAll copies
 * that list under the lock and frees and makes outside it, so open waits only for the copy. The
 * serving thread polls every 5 ms while exchanges are open, and otherwise sleeps until open
 * notifies it.
 */
#include "engine/plate/ExcerptLoader.h"

#include "engine/plate/ExcerptImpulse.h"

#include <algorithm>

ExcerptExchange::ExcerptExchange (const juce::dsp::ProcessSpec& specToMakeFor, int stepInPlay) noexcept
    : spec (specToMakeFor), wantedStep (stepInPlay), lastStepMade (stepInPlay)
{
}

ExcerptExchange::~ExcerptExchange()
{
    // Excerpts still sitting in either slot when the exchange goes are deleted with it.
    delete made.load();
    delete handedBack.load();
}

bool ExcerptExchange::handBack (std::unique_ptr<LoadedExcerpt>& finished) noexcept
{
    LoadedExcerpt* empty = nullptr;

    // This succeeds only while the slot is empty. Otherwise finished is left untouched and the
    // caller still owns it.
    if (! handedBack.compare_exchange_strong (empty, finished.get()))
        return false;

    // Released only after the slot holds the pointer, so ownership passes exactly once.
    finished.release();
    return true;
}

int ExcerptExchange::stepToMake() const noexcept
{
    const auto step = wantedStep.load();
    // If the wanted step is 55 while the made slot still holds step 50, this gives -1 until the
    // audio side takes it, then 55. If the wanted step equals the last one made, it gives -1.
    return made.load() == nullptr && step != lastStepMade ? step : -1;
}

void ExcerptExchange::offer (std::unique_ptr<LoadedExcerpt> excerpt) noexcept
{
    // Only the loader reads or writes lastStepMade, so it needs no atomic.
    lastStepMade = excerpt->step;
    made.store (excerpt.release());
}

//==============================================================================
class ExcerptLoader::ServingThread final : public juce::Thread
{
public:
    explicit ServingThread (ExcerptLoader& loaderToServe) : juce::Thread ("Plate excerpt loader"), loader (loaderToServe)
    {
        startThread();
    }

    // Waits without a time limit for run to return.
    ~ServingThread() override { stopThread (-1); }

private:
    void run() override
    {
        // A few milliseconds are nothing against the crossfade of 50 ms that follows each excerpt.
        // With no exchange open, as when no Plate plays, the thread sleeps until one opens.
        while (! threadShouldExit())
            wait (loader.serveAll() ? 5 : -1);
    }

    ExcerptLoader& loader;
};

ExcerptLoader::ExcerptLoader (const ExcerptTable& excerptsToUse, Serving serving) : excerpts (excerptsToUse)
{
    if (serving == Serving::onItsOwnThread)
        servingThread = std::make_unique<ServingThread> (*this);
}

ExcerptLoader::~ExcerptLoader()
{
    // The thread is destroyed first, so serveAll cannot still be running while the list and its
    // lock are destroyed.
    servingThread.reset();
}

std::unique_ptr<LoadedExcerpt> ExcerptLoader::make (const juce::dsp::ProcessSpec& spec, int step) const
{
    // Any spec with more than one channel gets a stereo convolution; every other spec gets mono.
    const auto numChannels = spec.numChannels > 1 ? 2 : 1;
    const auto impulse = prepareExcerptImpulse (excerpts.referTo (step), (double) excerpts.shapeAt (step).sourceRate, spec.sampleRate, numChannels);
    return std::make_unique<LoadedExcerpt> (step, impulse, numChannels, latency);
}

std::shared_ptr<ExcerptExchange> ExcerptLoader::open (const juce::dsp::ProcessSpec& spec, int stepInPlay)
{
    auto exchange = std::make_shared<ExcerptExchange> (spec, stepInPlay);

    {
        const std::lock_guard<std::mutex> lock (exchangesLock);
        // Guarded because serveAll edits the same list on the loader's thread.
        exchanges.push_back (exchange);
    }

    // Wakes the thread from the indefinite wait it enters when no exchange was open.
    if (servingThread != nullptr)
        servingThread->notify();

    return exchange;
}

bool ExcerptLoader::serveAll()
{
    {
        const std::lock_guard<std::mutex> lock (exchangesLock);
        // The list's pointer may be the last one to a closed exchange, so dropping it here can run
        // that exchange's destructor on this thread.
        exchanges.erase (std::remove_if (exchanges.begin(), exchanges.end(), [] (const auto& e) { return e->isClosed(); }),
                         exchanges.end());
        beingServed = exchanges;
    }

    for (const auto& exchange : beingServed)
    {
        // Handed-back excerpts are freed before the next one is made.
        exchange->freeHandedBack();

        if (const auto step = exchange->stepToMake(); step >= 0)
            exchange->offer (make (exchange->spec, step));
    }

    const auto anyOpen = ! beingServed.empty();
    beingServed.clear();
    return anyOpen;
}
