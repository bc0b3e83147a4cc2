#pragma once

class SorvaneParameterHandler;

// Defaults of the modulation parameters; an edition without them runs at these values.
inline constexpr float modulationFrequencyDefault = 0.5f; // Hz
inline constexpr float modulationWidthDefault = 0.33f;

// Registers the edition's float parameters, in their fixed order, with the handler, then has it
// create its value-tree state. Whoever registers other parameters ("algorithm") does so before.
void initiateParameters (SorvaneParameterHandler& handler);
