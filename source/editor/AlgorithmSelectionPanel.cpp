/*
 * Draws one hexagonal algorithm button and handles its pointer and clicks. A transparent
 * TextButton covers the panel: clicks reach buttonClicked, and a mouse listener on the button
 * forwards enter and exit, which set a target offset and start the timer. timerCallback moves
 * currentOffset and repaints, while paint and hitTest derive the hexagon from offsets through
 * hexagonAt and dropAt. selected decides the fill, the lettering colour and whether the panel
 * sinks when the pointer leaves.
 */
#include "AlgorithmSelectionPanel.h"

#include "AlgorithmSelector.h"
#include "HexBackground.h"
#include "HexGridColorManager.h"
#include "MainComponent.h"

namespace
{
// The algorithm whose choice is called `name`, or -1.
int algorithmNamed (const juce::String& name)
{
    // Names are compared exactly; the selector names each panel from the catalogue.
    for (const auto& facts : algorithmCatalogue)
        if (name == facts.name)
            return numberOf (facts.id);

    return -1;
}
} // namespace

// offsetStep spreads the whole way over 200 × 30 / 1000 = 6 steps: 0.14 / 6 ≈ 0.0233 of the height
// per tick.
AlgorithmSelectionPanel::AlgorithmSelectionPanel (AlgorithmSelector* owner, sor::HexGridColorManager* colours,
                                                  MainComponent* knobPage)
    : selector (owner),
      colourManager (colours),
      mainComponent (knobPage),
      offsetStep ((raisedOffset - dormantOffset)
                  / (static_cast<float> (animationDurationMs) * static_cast<float> (timerIntervalMs) / 1000.0f)),
      letteringColour (generalColours["categoryLettering"]),
      selectedLetteringColour (generalColours["white"]),
      dormantColour (generalColours["backgroundAlgoSelDormant"])
{
    setLookAndFeel (&hexLookAndFeel);
    addAndMakeVisible (button);
    button.addListener (this);
    // The panel follows the pointer over the button that covers it.
    button.addMouseListener (this, false);
}

AlgorithmSelectionPanel::~AlgorithmSelectionPanel()
{
    button.removeListener (this);
    button.removeMouseListener (this);
    // Cleared before the hexLookAndFeel member is destroyed, since JUCE expects no component to
    // still use a look-and-feel being deleted.
    setLookAndFeel (nullptr);
}

void AlgorithmSelectionPanel::select()
{
    currentOffset = targetOffset = raisedOffset;
    selected = true;
}

void AlgorithmSelectionPanel::deselect()
{
    setTargetOffset (dormantOffset);
    selected = false;
}

void AlgorithmSelectionPanel::setTargetOffset (float offset)
{
    targetOffset = offset;
    // Restarting also resets the countdown, so the next tick comes a full interval later.
    startTimer (timerIntervalMs);
}

void AlgorithmSelectionPanel::setAlgorithmName (const juce::String& name)
{
    algorithmName = name;
    button.setName (name);
}

void AlgorithmSelectionPanel::setButtonTooltip (const juce::String& tooltip)
{
    button.setTooltip (tooltip);
}

void AlgorithmSelectionPanel::mouseEnter (const juce::MouseEvent&)
{
    setTargetOffset (raisedOffset);
}

void AlgorithmSelectionPanel::mouseExit (const juce::MouseEvent&)
{
    // The chosen panel stays raised after the pointer leaves.
    if (! selected)
        setTargetOffset (dormantOffset);
}

void AlgorithmSelectionPanel::buttonClicked (juce::Button* clicked)
{
    if (clicked != &button)
        return;

    // deselectAll sinks every panel, this one too, so it must come before this panel raises itself
    // and sets selected.
    selector->deselectAll();
    setTargetOffset (raisedOffset);
    selected = true;

    const int algorithm = algorithmNamed (button.getName());

    // An unknown name leaves the panel shown as chosen without telling the colours or the knob
    // page.
    if (algorithm < 0)
        return;

    colourManager->setAlgorithm (algorithm);
    mainComponent->setAlgorithm (algorithm);
}

void AlgorithmSelectionPanel::timerCallback()
{
    const float a = currentOffset, b = targetOffset, p = previousOffset;

    // Compares the target with the previous offset: a move ends one step past its target, and the
    // next tick puts the panel on it.
    if ((a >= b && p > b) || (a <= b && b > p))
    {
        previousOffset = a;
        currentOffset = b > a ? a - offsetStep : a + offsetStep;
        repaint();
        return;
    }

    currentOffset = previousOffset = b;
    repaint();
    stopTimer();
}

void AlgorithmSelectionPanel::resized()
{
    button.setBounds (getLocalBounds());
}

bool AlgorithmSelectionPanel::hitTest (int x, int y)
{
    // Raised or at rest: a pointer resting on the hexagon keeps it while it rises or sinks. A
    // pixel counts when the hexagon reaches any of its corners.
    const auto raised = hexagonAt (raisedOffset), atRest = hexagonAt (dormantOffset);

    for (const auto& corner : { juce::Point<int> { x, y }, { x + 1, y }, { x, y + 1 }, { x + 1, y + 1 } })
        if (raised.contains (corner.toFloat()) || atRest.contains (corner.toFloat()))
            return true;

    return false;
}

juce::Path AlgorithmSelectionPanel::hexagonAt (float offset) const
{
    // For a 100 × 84 panel: half-width 46.5, corner radius 53.7, x 3.5, and y 2.94 plus the drop
    // plus 13.4.
    const float w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    const float halfWidth = w * hexWidthProportion * 0.5f;
    const float cornerRadius = halfWidth * hexHeightFactor;

    return hexagonPath ((1.0f - hexWidthProportion) * w * 0.5f,
                        (1.0f - hexWidthProportion) * h * 0.5f + dropAt (offset) + 0.25f * cornerRadius, halfWidth);
}

float AlgorithmSelectionPanel::dropAt (float offset) const
{
    // Truncated to whole pixels so hexagon and lettering move together: 84 × 0.14 = 11.76 gives
    // 11.
    return static_cast<float> (static_cast<int> (static_cast<float> (getHeight()) * offset));
}

void AlgorithmSelectionPanel::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    const float w = static_cast<float> (W), h = static_cast<float> (H);
    const float drop = dropAt (currentOffset);

    if (selected)
    {
        // The gradient runs from a quarter of the way in to three quarters: W 120 and H 84 give
        // (30, 21) to (90, 63).
        const int q = 3 * W / 12, r = 3 * H / 12;
        g.setGradientFill (juce::ColourGradient (gradientStartColour, static_cast<float> (q), static_cast<float> (r),
                                                 gradientEndColour, static_cast<float> (q + juce::jmax (0, W - 2 * q)),
                                                 static_cast<float> (r + juce::jmax (0, H - 2 * r)), false));
    }
    else
    {
        g.setColour (dormantColour);
    }

    g.fillPath (hexagonAt (currentOffset));

    // Bold is added to the member font on each paint; the height set next keeps that font and only
    // changes its size, 13 for H 84.
    font.setStyleFlags (font.getStyleFlags() | juce::Font::bold);
    g.setFont (font);
    g.setFont (static_cast<float> (H * 13 / 84));
    g.setColour (selected ? selectedLetteringColour : letteringColour);
    // The text box starts at the drop, so the name moves with the hexagon, and spans 8/14 of the
    // height.
    g.drawText (algorithmName, juce::Rectangle<float> (0.0f, drop, w, h - juce::jmin (h, h * 6.0f / 14.0f)),
                juce::Justification::centred, true);
}
