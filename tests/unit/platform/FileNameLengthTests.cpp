/*
 * Checks that Platform::fileNameLength counts a name in the units of its platform's file systems,
 * with onThisPlatform picking the UTF-8 byte count or the UTF-16 unit count. The mixed case sums
 * the others: 1 + 2 + 3 + 4 = 10 bytes, and 1 + 1 + 1 + 2 = 5 units.
 */
#include "platform/FileNameLength.h"
#include "support/PlatformExpectation.h"

#include <gtest/gtest.h>

namespace
{
TEST (FileNameLength, CountsTheUnitsOfThisPlatformsFileSystems)
{
    struct Case
    {
        const char* utf8;
        int utf8Bytes, utf16Units;
    };

    const Case cases[] {
        { "", 0, 0 },
        { "Hall.sorpreset", 14, 14 },
        { "\xc3\xa9", 2, 1 },         // é
        { "\xe9\xa6\x99", 3, 1 },     // 香
        { "\xf0\x9d\x84\x9e", 4, 2 }, // 𝄞, outside the Basic Multilingual Plane
        { "a\xc3\xa9\xe9\xa6\x99\xf0\x9d\x84\x9e", 10, 5 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Platform::fileNameLength (juce::String::fromUTF8 (c.utf8)), onThisPlatform (c.utf8Bytes, c.utf16Units)) << c.utf8;
}
} // namespace
