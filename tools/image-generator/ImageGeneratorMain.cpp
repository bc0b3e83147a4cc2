// Draws the editor's images and icons in the project's own fonts:
//
//   sorvane-image-generator <resources folder>
//
// reads <resources>/fonts and writes <resources>/images/*.png and <resources>/icons/*.svg.

#include "ArtworkFonts.h"
#include "IconShapes.h"
#include "RasterArtwork.h"
#include "SvgDocument.h"

#include <iostream>

namespace
{
// An existing file is deleted first, because a juce::FileOutputStream opened on an existing file
// writes at its end.
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

int main (int argc, char* argv[])
{
    // Exits with 2 for wrong usage, 1 for any load or write failure, and 0 on success.
    if (argc != 2)
    {
        std::cerr << "usage: sorvane-image-generator <resources folder>\n";
        return 2;
    }

    // A relative argument is taken from the working directory; an absolute one is used as it
    // stands.
    const juce::File resources (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const ArtworkFonts fonts (resources.getChildFile ("fonts"));

    // Stops before anything is written if either font failed to load.
    if (! fonts.isValid())
    {
        std::cerr << "cannot load the fonts from " << resources.getChildFile ("fonts").getFullPathName() << "\n";
        return 1;
    }

    const auto images = resources.getChildFile ("images");
    const auto icons = resources.getChildFile ("icons");
    // A directory that cannot be made shows up later as a failed write.
    images.createDirectory();
    icons.createDirectory();

    // The first failed write ends the run, and files written before it stay.
    for (const auto& artwork : createRasterArtwork (fonts))
    {
        if (! writePng (artwork.image, images.getChildFile (artwork.fileName)))
        {
            std::cerr << "cannot write " << artwork.fileName << "\n";
            return 1;
        }
    }

    for (const auto& icon : createIconShapes (fonts))
    {
        if (! icons.getChildFile (icon.fileName).replaceWithText (createSvgDocument (icon.shape, icon.viewBoxWidth, icon.viewBoxHeight)))
        {
            std::cerr << "cannot write " << icon.fileName << "\n";
            return 1;
        }
    }

    std::cout << "wrote the images to " << images.getFullPathName() << " and the icons to " << icons.getFullPathName() << "\n";
    return 0;
}
