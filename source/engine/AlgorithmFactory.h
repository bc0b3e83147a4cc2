#pragma once

#include "AbstractAlgorithm.h"

#include <cstddef>
#include <memory>

class SorvaneParameterHandler;
class TuningTable;

using Algorithm = AbstractAlgorithm<float, 2, 8, 8>;

// Builds the algorithm of a number (0 Hall, 1 Room, 2 Plate, 3 Air) with its tuning table; null
// for any other number. The engine takes its algorithms from a function of this type.
using AlgorithmFactory = std::unique_ptr<Algorithm> (*) (int number,
                                                         std::shared_ptr<SorvaneParameterHandler> handler,
                                                         size_t blockSize,
                                                         const TuningTable& tuning,
                                                         Algorithm::WorkBuffers& workBuffers);

// The plug-in's algorithms.
std::unique_ptr<Algorithm> makeAlgorithm (int number,
                                          std::shared_ptr<SorvaneParameterHandler> handler,
                                          size_t blockSize,
                                          const TuningTable& tuning,
                                          Algorithm::WorkBuffers& workBuffers);

// A pass-through algorithm for every number: the engine's own stages without a reverb.
std::unique_ptr<Algorithm> makePassThroughAlgorithm (int number,
                                                     std::shared_ptr<SorvaneParameterHandler> handler,
                                                     size_t blockSize,
                                                     const TuningTable& tuning,
                                                     Algorithm::WorkBuffers& workBuffers);
