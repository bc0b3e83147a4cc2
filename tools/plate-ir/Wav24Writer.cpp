/*
 * Serialises 24-bit stereo PCM as a WAVE file. LittleEndianBytes collects the whole file in
 * memory, the header chunks first and then the interleaved frames. writeWav24 then writes that
 * buffer in one go.
 */
#include "Wav24Writer.h"

#include <fstream>

namespace plateir
{
namespace
{
    // Byte-by-byte little-endian output, independent of the host's byte order.
    class LittleEndianBytes
    {
    public:
        // Copies four characters and drops the terminator.
        void text (const char (&fourCharacters)[5]) { bytes.append (fourCharacters, 4); }
        void u16 (std::uint32_t value) { put (value, 2); }
        void u32 (std::uint32_t value) { put (value, 4); }
        // The cast keeps the two's complement bits, and the low three bytes form the 24-bit
        // sample, so -1 becomes ff ff ff.
        void s24 (std::int32_t value) { put (static_cast<std::uint32_t> (value), 3); }
        const std::string& data() const { return bytes; }

    private:
        void put (std::uint32_t value, int byteCount)
        {
            for (int i = 0; i < byteCount; ++i)
                bytes.push_back (static_cast<char> ((value >> (8 * i)) & 0xffu));
        }

        std::string bytes;
    };
} // namespace

bool writeWav24 (const std::string& path, const PcmStereo24& pcm, int sampleRate)
{
    constexpr std::uint32_t channels = 2;
    constexpr std::uint32_t bytesPerSample = 3;
    constexpr std::uint32_t blockAlign = channels * bytesPerSample;
    // The frame count comes from the left channel, so the right channel must be at least as long.
    const auto frames = static_cast<std::uint32_t> (pcm.left.size());
    const std::uint32_t dataBytes = frames * blockAlign;

    LittleEndianBytes out;
    out.text ("RIFF");
    // 4 for WAVE, 8 + 16 for the fmt chunk and 8 + data. 12000 frames give 72000 data bytes, and
    // 72036 here.
    out.u32 (4 + (8 + 16) + (8 + dataBytes));
    out.text ("WAVE");

    out.text ("fmt ");
    out.u32 (16);
    out.u16 (1); // integer PCM
    out.u16 (channels);
    out.u32 (static_cast<std::uint32_t> (sampleRate));
    // The byte rate: 48000 Hz times 6 bytes is 288000.
    out.u32 (static_cast<std::uint32_t> (sampleRate) * blockAlign);
    out.u16 (blockAlign);
    out.u16 (8 * bytesPerSample);

    out.text ("data");
    out.u32 (dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        out.s24 (pcm.left[i]);
        out.s24 (pcm.right[i]);
    }

    std::ofstream file (path, std::ios::binary | std::ios::trunc);
    file.write (out.data().data(), static_cast<std::streamsize> (out.data().size()));
    // False if opening or writing the file failed.
    return static_cast<bool> (file);
}
} // namespace plateir
