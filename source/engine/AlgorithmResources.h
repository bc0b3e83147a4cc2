#pragma once

#include "ExcerptTable.h"
#include "PlateImpulse.h"

#include <juce_dsp/juce_dsp.h>

// What the engine keeps for its algorithms from one switch to the next. It is made with the
// engine, away from the audio thread, so that a switch there neither decodes a file nor starts
// or joins a thread. It must outlive every algorithm built with it.
struct AlgorithmResources
{
    // Every excerpt of the plate's impulse response, from a response decoded once. Declared
    // first so that it outlives the loader thread, which reads from it.
    const ExcerptTable plateExcerpts { decodePlateImpulse() };

    // The one loader thread that every Plate's convolution shares. A Plate queues one entry per
    // new excerpt and one per retired convolution engine; the thread works them off within
    // milliseconds, so a few dozen entries never fill up.
    juce::dsp::ConvolutionMessageQueue convolutionQueue { 128 };
};
