/*
 * Serialises a path into SVG path data and wraps it in a one-path document whose width and height
 * in millimetres equal its view box, so one user unit is one millimetre. Two helpers scale a path
 * into a box at the origin, with or without keeping its proportions.
 */
#include "SvgDocument.h"

namespace
{
juce::String number (float value)
{
    // Four decimals of a millimetre are far below a pixel at any size the plug-in draws.
    auto text = juce::String (value, 4);

    // Trailing zeros, then a bare point, are stripped, but only while a point is present, so "100"
    // keeps its zeros. For example, 3.0 gives "3.0000" and then "3", and 12.5 gives "12.5".
    while (text.containsChar ('.') && (text.endsWithChar ('0') || text.endsWithChar ('.')))
        text = text.dropLastCharacters (1);

    // A tiny negative value rounds to "-0.0000", which is stripped to "-0" and written as "0".
    return text == "-0" ? "0" : text;
}

juce::String point (float x, float y) { return number (x) + " " + number (y); }

// Every element becomes an absolute command, and all commands are joined with spaces. A cubic uses
// all three of its points and a quadratic uses two.
juce::String pathData (const juce::Path& shape)
{
    juce::StringArray commands;

    for (juce::Path::Iterator it (shape); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: commands.add ("M" + point (it.x1, it.y1)); break;
            case juce::Path::Iterator::lineTo:          commands.add ("L" + point (it.x1, it.y1)); break;
            case juce::Path::Iterator::quadraticTo:     commands.add ("Q" + point (it.x1, it.y1) + " " + point (it.x2, it.y2)); break;
            case juce::Path::Iterator::cubicTo:
                commands.add ("C" + point (it.x1, it.y1) + " " + point (it.x2, it.y2) + " " + point (it.x3, it.y3));
                break;
            case juce::Path::Iterator::closePath:       commands.add ("Z"); break;
            default: break;
        }
    }

    return commands.joinIntoString (" ");
}
} // namespace

juce::String createSvgDocument (const juce::Path& shape, float viewBoxWidthMm, float viewBoxHeightMm)
{
    // The size attributes get six decimals, unlike the four used in the path data.
    const auto width = juce::String (viewBoxWidthMm, 6);
    const auto height = juce::String (viewBoxHeightMm, 6);

    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "mm\" height=\"" + height + "mm\""
           " viewBox=\"0 0 " + width + " " + height + "\">\n"
           "  <path fill=\"#000000\" d=\"" + pathData (shape) + "\"/>\n"
           "</svg>\n";
}

juce::Path fittedInto (const juce::Path& shape, float width, float height)
{
    auto fitted = shape;
    fitted.applyTransform (shape.getTransformToScaleToFit (0.0f, 0.0f, width, height, true, juce::Justification::centred));
    return fitted;
}

juce::Path stretchedOnto (const juce::Path& shape, float width, float height)
{
    auto stretched = shape;
    // Without kept proportions, each axis is scaled on its own to exactly width by height.
    stretched.applyTransform (shape.getTransformToScaleToFit (0.0f, 0.0f, width, height, false));
    return stretched;
}
