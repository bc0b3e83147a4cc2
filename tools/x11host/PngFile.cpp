/*
 * Encodes an RgbImage as a minimal PNG: the signature, then IHDR, one IDAT holding the
 * zlib-compressed rows, and an empty IEND. writeChunk frames each chunk with a big-endian length
 * and CRC built by appendBigEndian.
 */
#include "PngFile.h"

#include <zlib.h>

#include <fstream>

namespace
{
// Appends the four bytes most significant first, the byte order PNG uses for every integer; 640
// becomes 00 00 02 80.
void appendBigEndian (std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back (static_cast<std::uint8_t> (value >> shift));
}

// A chunk: its length, its type, its data and the CRC of type and data.
void writeChunk (std::ofstream& file, const char (&type)[5], const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> chunk;
    appendBigEndian (chunk, static_cast<std::uint32_t> (data.size()));
    chunk.insert (chunk.end(), type, type + 4);
    chunk.insert (chunk.end(), data.begin(), data.end());
    // The CRC skips the four length bytes and covers only the type and the data, hence the offset
    // 4 and the length data.size() + 4.
    appendBigEndian (chunk, static_cast<std::uint32_t> (crc32 (0, chunk.data() + 4, static_cast<uInt> (data.size() + 4))));
    file.write (reinterpret_cast<const char*> (chunk.data()), static_cast<std::streamsize> (chunk.size()));
}
} // namespace

bool writePng (const RgbImage& image, const std::string& path)
{
    // This size check keeps the row copies below inside pixels.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<size_t> (image.width) * static_cast<size_t> (image.height) * 3)
        return false;

    // Each row behind a filter byte of 0 (none), the whole compressed as one zlib stream.
    const auto rowBytes = static_cast<size_t> (image.width) * 3;
    std::vector<std::uint8_t> rows;
    rows.reserve ((rowBytes + 1) * static_cast<size_t> (image.height));

    for (size_t row = 0; row < static_cast<size_t> (image.height); ++row)
    {
        // A 2 by 1 image gives rowBytes 6 and rows of 7 bytes: the filter byte 0, then the six
        // samples.
        rows.push_back (0);
        rows.insert (rows.end(), image.pixels.begin() + static_cast<std::ptrdiff_t> (row * rowBytes),
                     image.pixels.begin() + static_cast<std::ptrdiff_t> ((row + 1) * rowBytes));
    }

    // compressBound gives the worst case, and compress writes the real size back into
    // compressedSize, which the resize below trims to.
    auto compressedSize = compressBound (static_cast<uLong> (rows.size()));
    std::vector<std::uint8_t> compressed (compressedSize);

    if (compress (compressed.data(), &compressedSize, rows.data(), static_cast<uLong> (rows.size())) != Z_OK)
        return false;

    compressed.resize (compressedSize);

    std::vector<std::uint8_t> header;
    appendBigEndian (header, static_cast<std::uint32_t> (image.width));
    appendBigEndian (header, static_cast<std::uint32_t> (image.height));
    header.insert (header.end(), { 8, 2, 0, 0, 0 }); // 8 bits per sample, RGB, deflate, adaptive filtering, no interlace

    std::ofstream file (path, std::ios::binary);
    const std::uint8_t signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    file.write (reinterpret_cast<const char*> (signature), sizeof (signature));
    writeChunk (file, "IHDR", header);
    writeChunk (file, "IDAT", compressed);
    writeChunk (file, "IEND", {});
    // Stream writes do not throw, so a file that failed to open, or a write that failed, shows
    // only in the state checked here.
    return static_cast<bool> (file);
}
