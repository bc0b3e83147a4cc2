#pragma once

#include "editions/EditionConfig.h"
#include "engine/MeterReadings.h"
#include "engine/UnusedSelectionReports.h"
#include "engine/algorithms/AlgorithmFactory.h"
#include "engine/algorithms/AlgorithmResources.h"
#include "engine/algorithms/AlgorithmTuning.h"
#include "engine/parameters/FiniteCallback.h"
#include "engine/parameters/ParameterSet.h"
#include "engine/parameters/SorvaneParameterHandler.h"
#include "engine/stages/BlockQueue.h"
#include "engine/stages/DryWetMix.h"
#include "engine/stages/Fade.h"
#include "engine/stages/Predelay.h"
#include "engine/stages/TiltFilter.h"
#include "engine/stages/WetStages.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// The reverb engine. Per host block: a dry copy, the predelay, the algorithm on fixed 32-sample
// blocks (one block late), tilt, high and low cut, ducking keyed by the dry signal, and the
// dry/wet mix. It owns the parameter handler and registers the callbacks through which parameter
// changes reach its stages and the current algorithm.
template <typename SampleType>
class Sorvane
{
    static_assert (std::is_same_v<SampleType, float>, "the algorithms process float samples");

public:
    // The factory decides which algorithm each number builds; tests and benchmarks pass one
    // that builds a pass-through, to see the engine's own stages alone.
    explicit Sorvane (juce::AudioProcessor& processor, AlgorithmFactory factoryToUse = makeAlgorithm)
        : handler (std::make_shared<SorvaneParameterHandler> (processor)),
          factory (factoryToUse)
    {
        currentAlgorithm = buildAlgorithm (initialAlgorithmNumber);

        // Its callback, like every other, is registered at prepare (registerEngineCallbacks).
        if constexpr (EditionConfig::hasAlgorithmChoice)
            handler->addChoiceParameter ("algorithm", namesOfAlgorithms(), {}, (float) initialAlgorithmNumber);

        initiateParameters (*handler);
        maximumPredelayMs = handler->valueTreeState->getParameterRange ("predelayMs").end;
    }

    // Every prepare leaves the callback lists holding each callback once and replays the current
    // parameter values into them, so repeated prepares neither pile up callbacks nor memory. The
    // first prepare replaces the algorithm built at construction with a fresh one; a prepare
    // during a switch's fade completes that switch at once.
    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        processSpec = spec;
        const auto due = isPrepared ? std::exchange (pendingAlgorithmNumber, std::nullopt) : initialAlgorithmNumber;
        isPrepared = true;

        if (due.has_value())
            replaceAlgorithm (*due);

        connect();
    }

    // Processes the block in place. The parameter poll runs first, so a parameter change, an
    // algorithm switch included, takes effect from this block on.
    void process (const juce::dsp::ProcessContextReplacing<SampleType>& context)
    {
        if (! isPrepared)
            return;

        handler->updateParameters();

        const auto& block = context.getOutputBlock();
        const auto numSamples = block.getNumSamples();
        const auto numChannels = std::min (block.getNumChannels(), (size_t) preparedChannels);

        if (numSamples == 0 || numChannels == 0)
            return;

        // Blocks longer than the prepared maximum go through in pieces, and a piece ends where a
        // switch's fade reaches silence, so that the switch happens there.
        const auto channels = block.getSubsetChannelBlock (0, numChannels);
        MeterSums sums {};

        for (size_t start = 0; start < numSamples;)
        {
            const auto length = std::min ({ maximumBlockSize, numSamples - start, (size_t) tailFade.samplesUntilSilent() });
            jassert (length > 0);
            auto piece = channels.getSubBlock (start, length);
            processPiece (piece, sums);
            start += length;
            tailMaySound = true;

            if (pendingAlgorithmNumber.has_value() && tailFade.isSilent())
                switchNow (*pendingAlgorithmNumber);
        }

        writeReadings (sums, meterReadings, numChannels, numSamples);
    }

    // Clears every piece of signal state, so that a block of non-finite samples cannot silence
    // the engine for good. Settings, positions and the meter readings stay. A switch whose fade
    // is running completes at once, as nothing is left to fade.
    void reset()
    {
        if (! isPrepared)
            return;

        if (pendingAlgorithmNumber.has_value())
            switchNow (*pendingAlgorithmNumber);

        tailFade.setFull();
        onsetFade.setFull();
        tailMaySound = false;
        dryBuffer.clear();
        predelay.clear();
        queue.clear();
        currentAlgorithm->reset();

        wetStages.reset();
        dryWetMix.reset();
    }

    // The algorithm switch, called from the parameter poll on the audio thread. The new algorithm
    // starts empty. While the current one may still sound, its output first fades to silence and
    // the switch happens where the fade ends, a few milliseconds on, possibly in a later block; a
    // further change during the fade only changes where it leads, and a change back to the
    // current algorithm fades it in again. Only the wet path fades: the dry signal is untouched.
    void setAlgorithm (float value)
    {
        const auto rounded = std::round (value);

        if (! (rounded >= 0.0f && rounded < (float) algorithmCount))
        {
            unusedSelections.note (value);
            return;
        }

        const auto number = (int) rounded;

        if (! tailMaySound || tailFade.isSilent())
        {
            switchNow (number); // nothing to fade
        }
        else if (number == currentAlgorithmNumber)
        {
            pendingAlgorithmNumber.reset(); // back before the fade ended: the current one plays on
            tailFade.fadeIn();
        }
        else
        {
            pendingAlgorithmNumber = number;
            tailFade.fadeOut();
        }
    }

    // How many times the engine has replaced its algorithm, the first prepare's switch included.
    // The replacement is the one place where the audio thread allocates and frees.
    int getAlgorithmReplacements() const noexcept { return algorithmReplacements; }

    // Prints a line for each number of no algorithm that the switch was asked for since the last
    // call. Runs on a thread that may block, never the audio thread.
    void reportUnusedSelections (std::ostream& stream) { unusedSelections.print (stream); }

    std::shared_ptr<SorvaneParameterHandler> handler;
    MeterReadings meterReadings;

