#pragma once

#include "engine/algorithms/TuningFigures.h"
#include "engine/parameters/FloatEquality.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>

template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class AbstractAlgorithm;
template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class Hall;
template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class Room;
template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class Plate;
template <typename SampleType, int maxChannels, int earlyLines, int tailLines>
class Ambience;

class SorvaneParameterHandler;
class TuningTable;
struct AlgorithmResources;

namespace juce
{
template <typename Type>
class AudioBuffer;
}

// The interface through which the engine drives its algorithms.
using Algorithm = AbstractAlgorithm<float, 2, 8, 8>;

// Builds one algorithm with its tuning table. The engine lends it its work buffers, whose
// channels carry the rings' lines, and its resources.
using AlgorithmBuilder = std::unique_ptr<Algorithm> (std::shared_ptr<SorvaneParameterHandler> handler,
                                                     size_t blockSize,
                                                     const TuningTable& tuning,
                                                     juce::AudioBuffer<float>& workBuffers,
                                                     AlgorithmResources& resources);

// Builds an algorithm of the given class; defined with the factory for the classes below.
template <typename AlgorithmClass>
AlgorithmBuilder buildAlgorithm;

// The algorithms in the order of the "algorithm" choice: an algorithm's number is its choice's
// index. The Air algorithm's class is Ambience.
enum class AlgorithmId
{
    hall,
    room,
    plate,
    air
};

// Everything the plug-in states about one algorithm.
struct AlgorithmFacts
{
    AlgorithmId id;
    const char* name;              // the text of its "algorithm" choice
    const TuningFigures& tuning;   // what its tuning table is made of
    bool hasInfiniteDecay;         // "decay" at 1 holds its tail forever, and shows as "∞"
    AlgorithmBuilder* build;
};

inline constexpr std::array<AlgorithmFacts, 4> algorithmCatalogue { {
    { AlgorithmId::hall, "Hall", hallFigures, true, &buildAlgorithm<Hall<float, 2, 8, 8>> },
    { AlgorithmId::room, "Room", roomFigures, false, &buildAlgorithm<Room<float, 2, 8, 8>> },
    { AlgorithmId::plate, "Plate", plateFigures, true, &buildAlgorithm<Plate<float, 2, 8, 8>> },
    { AlgorithmId::air, "Air", ambienceFigures, false, &buildAlgorithm<Ambience<float, 2, 8, 8>> },
} };

inline constexpr int algorithmCount = (int) algorithmCatalogue.size();

constexpr int numberOf (AlgorithmId id) noexcept { return static_cast<int> (id); }

constexpr bool isAlgorithmNumber (int number) noexcept { return number >= 0 && number < algorithmCount; }

constexpr const AlgorithmFacts& factsOf (AlgorithmId id) noexcept { return algorithmCatalogue[(size_t) numberOf (id)]; }

// The algorithm whose number equals the value by the parameter poll's equality test (so a value
// one rounding step off still finds it); null when no number does.
inline const AlgorithmFacts* findAlgorithm (float number) noexcept
{
    const auto nearest = std::round (number);

    if (! (nearest >= 0.0f && nearest < (float) algorithmCount) || ! valuesAreEqual (number, nearest))
        return nullptr;

    return &algorithmCatalogue[(size_t) nearest];
}

namespace AlgorithmCatalogueChecks
{
constexpr bool listedInNumberOrder()
{
    for (int number = 0; number < algorithmCount; ++number)
        if (numberOf (algorithmCatalogue[(size_t) number].id) != number)
            return false;

    return true;
}

static_assert (listedInNumberOrder(), "each algorithm's entry sits at its number");
} // namespace AlgorithmCatalogueChecks
