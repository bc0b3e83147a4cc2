#pragma once

#include "ImpulseConditioning.h"

#include <string>

namespace plateir
{
// Writes a RIFF WAVE file: PCM, two channels, 24-bit little-endian, left first.
// Returns false if the file cannot be written.
bool writeWav24 (const std::string& path, const PcmStereo24& pcm, int sampleRate);
} // namespace plateir
