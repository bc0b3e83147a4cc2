/*
 * Implements IBStream over a growable byte vector with one cursor shared by reads, writes and
 * seeks. Writes past the end grow the vector, and otherwise overwrite in place; reads stop at the
 * end and report how many bytes they copied. The component writes its state into it, it is rewound
 * to 0, and the controller reads it back.
 */
#include "MemoryStream.h"

#include <algorithm>

Steinberg::tresult PLUGIN_API MemoryStream::read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead)
{
    if (buffer == nullptr || numBytes < 0)
        return Steinberg::kInvalidArgument;

    // The cursor never passes bytes.size(), since seek keeps it within the size and write grows
    // the vector first, so at the end this is 0 and the read succeeds with nothing copied.
    const auto count = std::min (static_cast<size_t> (numBytes), bytes.size() - cursor);
    std::copy_n (bytes.data() + cursor, count, static_cast<char*> (buffer));
    cursor += count;

    if (numBytesRead != nullptr)
        *numBytesRead = static_cast<Steinberg::int32> (count);

    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API MemoryStream::write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten)
{
    if (buffer == nullptr || numBytes < 0)
        return Steinberg::kInvalidArgument;

    const auto count = static_cast<size_t> (numBytes);
    // Example: with 10 bytes and the cursor at 8, writing 4 grows the vector to 12 and overwrites
    // bytes 8 and 9.
    bytes.resize (std::max (bytes.size(), cursor + count));
    std::copy_n (static_cast<const char*> (buffer), count, bytes.data() + cursor);
    cursor += count;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API MemoryStream::seek (Steinberg::int64 position, Steinberg::int32 mode, Steinberg::int64* result)
{
    const auto size = static_cast<Steinberg::int64> (bytes.size());
    const auto from = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? static_cast<Steinberg::int64> (cursor) : size;
    const auto target = from + position;

    // Seeking exactly to the end is allowed; a target before 0 or past the end is refused and the
    // cursor stays where it was.
    if (mode < kIBSeekSet || mode > kIBSeekEnd || target < 0 || target > size)
        return Steinberg::kInvalidArgument;

    cursor = static_cast<size_t> (target);

    if (result != nullptr)
        *result = target;

    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API MemoryStream::tell (Steinberg::int64* position)
{
    if (position == nullptr)
        return Steinberg::kInvalidArgument;

    *position = static_cast<Steinberg::int64> (cursor);
    return Steinberg::kResultOk;
}
