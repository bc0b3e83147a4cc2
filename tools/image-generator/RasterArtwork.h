#pragma once

#include "ArtworkFonts.h"

// The editor's PNG images, each at the pixel size at which the plug-in expects it.
struct RasterArtwork
{
    const char* fileName;
    juce::Image image;
};

std::vector<RasterArtwork> createRasterArtwork (const ArtworkFonts& fonts);
