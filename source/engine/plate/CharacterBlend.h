#pragma once

#include "engine/parameters/Skew.h"

#include <algorithm>

// How the Plate mixes the convolved signal with the plain decimated one for a "character" value:
// the digital end (0) gives the least convolved signal and a little of the inverted plain one,
// the vintage end (1) the most convolved signal and a little of the plain one in phase.
struct CharacterBlend
{
    float convolvedGain = 0.0f; // applied before the convolution
    float directGain = 0.0f;    // of the plain decimated signal added after it

    // The skew bends "character" so that the tuning's centre value sits at the knob's middle.
    static CharacterBlend forCharacter (float character, float skew) noexcept
    {
        constexpr float convolutionFactor = 3.125f;
        constexpr float directFactor = 1.4f;

        character = character > 0.0f ? std::min (character, 1.0f) : 0.0f;
        const auto blend = 0.05f + 0.3f * applySkew (character, skew);
        return { blend * 3.0f * convolutionFactor, (blend - 0.3f) * directFactor };
    }
};
