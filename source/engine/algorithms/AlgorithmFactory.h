#pragma once

#include "engine/algorithms/AbstractAlgorithm.h"

#include <cstddef>
#include <memory>

class SorvaneParameterHandler;
class TuningTable;
struct AlgorithmResources;

using Algorithm = AbstractAlgorithm<float, 2, 8, 8>;

// Builds the algorithm of a number (0 Hall, 1 Room, 2 Plate, 3 Air) with its tuning table; null
// for any other number. The engine takes its algorithms from a function of this type and lends
// each of them its work buffers and its resources.
using AlgorithmFactoryFunction = std::unique_ptr<Algorithm> (int number,
                                                             std::shared_ptr<SorvaneParameterHandler> handler,
                                                             size_t blockSize,
                                                             const TuningTable& tuning,
                                                             Algorithm::WorkBuffers& workBuffers,
                                                             AlgorithmResources& resources);
using AlgorithmFactory = AlgorithmFactoryFunction*;

// The plug-in's algorithms.
AlgorithmFactoryFunction makeAlgorithm;

// A pass-through algorithm for every number: the engine's own stages without a reverb.
AlgorithmFactoryFunction makePassThroughAlgorithm;