private:
    using MeterSums = WetStages::ChannelSums;

    static constexpr int initialAlgorithmNumber = numberOf (EditionConfig::initialAlgorithm);

    static juce::StringArray namesOfAlgorithms()
    {
        juce::StringArray names;

        for (const auto& algorithm : algorithmCatalogue)
            names.add (algorithm.name);

        return names;
    }

    static void writeReadings (const MeterSums& sums, MeterReadings& readings, size_t numChannels, size_t numSamples)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            readings.dryRms[channel] = std::sqrt (sums[channel].dry / (float) numSamples);
            readings.wetRms[channel] = std::sqrt (sums[channel].wet / (float) numSamples);
            readings.meanGain[channel] = sums[channel].gain / (float) numSamples;
        }
    }

    std::unique_ptr<Algorithm> buildAlgorithm (int number)
    {
        return factory (number, handler, (size_t) BlockQueue<SampleType>::fixedBlockSize, handler->tuningForAlgorithm ((float) number), workBuffers, resources);
    }

    // Builds the algorithm of the number and lets the current one go, with its callbacks; the
    // caller connects the new one. False, and nothing changes, when it cannot be built.
    bool replaceAlgorithm (int number)
    {
        auto nextAlgorithm = buildAlgorithm (number);

        if (nextAlgorithm == nullptr)
            return false;

        handler->clearCallbacks();
        currentAlgorithm = std::move (nextAlgorithm);
        currentAlgorithmNumber = number;
        ++algorithmReplacements;
        return true;
    }

    // Replaces the algorithm while the engine runs. The new one starts empty behind a silent
    // predelay and queue, and, when the old one may have sounded, its input fades in, so that
    // its onset does not click either. The wet stages, the dry path and the mix run on as they
    // were: their signals do not jump. If the algorithm cannot be built the current one fades
    // in again.
    void switchNow (int number)
    {
        pendingAlgorithmNumber.reset();

        if (! replaceAlgorithm (number))
        {
            tailFade.fadeIn();
            return;
        }

        registerEngineCallbacks();
        handler->prepareSmoothers (processSpec.sampleRate);
        predelay.clear();
        queue.prepare (preparedChannels, (int) maximumBlockSize);
        currentAlgorithm->prepare (stageSpec());
        replayParameterValues();
        predelay.finishGlide();

        tailFade.setFull();

        if (std::exchange (tailMaySound, false))
            onsetFade.fadeInFromSilence();
    }

    // Registers the engine's callbacks, prepares every stage (the algorithm registers its own
    // callbacks there) and replays the current parameter values into the new callbacks.
    void connect()
    {
        handler->clearCallbacks();
        registerEngineCallbacks();
        prepareStages();
        replayParameterValues();

        // A prepare leaves no glide running.
        predelay.finishGlide();
        dryWetMix.reset();
    }

    juce::dsp::ProcessSpec stageSpec() const noexcept
    {
        return { processSpec.sampleRate, (juce::uint32) maximumBlockSize, (juce::uint32) preparedChannels };
    }

    void prepareStages()
    {
        maximumBlockSize = std::max ((size_t) processSpec.maximumBlockSize, (size_t) 1);
        preparedChannels = juce::jlimit (1, 2, (int) processSpec.numChannels);
        const auto spec = stageSpec();

        queue.prepare (preparedChannels, (int) maximumBlockSize);
        handler->prepareSmoothers (spec.sampleRate);
        predelay.prepare (spec.sampleRate, maximumBlockSize, maximumPredelayMs);
        currentAlgorithm->prepare (spec);

        wetStages.prepare (spec.sampleRate);
        tailFade.prepare (spec.sampleRate, switchFadeMs);
        onsetFade.prepare (spec.sampleRate, switchFadeMs);
        tailMaySound = false;

        dryBuffer.setSize (preparedChannels, (int) maximumBlockSize, false, false, true);
        dryBuffer.clear();
        dryWetMix.prepare (spec.sampleRate);
    }

    template <typename Callback>
    void addCallback (std::string_view id, Callback callback)
    {
        handler->addCallback (id, ignoringNonFinite (std::move (callback)));
    }

    void registerEngineCallbacks()
    {
        addCallback ("predelayMs", [this] (float ms) { predelay.setTargetMs (ms); });

        if constexpr (EditionConfig::hasAlgorithmChoice)
            handler->addCallback ("algorithm", [this] (float value) { setAlgorithm (value); });

        addCallback ("highCut", [this] (float hertz) { wetStages.highCut.setFrequency (hertz); });
        addCallback ("lowCut", [this] (float hertz) { wetStages.lowCut.setFrequency (hertz); });
        addCallback ("mix", [this] (float mix) { dryWetMix.setWetMixProportion (mix); });

        // Without these the compressor keeps the settings it was built with, whose gain is 1.
        if constexpr (EditionConfig::hasDucking)
        {
            // Amount 0.1 to 1: threshold -72 dB to 0 dB, ratio 2.9 to 20.
            addCallback ("duckingAmount", [this] (float amount)
            {
                amount = std::clamp (amount, 0.0f, 1.0f);
                wetStages.ducking.setThreshold ((1.0f - amount) * -80.0f);
                wetStages.ducking.setRatio (1.0f + 19.0f * amount);
            });

            // Speed 0 to 1: attack 200 ms to 20 ms, release 1200 ms to 120 ms.
            addCallback ("duckingSpeed", [this] (float speed)
            {
                const auto scale = (1.0f - std::clamp (speed, 0.0f, 1.0f)) * 0.9f + 0.1f;
                wetStages.ducking.setAttack (200.0f * scale);
                wetStages.ducking.setRelease (1200.0f * scale);
            });
        }

        // The control's centre gives the current algorithm's own default tilt.
        const auto centre = handler->tuningForAlgorithm ((float) currentAlgorithmNumber)["tilt_default"];
        addCallback ("tilt", [this, skew = tiltSkewFor (centre)] (float tilt) { wetStages.tilt.setTilt (shapeTilt (tilt, skew)); });
    }

    void replayParameterValues()
    {
        for (const auto& id : handler->parameterIds())
            if (id != "algorithm")
                handler->invokeCallbacks (id, handler->getParameterValue (id));
    }

    void processPiece (juce::dsp::AudioBlock<SampleType>& wet, MeterSums& sums)
    {
        auto dry = juce::dsp::AudioBlock<SampleType> (dryBuffer)
                       .getSubsetChannelBlock (0, wet.getNumChannels())
                       .getSubBlock (0, wet.getNumSamples());
        dry.copyFrom (wet);

        onsetFade.process (wet);
        predelay.process (wet);
        queue.process (wet, [this] (juce::dsp::AudioBlock<SampleType>& fixedBlock) { currentAlgorithm->process (fixedBlock); });
        tailFade.process (wet);

        const auto blockSums = wetStages.process (wet, dry);

        for (size_t channel = 0; channel < wet.getNumChannels(); ++channel)
        {
            sums[channel].dry += blockSums[channel].dry;
            sums[channel].wet += blockSums[channel].wet;
            sums[channel].gain += blockSums[channel].gain;
        }

        dryWetMix.process (wet, dry);
    }

    AlgorithmFactory factory;
    Algorithm::WorkBuffers workBuffers = Algorithm::makeWorkBuffers ((size_t) BlockQueue<SampleType>::fixedBlockSize);
    AlgorithmResources resources; // made here, off the audio thread; outlives every algorithm
    std::unique_ptr<Algorithm> currentAlgorithm;
    int currentAlgorithmNumber = initialAlgorithmNumber;
    int algorithmReplacements = 0;

    UnusedSelectionReports unusedSelections;
    bool isPrepared = false;

    // A switch fades the old algorithm's output out (tailFade) before it happens, and the new
    // algorithm's input in (onsetFade) after it.
    static constexpr double switchFadeMs = 5.0;
    Fade<SampleType> tailFade, onsetFade;
    std::optional<int> pendingAlgorithmNumber;   // where the running fade leads
    bool tailMaySound = false;                    // audio has gone in since the wet path last restarted

    juce::dsp::ProcessSpec processSpec {};
    size_t maximumBlockSize = 0;
    int preparedChannels = 0;
    float maximumPredelayMs = 0.0f;

    juce::AudioBuffer<SampleType> dryBuffer;
    Predelay<SampleType> predelay;
    BlockQueue<SampleType> queue;
    WetStages wetStages;
    DryWetMix dryWetMix;
};
