#include "RasterArtwork.h"

#include "SvgDocument.h"

namespace
{
juce::Image blankImage (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

juce::Colour whiteAt (int alpha) { return juce::Colours::white.withAlpha (static_cast<juce::uint8> (alpha)); }

// A sheen over the knob face: light from the upper left, fading out before the lower right, a
// bright rim arc on the lit side and a notch at twelve o'clock. The knob painter uses the
// top-left 212 x 212 pixels, so the disc is centred there.
juce::Image knobShine()
{
    auto image = blankImage (215, 215);
    juce::Graphics g (image);
    const juce::Point<float> centre (106.0f, 106.0f);
    const float radius = 104.0f;

    juce::Path disc;
    disc.addEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre));
    juce::Path notch;
    notch.addRectangle (centre.x - 4.0f, centre.y - radius - 1.0f, 8.0f, 16.0f);
    disc.setUsingNonZeroWinding (false);
    disc.addPath (notch);

    juce::ColourGradient light (whiteAt (96), 66.0f, 58.0f, whiteAt (0), 66.0f + 70.0f, 58.0f + 70.0f, true);
    light.addColour (0.45, whiteAt (40));
    g.setGradientFill (light);
    g.fillPath (disc);

    juce::Path rimArc;
    rimArc.addCentredArc (centre.x, centre.y, radius - 3.0f, radius - 3.0f, 0.0f, -2.4f, 0.6f, true);
    juce::ColourGradient rimLight (whiteAt (85), 30.0f, 30.0f, whiteAt (0), 120.0f, 120.0f, false);
    g.setGradientFill (rimLight);
    g.strokePath (rimArc, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

// A soft ring of light around the help toggle's disc, which covers the inner third of each side.
juce::Image corona()
{
    constexpr int size = 237;
    auto image = blankImage (size, size);
    juce::Graphics g (image);
    const float centre = 0.5f * static_cast<float> (size);

    juce::ColourGradient glow (whiteAt (0), centre, centre, whiteAt (0), centre + centre, centre, true);
    glow.addColour (0.55, whiteAt (0));
    glow.addColour (0.68, whiteAt (106));
    glow.addColour (0.78, whiteAt (60));
    g.setGradientFill (glow);
    g.fillAll();
    return image;
}

// The word Threshold, reading from bottom to top, a faint black print on the coloured cells.
juce::Image thresholdLabel (const ArtworkFonts& fonts)
{
    auto image = blankImage (68, 422);
    juce::Graphics g (image);

    auto word = fonts.textOutline ("Threshold", true, 100.0f, 0.06f);
    word.applyTransform (juce::AffineTransform::rotation (-0.5f * juce::MathConstants<float>::pi));
    word.applyTransform (word.getTransformToScaleToFit (juce::Rectangle<float> (68.0f, 422.0f).reduced (6.0f, 4.0f), true));

    g.setColour (juce::Colours::black.withAlpha (static_cast<juce::uint8> (52)));
    g.fillPath (word);
    return image;
}

// A product name as a white word mark, set to the right, since the editor puts it top right.
juce::Image titleLogo (const ArtworkFonts& fonts, const juce::String& name, int width, int height)
{
    auto image = blankImage (width, height);
    juce::Graphics g (image);

    auto word = fonts.textOutline (name, true, 100.0f, 0.2f);
    const auto area = juce::Rectangle<float> (static_cast<float> (width), static_cast<float> (height)).reduced (0.04f * static_cast<float> (height), 0.2f * static_cast<float> (height));
    word.applyTransform (word.getTransformToScaleToFit (area, true, juce::Justification::centredRight));

    g.setColour (juce::Colours::white);
    g.fillPath (word);
    return image;
}

// The maker's small logo for dark backgrounds: the initials in a pointy-top hexagon, whose
// proportions (2 : 1.1547) the image's 286 x 330 pixels follow.
juce::Image smallMakerLogo (const ArtworkFonts& fonts)
{
    constexpr int width = 286, height = 330;
    auto image = blankImage (width, height);
    juce::Graphics g (image);
    const juce::Point<float> centre (0.5f * width, 0.5f * height);
    const float stroke = 14.0f;
    const float radius = 0.5f * height - stroke;

    juce::Path hexagon;
    hexagon.addPolygon (centre, 6, radius, 0.0f);
    g.setColour (juce::Colours::white);
    g.strokePath (hexagon, juce::PathStrokeType (stroke, juce::PathStrokeType::mitered));

    auto initials = fonts.textOutline ("VE", true, 100.0f, 0.04f);
    g.fillPath (fittedInto (initials, 0.9f * radius, 0.6f * radius),
                juce::AffineTransform::translation (centre.x - 0.45f * radius, centre.y - 0.3f * radius));
    return image;
}
} // namespace

std::vector<RasterArtwork> createRasterArtwork (const ArtworkFonts& fonts)
{
    return { { "KnobShine.png", knobShine() },
             { "corona.png", corona() },
             { "Threshold.png", thresholdLabel (fonts) },
             { "Sorvane.png", titleLogo (fonts, "SORVANE", 1600, 319) },
             { "brisoletLogo.png", titleLogo (fonts, "BRISOLET", 2431, 397) },
             { "VMXSmallLogoDarkBG_v1.png", smallMakerLogo (fonts) } };
}
