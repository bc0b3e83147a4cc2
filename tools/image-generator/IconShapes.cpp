/*
 * Builds the editor's seven vector icons, each with a file name, a view box in millimetres and an
 * outline. Each shape is drawn in whatever coordinates suit it. It is then placed in its box,
 * either by stretchedOnto, which scales each axis separately, or by fittedInto, which keeps its
 * proportions. The help icon and the two word marks take their outlines from the fonts, so those
 * must be loaded. Holes depend on the non-zero winding rule, so the help disc runs in whichever
 * direction opposes its question mark.
 */
#include "IconShapes.h"

#include "SvgDocument.h"

#include <cmath>

namespace
{
// The letters of the word mark drawn by both logo icons.
const juce::String makerName ("VELMORA");

// Twice the signed area of the flattened outline; its sign tells the direction it runs in.
float orientation (const juce::Path& shape)
{
    float sum = 0.0f;

    // The iterator yields straight segments from (x1, y1) to (x2, y2). Summing their cross
    // products is the shoelace formula; for example, a unit square traced one way gives 2, and
    // traced the other way gives -2.
    for (juce::PathFlatteningIterator it (shape); it.next();)
        sum += it.x1 * it.y2 - it.x2 * it.y1;

    return sum;
}

// A circle of four cubic arcs, running clockwise on screen or against it.
juce::Path circle (juce::Point<float> centre, float radius, bool clockwise)
{
    // 4/3 (sqrt 2 - 1), the handle length that lets one cubic closely follow a quarter circle.
    constexpr float kappa = 0.5522847f;
    const float k = kappa * radius;
    // With s = 1 the first arc runs from (r, 0) to (0, r), which is downward on screen where y
    // grows down, so the circle turns clockwise.
    const float s = clockwise ? 1.0f : -1.0f; // the direction of y at the quarter turns
    const auto at = [centre] (float dx, float dy) { return centre + juce::Point<float> (dx, dy); };

    juce::Path p;
    p.startNewSubPath (at (radius, 0.0f));
    p.cubicTo (at (radius, s * k), at (k, s * radius), at (0.0f, s * radius));
    p.cubicTo (at (-k, s * radius), at (-radius, s * k), at (-radius, 0.0f));
    p.cubicTo (at (-radius, -s * k), at (-k, -s * radius), at (0.0f, -s * radius));
    p.cubicTo (at (k, -s * radius), at (radius, -s * k), at (radius, 0.0f));
    p.closeSubPath();
    return p;
}

// A disc with a question mark cut out of it.
IconShape helpIcon (const ArtworkFonts& fonts)
{
    // The radius comes from the shorter side, about 24.9998.
    constexpr float width = 50.000092f, height = 49.999626f;
    const float radius = 0.5f * juce::jmin (width, height);
    const juce::Point<float> centre (0.5f * width, 0.5f * height);

    auto mark = fonts.textOutline ("?", true, 40.0f);
    // The mark is scaled to fit a box 0.7 r wide and 1.3 r tall, centred on the disc, keeping its
    // proportions.
    mark.applyTransform (mark.getTransformToScaleToFit (juce::Rectangle<float> (0.0f, 0.0f, 0.7f * radius, 1.3f * radius)
                                                            .withCentre (centre),
                                                        true));

    // The mark must run against the disc to come out as a hole under the non-zero rule.
    auto shape = circle (centre, radius, orientation (mark) < 0.0f);
    // The mark becomes extra subpaths of the disc's path.
    shape.addPath (mark);
    return { "helpmode.svg", width, height, shape };
}

// Two round-ended bars centred on the origin, each armLength long. They overlap in the middle but
// run the same way, so the non-zero rule fills the overlap once.
juce::Path plusSign (float armLength, float thickness)
{
    juce::Path p;
    p.addRoundedRectangle (-0.5f * armLength, -0.5f * thickness, armLength, thickness, 0.5f * thickness);
    p.addRoundedRectangle (-0.5f * thickness, -0.5f * armLength, thickness, armLength, 0.5f * thickness);
    return p;
}

IconShape saveIcon()
{
    constexpr float width = 36.797882f, height = 36.818298f;
    // The 1 x 1 plus is stretched a little differently on each axis to fill its near-square box.
    return { "plusPres.svg", width, height, stretchedOnto (plusSign (1.0f, 0.17f), width, height) };
}

IconShape deleteIcon()
{
    constexpr float width = 27.099396f, height = 27.086212f;
    auto cross = plusSign (1.0f, 0.17f);
    // A 45-degree turn makes the cross. Its bounds grow, but stretchedOnto rescales them to the
    // box.
    cross.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi * 0.25f));
    return { "delePres.svg", width, height, stretchedOnto (cross, width, height) };
}

