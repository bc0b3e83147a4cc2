#pragma once

#include "editions/EditionConfig.h"
#include "engine/plate/ExcerptLoader.h"
#include "engine/plate/ExcerptTable.h"
#include "engine/plate/PlateImpulse.h"

#include <memory>

// What every Plate shares: every excerpt of the plate's impulse response, from a response decoded
// once, and the one loader, with its thread, that their convolutions share. The excerpts are
// declared first so that they outlive the loader, which reads from them.
struct PlateResources
{
    const ExcerptTable excerpts { decodePlateImpulse() };
    ExcerptLoader loader { excerpts };
};

// What the engine keeps for its algorithms from one switch to the next. It is made with the
// engine, away from the audio thread, so that a switch there neither decodes a file nor starts
// or joins a thread. It must outlive every algorithm built with it.
struct AlgorithmResources
{
    // Only an edition that can choose the Plate makes what the Plate needs; the compact edition's
    // one algorithm needs nothing of it.
    const std::unique_ptr<PlateResources> plate {
        EditionConfig::hasAlgorithmChoice ? std::make_unique<PlateResources>() : nullptr
    };
};
