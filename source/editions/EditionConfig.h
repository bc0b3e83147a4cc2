#pragma once

#include "engine/algorithms/AlgorithmCatalogue.h"
#include "engine/parameters/ParameterSet.h"

// What differs between the two editions, all in one place. One build is one edition: the build
// defines COMPACT_EDITION as 0 for the full edition, Sorvane, or 1 for the compact edition,
// Brisolet (see sorvane_add_edition), and every difference between the two follows from the
// settings below. The plug-in's identity (name, codes, AAX identifier) is the edition's call of
// sorvane_add_edition, where JUCE's format wrappers take it.
//
// A setting that decides whether a member, a base class or a file exists at all is also a macro
// of the same name, for the preprocessor: EDITION_HAS_PRESETS for hasPresets.

#if ! defined(COMPACT_EDITION) || (COMPACT_EDITION != 0 && COMPACT_EDITION != 1)
    #error "The build defines COMPACT_EDITION as 0 (full edition) or 1 (compact edition)"
#endif

// The "algorithm" choice with its selector, and the parameters of the algorithms other than the
// start algorithm: "dampingFreq_hall", "dampingFreq_ambience", "dampingFreq_plate", "character".
#define EDITION_HAS_ALGORITHM_CHOICE (! COMPACT_EDITION)
// "duckingAmount", "duckingSpeed", their engine callbacks and their controls.
#define EDITION_HAS_DUCKING (! COMPACT_EDITION)
// "modulationFrequency", "modulationWidth", the algorithms' callbacks and their controls.
#define EDITION_HAS_MODULATION_CONTROLS (! COMPACT_EDITION)
// The preset store with its folder, the "presetName" state property and the preset panel.
#define EDITION_HAS_PRESETS (! COMPACT_EDITION)
// The processor's level getters and the editor's meters.
#define EDITION_HAS_LEVEL_METERS (! COMPACT_EDITION)

struct EditionConfig
{
    static constexpr bool isCompact = COMPACT_EDITION;

    static constexpr bool hasAlgorithmChoice = EDITION_HAS_ALGORITHM_CHOICE;
    static constexpr bool hasDucking = EDITION_HAS_DUCKING;
    static constexpr bool hasModulationControls = EDITION_HAS_MODULATION_CONTROLS;
    static constexpr bool hasPresets = EDITION_HAS_PRESETS;
    static constexpr bool hasLevelMeters = EDITION_HAS_LEVEL_METERS;

    // The algorithm that the engine builds first. Without an algorithm choice it is the only one.
    static constexpr AlgorithmId initialAlgorithm = isCompact ? AlgorithmId::room : AlgorithmId::hall;

    // Without modulation controls, the rate (Hz) and width (0 to 1) that the algorithm applies in
    // their place: the defaults of the full edition's parameters.
    static constexpr float fixedModulationRate = modulationFrequencyDefault;
    static constexpr float fixedModulationWidth = modulationWidthDefault;
};
