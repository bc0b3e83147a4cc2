#pragma once

#include "engine/algorithms/AbstractAlgorithm.h"
#include "engine/algorithms/AlgorithmCatalogue.h"

#include <cstddef>
#include <memory>

// Builds the algorithm of a number with its tuning table; null for a number of no algorithm.
// The engine takes its algorithms from a function of this type and lends each of them its work
// buffers and its resources.
using AlgorithmFactoryFunction = std::unique_ptr<Algorithm> (int number,
                                                             std::shared_ptr<SorvaneParameterHandler> handler,
                                                             size_t blockSize,
                                                             const TuningTable& tuning,
                                                             Algorithm::WorkBuffers& workBuffers,
                                                             AlgorithmResources& resources);
using AlgorithmFactory = AlgorithmFactoryFunction*;

// The plug-in's algorithms, as the catalogue builds them.
AlgorithmFactoryFunction makeAlgorithm;

// A pass-through algorithm for every algorithm number: the engine's own stages without a reverb.
AlgorithmFactoryFunction makePassThroughAlgorithm;
