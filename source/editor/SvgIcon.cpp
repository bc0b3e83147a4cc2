/*
 * Turns SVG text into a single path and fills such paths scaled into a rectangle. The two fill
 * functions share one guard that skips drawing when the icon or the area lacks a finite, positive
 * extent.
 */
#include "SvgIcon.h"

namespace
{
bool canBeFitted (const juce::Path& icon, juce::Rectangle<float> area)
{
    const auto bounds = icon.getBounds();
    return bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f && area.getWidth() > 0.0f && area.getHeight() > 0.0f
           && bounds.isFinite() && area.isFinite();
}
} // namespace

std::unique_ptr<juce::Path> createPathFromSvg (const char* svgText)
{
    auto path = std::make_unique<juce::Path>();

    if (svgText == nullptr)
        return path;

    // Only a document whose root tag is svg goes to the drawable parser; anything else leaves the
    // path empty.
    if (const auto xml = juce::parseXML (juce::String::fromUTF8 (svgText)); xml != nullptr && xml->hasTagName ("svg"))
        if (const auto drawable = juce::Drawable::createFromSVG (*xml); drawable != nullptr)
            *path = drawable->getOutlineAsPath();

    return path;
}

void fillIconCentred (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area)
{
    if (canBeFitted (icon, area))
        g.fillPath (icon, icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
}

void fillIconStretched (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area)
{
    if (canBeFitted (icon, area))
        g.fillPath (icon, icon.getTransformToScaleToFit (area, false));
}