juce::Path chevron (bool pointsLeft)
{
    juce::Path line;
    // An open polyline with its point at the left middle. Stroking it 0.2 wide extends the outline
    // 0.1 beyond the unit box, which stretchedOnto takes out again.
    line.startNewSubPath (0.62f, 0.0f);
    line.lineTo (0.0f, 0.5f * 1.0f);
    line.lineTo (0.62f, 1.0f);

    juce::Path outline;
    juce::PathStrokeType (0.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (outline, line);

    // Mirroring makes x negative, which stretchedOnto shifts back to the origin.
    if (! pointsLeft)
        outline.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f));

    return outline;
}

IconShape previousIcon()
{
    constexpr float width = 21.144714f, height = 28.288986f;
    return { "prevPres.svg", width, height, stretchedOnto (chevron (true), width, height) };
}

IconShape nextIcon()
{
    constexpr float width = 21.14502f, height = 28.288803f;
    return { "nextPres.svg", width, height, stretchedOnto (chevron (false), width, height) };
}

// The maker's name in bold capitals, letter-spaced until the mark has the given width over
// height, so that it fills its view box.
juce::Path makerWordMark (const ArtworkFonts& fonts, float aspect)
{
    constexpr float letterHeight = 100.0f;
    const auto markWithTracking = [&fonts] (float tracking) { return fonts.textOutline (makerName, true, letterHeight, tracking); };
    const auto aspectOf = [] (const juce::Path& mark) { return mark.getBounds().getWidth() / mark.getBounds().getHeight(); };

    // A bisection on tracking. When the middle value gives a mark narrower than the target aspect,
    // more tracking is needed, so the lower bound moves up. Forty halvings shrink the 1.05-wide
    // interval far below float precision, assuming that the aspect grows with tracking.
    float narrow = -0.05f, wide = 1.0f;
    for (int step = 0; step < 40; ++step)
    {
        const float middle = 0.5f * (narrow + wide);
        (aspectOf (markWithTracking (middle)) < aspect ? narrow : wide) = middle;
    }

    return markWithTracking (0.5f * (narrow + wide));
}

IconShape makerLogo (const ArtworkFonts& fonts)
{
    // The target aspect is about 9.02.
    constexpr float width = 162.061f, height = 17.96933f;
    return { "velmLogo.svg", width, height, fittedInto (makerWordMark (fonts, width / height), width, height) };
}

IconShape verticalMakerLogo (const ArtworkFonts& fonts)
{
    constexpr float width = 17.999999f, height = 137.00001f;
    // The upright box asks for height over width, about 7.61, so that after the quarter turn the
    // mark fills it.
    auto mark = makerWordMark (fonts, height / width);
    mark.applyTransform (juce::AffineTransform::rotation (-0.5f * juce::MathConstants<float>::pi)); // reads upward
    return { "velmLogoVertical.svg", width, height, fittedInto (mark, width, height) };
}
} // namespace

std::vector<IconShape> createIconShapes (const ArtworkFonts& fonts)
{
    // The order of the list is the order in which main writes the files.
    return { helpIcon (fonts), saveIcon(), deleteIcon(), previousIcon(), nextIcon(), makerLogo (fonts), verticalMakerLogo (fonts) };
}
