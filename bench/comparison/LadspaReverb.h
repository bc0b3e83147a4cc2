#pragma once

#include <memory>
#include <string>
#include <vector>

// One stereo LADSPA effect, loaded from its library at run time and timed as a black box: the
// first plug-in of the library with two audio inputs and two audio outputs, every control at the
// default its port hints give, except a control named like a dry/wet mix, which goes fully wet.
class LadspaReverb
{
public:
    // The effect, or null with the reason in whyNot when the library or such a plug-in is missing.
    static std::unique_ptr<LadspaReverb> load (const std::string& libraryPath, double sampleRate, std::string& whyNot);

    ~LadspaReverb();
    LadspaReverb (const LadspaReverb&) = delete;
    LadspaReverb& operator= (const LadspaReverb&) = delete;

    // Processes count samples from the two inputs into the two outputs, which must not overlap.
    void run (const float* const* inputs, float* const* outputs, unsigned long count);

    // The plug-in's label and its ports, as its descriptor reports them.
    std::string describe() const;

private:
    struct Library;
    LadspaReverb() = default;

    std::unique_ptr<Library> library;
    const void* descriptor = nullptr;
    void* instance = nullptr;
    std::vector<float> controls; // one value per port; audio ports leave theirs unused
    std::vector<unsigned long> audioInputs, audioOutputs;
};
