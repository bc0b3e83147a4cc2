/*
 * Turns an algorithm number into an algorithm: makeAlgorithm sends 0 to 3 on to
 * makePassThroughAlgorithm and gives null otherwise, which builds a float pass-through from the
 * handler, block size and work buffers and leaves the tuning table unused.
 */
#include "AlgorithmFactory.h"

#include "PassThroughAlgorithm.h"

std::unique_ptr<Algorithm> makeAlgorithm (int number,
                                          std::shared_ptr<SorvaneParameterHandler> handler,
                                          size_t blockSize,
                                          const TuningTable& tuning,
                                          Algorithm::WorkBuffers& workBuffers)
{
    // Each number builds the pass-through until its algorithm exists.
    switch (number)
    {
        case 0: // Hall
        case 1: // Room
        case 2: // Plate
        case 3: // Air
            return makePassThroughAlgorithm (number, std::move (handler), blockSize, tuning, workBuffers);
        default:
            // Negative numbers and those above 3 get no algorithm.
            return nullptr;
    }
}

std::unique_ptr<Algorithm> makePassThroughAlgorithm (int number,
                                                     std::shared_ptr<SorvaneParameterHandler> handler,
                                                     size_t blockSize,
                                                     const TuningTable&,
                                                     Algorithm::WorkBuffers& workBuffers)
{
    // Repeats the range check, since this function also fits AlgorithmFactory and may be called
    // directly.
    if (number < 0 || number > 3)
        return nullptr;

    return std::make_unique<PassThroughAlgorithm<float>> (std::move (handler), blockSize, workBuffers);
}
