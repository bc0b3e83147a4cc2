#pragma once

#include "HostObject.h"

#include <pluginterfaces/base/ibstream.h>

#include <vector>

// A stream in memory: what the component writes of its state, read back by the controller.
class MemoryStream : public HostObject<Steinberg::IBStream>
{
public:
    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 position, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* position) override;

private:
    std::vector<char> bytes;
    size_t cursor = 0;
};
