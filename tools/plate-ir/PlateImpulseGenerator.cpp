// Synthesises the plate impulse response that the Plate algorithm embeds:
// a modal model of a 2 m x 1 m steel plate, one driver, two pickups.
//
//   plate-ir-generator <output.wav>

#include "ImpulseSummary.h"
#include "PlateModel.h"
#include "Wav24Writer.h"

#include <cmath>
#include <iostream>

namespace
{
// Used for synthesis, for the fade length, in the WAV header and for the summary's 10 ms windows.
constexpr int sampleRate = 48000;
constexpr int frames = 12000;            // 250 ms; the plug-in reads only the start
// A fixed seed gives the same frequency spread, and so the same file, on every run.
constexpr std::uint32_t seed = 0x9e3779b9u;

bool meetsRequirements (const plateir::ImpulseSummary& s)
{
    // At 48000 Hz, 2160 frames is 45 ms and 48 frames is 1 ms. The peak bounds bracket the -3 dBFS
    // target, and the mean bounds are in full-scale units.
    return s.frames >= 2160 && s.onsetFrame < 48 && s.peakDbfs >= -6.0 && s.peakDbfs <= -1.0
           && std::abs (s.meanLeft) < 1.0e-4 && std::abs (s.meanRight) < 1.0e-4
           && std::abs (s.correlation) < 0.3 && s.fadePeakRatio <= 1.0 && s.endsAtZero;
}

void printDirectArrivals (const plateir::SteelPlate& plate)
{
    for (const auto& [name, pickup] : { std::pair { "left", plate.leftPickup }, std::pair { "right", plate.rightPickup } })
    {
        // The arrival frame is the distance over the bending-wave group velocity, times the rate.
        // The velocity grows with the square root of frequency, so the 16 kHz wave arrives first.
        const double distance = std::hypot (pickup.x - plate.driver.x, pickup.y - plate.driver.y);
        std::cout << "direct wave at " << name << " pickup (" << distance << " m): frame "
                  << std::lround (distance / plate.groupVelocity (16000.0) * sampleRate) << " at 16 kHz, "
                  << std::lround (distance / plate.groupVelocity (1000.0) * sampleRate) << " at 1 kHz, "
                  << std::lround (distance / plate.groupVelocity (100.0) * sampleRate) << " at 100 Hz\n";
    }
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: plate-ir-generator <output.wav>\n";
        // Exit code 2 marks wrong usage; 1 marks a write failure or a missed requirement.
        return 2;
    }

    const plateir::SteelPlate plate;
    const auto modes = plateir::findModes (plate, plateir::ModalBand {}, seed);
    auto signal = plateir::synthesiseModes (modes, sampleRate, frames);
    plateir::Conditioning conditioning; // 20 Hz high-pass, peak at -3 dBFS
    conditioning.sampleRate = sampleRate;
    // sampleRate / 100 is 480 frames, matching the 10 ms window that summarise checks the fade
    // against.
    conditioning.fadeFrames = sampleRate / 100;
    plateir::conditionImpulse (signal, conditioning);
    const auto pcm = plateir::quantiseTo24Bit (signal);

    // The file is written before the checks, so a response that misses a requirement is still left
    // on disk while the exit code is 1.
    if (! plateir::writeWav24 (argv[1], pcm, sampleRate))
    {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }

    const auto summary = plateir::summarise (pcm, sampleRate);
    std::cout << "modes:             " << modes.size() << "\n";
    printDirectArrivals (plate);
    plateir::print (summary, std::cout);

    if (! meetsRequirements (summary))
    {
        std::cerr << "the generated response misses a requirement (see above)\n";
        return 1;
    }
    return 0;
}
