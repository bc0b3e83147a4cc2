#pragma once

#include "engine/plate/ExcerptLoader.h"
#include "engine/plate/ExcerptTable.h"
#include "engine/plate/PlateImpulse.h"

// What the engine keeps for its algorithms from one switch to the next. It is made with the
// engine, away from the audio thread, so that a switch there neither decodes a file nor starts
// or joins a thread. It must outlive every algorithm built with it.
struct AlgorithmResources
{
    // Every excerpt of the plate's impulse response, from a response decoded once. Declared
    // first so that it outlives the loader, which reads from it.
    const ExcerptTable plateExcerpts { decodePlateImpulse() };

    // The one loader, with its thread, that every Plate's convolution shares.
    ExcerptLoader plateLoader { plateExcerpts };
};
