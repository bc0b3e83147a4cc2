#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An image of 8-bit RGB pixels, row after row from the top.
struct RgbImage
{
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 3 bytes
};

// Writes the image as a PNG file (8-bit RGB, no interlacing); returns whether it could.
bool writePng (const RgbImage&, const std::string& path);
