#pragma once

#include "plugin/SorvaneAudioProcessor.h"

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: JUCE set up once, one processor for the whole run, and the
// checks that must hold after any input. A failed check aborts, which libFuzzer reports as a
// finding together with the input.
// libFuzzer's entry points, which each target defines.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace Fuzz
{
// Sets up JUCE and points the preset folder into this run's configuration folder (ctest sets
// XDG_CONFIG_HOME; otherwise a temporary folder is used, never the real home folder).
void setUp();

// The processor every input goes to, prepared for 48 kHz and small blocks.
SorvaneAudioProcessor& processor();

// The state that every input starts from, so an input's outcome does not depend on the inputs
// before it.
void restoreBaselineState();

// The whole parameter state as text, to tell whether an input changed it.
juce::String stateText();

// Every parameter holds a finite value inside its range, the state tree is still the
// processor's own, its saved state restores to the same saved state, and a block of audio
// comes out finite.
void checkProcessorIsSound();

[[noreturn]] void fail (const juce::String& what);
} // namespace Fuzz
