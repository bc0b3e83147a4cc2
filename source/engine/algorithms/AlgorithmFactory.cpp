#include "engine/algorithms/AlgorithmFactory.h"

#include "engine/algorithms/Ambience.h"
#include "engine/algorithms/Hall.h"
#include "engine/algorithms/PassThroughAlgorithm.h"
#include "engine/algorithms/Plate.h"
#include "engine/algorithms/Room.h"

std::unique_ptr<Algorithm> makeAlgorithm (int number,
                                          std::shared_ptr<SorvaneParameterHandler> handler,
                                          size_t blockSize,
                                          const TuningTable& tuning,
                                          Algorithm::WorkBuffers& workBuffers,
                                          AlgorithmResources& resources)
{
    switch (number)
    {
        case 0:
            return std::make_unique<Hall<float, 2, 8, 8>> (std::move (handler), blockSize, tuning, workBuffers);
        case 1:
            return std::make_unique<Room<float, 2, 8, 8>> (std::move (handler), blockSize, tuning, workBuffers);
        case 2:
            return std::make_unique<Plate<float, 2, 8, 8>> (std::move (handler), blockSize, tuning, workBuffers, resources);
        case 3:
            return std::make_unique<Ambience<float, 2, 8, 8>> (std::move (handler), blockSize, tuning, workBuffers);
        default:
            return nullptr;
    }
}

std::unique_ptr<Algorithm> makePassThroughAlgorithm (int number,
                                                     std::shared_ptr<SorvaneParameterHandler> handler,
                                                     size_t blockSize,
                                                     const TuningTable&,
                                                     Algorithm::WorkBuffers& workBuffers,
                                                     AlgorithmResources&)
{
    if (number < 0 || number > 3)
        return nullptr;

    return std::make_unique<PassThroughAlgorithm<float>> (std::move (handler), blockSize, workBuffers);
}
