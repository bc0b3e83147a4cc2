/*
 * Loads a stereo LADSPA plug-in with dlopen, takes the first descriptor with two audio inputs and
 * two audio outputs, and keeps a value for each control port in a member vector. load returns the
 * object only after instantiate, port setup and activate have all run, so run and describe always
 * find a descriptor and an instance. The destructor deactivates and cleans up the instance before
 * the Library member closes the shared object. Without ladspa.h, load always fails and the other
 * members do nothing.
 */
#include "LadspaReverb.h"

// Where ladspa-sdk is not installed, the comparison runs without a reference.
#if __has_include(<ladspa.h>)

#include <ladspa.h>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

// Owns the dlopen handle; as a member it is destroyed after the destructor body, so the library
// stays loaded through cleanup.
struct LadspaReverb::Library
{
    explicit Library (void* handleToOwn) : handle (handleToOwn) {}
    ~Library() { dlclose (handle); }
    void* const handle;
};

namespace
{
// The header keeps the descriptor as const void* so it needs no ladspa.h; this casts it back.
const LADSPA_Descriptor& descriptorOf (const void* descriptor)
{
    return *static_cast<const LADSPA_Descriptor*> (descriptor);
}

bool isAudio (const LADSPA_Descriptor& d, unsigned long port, bool input)
{
    const auto kind = d.PortDescriptors[port];
    return LADSPA_IS_PORT_AUDIO (kind) && (input ? LADSPA_IS_PORT_INPUT (kind) : LADSPA_IS_PORT_OUTPUT (kind));
}

// Counts audio ports in one direction; load accepts a plug-in only when both counts are 2.
unsigned long countAudio (const LADSPA_Descriptor& d, bool input)
{
    unsigned long count = 0;
    for (unsigned long port = 0; port < d.PortCount; ++port)
        count += isAudio (d, port, input) ? 1u : 0u;
    return count;
}

// Matches "mix" or "wet" anywhere, in any case, e.g. "Dry/Wet"; the unsigned char keeps tolower
// defined for bytes above 127.
bool namesAMix (const char* name)
{
    std::string lower (name);
    std::transform (lower.begin(), lower.end(), lower.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return lower.find ("mix") != std::string::npos || lower.find ("wet") != std::string::npos;
}

// The value that a control port's hints name as its default: LADSPA's rules for the bounds,
// the sample rate, logarithmic ranges and integers. A port without a default takes its lower
// bound, or 0.
float defaultValueOf (const LADSPA_PortRangeHint& hint, double sampleRate)
{
    const auto h = hint.HintDescriptor;
    // With the sample-rate hint the bounds scale by the rate: 0 and 0.5 at 48000 give 0 and 24000.
    // Without an upper bound, upper falls back to lower.
    const auto scale = LADSPA_IS_HINT_SAMPLE_RATE (h) ? (float) sampleRate : 1.0f;
    const auto lower = LADSPA_IS_HINT_BOUNDED_BELOW (h) ? hint.LowerBound * scale : 0.0f;
    const auto upper = LADSPA_IS_HINT_BOUNDED_ABOVE (h) ? hint.UpperBound * scale : lower;
    const auto between = [&] (float share)
    {
        // Logarithmic ranges mix the logs when both ends are positive: the middle of 20 to 20000
        // gives about 632, not the linear 10010.
        if (LADSPA_IS_HINT_LOGARITHMIC (h) && lower > 0.0f && upper > 0.0f)
            return std::exp (std::log (lower) * (1.0f - share) + std::log (upper) * share);
        return lower * (1.0f - share) + upper * share;
    };

    float value = lower;

    switch (h & LADSPA_HINT_DEFAULT_MASK)
    {
        case LADSPA_HINT_DEFAULT_MINIMUM: value = lower; break;
        case LADSPA_HINT_DEFAULT_LOW: value = between (0.25f); break;
        case LADSPA_HINT_DEFAULT_MIDDLE: value = between (0.5f); break;
        case LADSPA_HINT_DEFAULT_HIGH: value = between (0.75f); break;
        case LADSPA_HINT_DEFAULT_MAXIMUM: value = upper; break;
        case LADSPA_HINT_DEFAULT_0: value = 0.0f; break;
        case LADSPA_HINT_DEFAULT_1: value = 1.0f; break;
        case LADSPA_HINT_DEFAULT_100: value = 100.0f; break;
        case LADSPA_HINT_DEFAULT_440: value = 440.0f; break;
        default: break;
    }

    // Integer ports round, e.g. the middle of 1 and 4 gives 2.5 and then 3.
    return LADSPA_IS_HINT_INTEGER (h) ? std::round (value) : value;
}
} // namespace

std::unique_ptr<LadspaReverb> LadspaReverb::load (const std::string& libraryPath, double sampleRate, std::string& whyNot)
{
    auto* handle = dlopen (libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        whyNot = "cannot load " + libraryPath;
        return nullptr;
    }

    std::unique_ptr<LadspaReverb> reverb (new LadspaReverb());
    // The handle goes into the object at once, so each early return below destroys it and closes
    // the library.
    reverb->library = std::make_unique<Library> (handle);
    const auto descriptorFunction = reinterpret_cast<LADSPA_Descriptor_Function> (dlsym (handle, "ladspa_descriptor"));

    if (descriptorFunction == nullptr)
    {
        whyNot = libraryPath + " is not a LADSPA library";
        return nullptr;
    }

    // The descriptor function returns null past its last index, which ends the search; the first
    // stereo match returns.
    for (unsigned long index = 0; const auto* d = descriptorFunction (index); ++index)
    {
        if (countAudio (*d, true) != 2 || countAudio (*d, false) != 2)
            continue;

        reverb->descriptor = d;
        // The rate is truncated to a whole number, e.g. 44100.7 gives 44100.
        reverb->instance = d->instantiate (d, (unsigned long) sampleRate);

        if (reverb->instance == nullptr)
        {
            whyNot = std::string ("cannot instantiate ") + d->Label;
            return nullptr;
        }

        // Sized once before any port is connected: connect_port keeps pointers into this vector,
        // so it must never be resized afterwards.
        reverb->controls.assign (d->PortCount, 0.0f);

        for (unsigned long port = 0; port < d->PortCount; ++port)
        {
            if (isAudio (*d, port, true))
                reverb->audioInputs.push_back (port);
            else if (isAudio (*d, port, false))
                reverb->audioOutputs.push_back (port);
            else
            {
                const auto& hint = d->PortRangeHints[port];
                // Input and output control ports both get a slot; only an input named like a mix
                // with an upper bound is pinned to that bound.
                const auto fullyWet = LADSPA_IS_PORT_INPUT (d->PortDescriptors[port]) && namesAMix (d->PortNames[port])
                                   && LADSPA_IS_HINT_BOUNDED_ABOVE (hint.HintDescriptor);
                reverb->controls[port] = fullyWet ? hint.UpperBound : defaultValueOf (hint, sampleRate);
                d->connect_port (reverb->instance, port, &reverb->controls[port]);
            }
        }

        // activate is optional; it runs after every control port is connected and before the first
        // run.
        if (d->activate != nullptr)
            d->activate (reverb->instance);

        return reverb;
    }

    whyNot = libraryPath + " holds no plug-in with two audio inputs and two audio outputs";
    return nullptr;
}

LadspaReverb::~LadspaReverb()
{
    // Null only when instantiate failed; the Library member still closes the handle.
    if (instance == nullptr)
        return;

    const auto& d = descriptorOf (descriptor);

    if (d.deactivate != nullptr)
        d.deactivate (instance);

    d.cleanup (instance);
}

void LadspaReverb::run (const float* const* inputs, float* const* outputs, unsigned long count)
{
    const auto& d = descriptorOf (descriptor);

    // Audio ports are reconnected each call, as the caller's buffers may differ between blocks;
    // connect_port takes non-const data, hence the cast.
    for (size_t k = 0; k < 2; ++k)
    {
        d.connect_port (instance, audioInputs[k], const_cast<float*> (inputs[k]));
        d.connect_port (instance, audioOutputs[k], outputs[k]);
    }

    d.run (instance, count);
}

std::string LadspaReverb::describe() const
{
    const auto& d = descriptorOf (descriptor);
    std::ostringstream text;
    text << "\"" << d.Label << "\", " << d.PortCount << " ports:";

    for (unsigned long port = 0; port < d.PortCount; ++port)
    {
        text << (port == 0 ? " " : ", ") << d.PortNames[port];

        if (LADSPA_IS_PORT_CONTROL (d.PortDescriptors[port]) && LADSPA_IS_PORT_INPUT (d.PortDescriptors[port]))
            text << " = " << controls[port];
    }

    return text.str();
}

#else

struct LadspaReverb::Library
{
};

// Without ladspa.h no effect is ever made, so run and describe are never reached through a loaded
// object.
std::unique_ptr<LadspaReverb> LadspaReverb::load (const std::string&, double, std::string& whyNot)
{
    whyNot = "built without ladspa.h";
    return nullptr;
}

LadspaReverb::~LadspaReverb() = default;
void LadspaReverb::run (const float* const*, float* const*, unsigned long) {}
std::string LadspaReverb::describe() const { return {}; }

#endif
