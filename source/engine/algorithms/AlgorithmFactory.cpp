/*
 * Turns an algorithm number into a built algorithm. makeAlgorithm checks the number against the
 * catalogue and calls that entry's builder, which is an instance of the buildAlgorithm template
 * defined here for each of the four classes. makePassThroughAlgorithm checks numbers the same way
 * but ignores the tuning table and resources, so every valid number yields the same pass-through
 * algorithm.
 */
#include "engine/algorithms/AlgorithmFactory.h"

#include "engine/algorithms/Ambience.h"
#include "engine/algorithms/Hall.h"
#include "engine/algorithms/PassThroughAlgorithm.h"
#include "engine/algorithms/Plate.h"
#include "engine/algorithms/Room.h"

#include <type_traits>

// The test picks the constructor at compile time. Plate's constructor takes the resources, while
// Hall's and Ambience's take four arguments, so for those the resources are dropped.
template <typename AlgorithmClass>
std::unique_ptr<Algorithm> buildAlgorithm (std::shared_ptr<SorvaneParameterHandler> handler,
                                           size_t blockSize,
                                           const TuningTable& tuning,
                                           Algorithm::WorkBuffers& workBuffers,
                                           AlgorithmResources& resources)
{
    // Only the algorithms that use them take the resources.
    if constexpr (std::is_constructible_v<AlgorithmClass, std::shared_ptr<SorvaneParameterHandler>, size_t, const TuningTable&,
                                          Algorithm::WorkBuffers&, AlgorithmResources&>)
        return std::make_unique<AlgorithmClass> (std::move (handler), blockSize, tuning, workBuffers, resources);
    else
        return std::make_unique<AlgorithmClass> (std::move (handler), blockSize, tuning, workBuffers);
}

// The catalogue's header only declares buildAlgorithm. Without these explicit instantiations, the
// builder addresses stored in algorithmCatalogue would not link.
template AlgorithmBuilder buildAlgorithm<Hall<float, 2, 8, 8>>;
template AlgorithmBuilder buildAlgorithm<Room<float, 2, 8, 8>>;
template AlgorithmBuilder buildAlgorithm<Plate<float, 2, 8, 8>>;
template AlgorithmBuilder buildAlgorithm<Ambience<float, 2, 8, 8>>;

std::unique_ptr<Algorithm> makeAlgorithm (int number,
                                          std::shared_ptr<SorvaneParameterHandler> handler,
                                          size_t blockSize,
                                          const TuningTable& tuning,
                                          Algorithm::WorkBuffers& workBuffers,
                                          AlgorithmResources& resources)
{
    // A number outside the catalogue's four entries yields null before any indexing, so a bad
    // choice never reaches the array access below.
    if (! isAlgorithmNumber (number))
        return nullptr;

    return algorithmCatalogue[(size_t) number].build (std::move (handler), blockSize, tuning, workBuffers, resources);
}

std::unique_ptr<Algorithm> makePassThroughAlgorithm (int number,
                                                     std::shared_ptr<SorvaneParameterHandler> handler,
                                                     size_t blockSize,
                                                     const TuningTable&,
                                                     Algorithm::WorkBuffers& workBuffers,
                                                     AlgorithmResources&)
{
    if (! isAlgorithmNumber (number))
        return nullptr;

    return std::make_unique<PassThroughAlgorithm<float>> (std::move (handler), blockSize, workBuffers);
}
