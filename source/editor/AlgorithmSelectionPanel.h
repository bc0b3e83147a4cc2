#pragma once

#include "HexLookAndFeel.h"
#include "SorColors.h"

#include <juce_gui_basics/juce_gui_basics.h>

class AlgorithmSelector;
class MainComponent;

namespace sor
{
class HexGridColorManager;
}

// One hexagonal button of the algorithm selector, lettered with its algorithm's name. It rises
// while the pointer is over it and sinks back when the pointer leaves, unless it shows the chosen
// algorithm: the chosen panel stays raised and is filled with its algorithm's gradient. A click
// chooses its algorithm: the colours start their wave and the knob page and "algorithm" follow.
// It takes the pointer only on its hexagon; beside it, what lies behind stays reachable.
//
// The rise and fall are animated: every timerIntervalMs the drawn offset steps toward its target
// by a sixth of the way between raised and sunk, ending with one step past a target it reached
// and a last tick back onto it.
class AlgorithmSelectionPanel : public juce::Component,
                                public SorColors,
                                public juce::Timer,
                                public juce::Button::Listener
{
public:
    AlgorithmSelectionPanel (AlgorithmSelector*, sor::HexGridColorManager*, MainComponent*);
    ~AlgorithmSelectionPanel() override;

    // Shows the chosen state raised at once, without animating or repainting.
    void select();

    // No longer chosen: the panel sinks.
    void deselect();

    // Animates toward an offset (a fraction of the height: 0 raised, 0.14 sunk).
    void setTargetOffset (float offset);

    void setAlgorithmName (const juce::String&);
    void setButtonTooltip (const juce::String&);

    bool isSelected() const noexcept { return selected; }
    float getCurrentOffset() const noexcept { return currentOffset; }
    juce::Button& getButton() noexcept { return button; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    bool hitTest (int x, int y) override;
    void timerCallback() override;
    void buttonClicked (juce::Button*) override;

    static constexpr float raisedOffset = 0.0f;
    static constexpr float dormantOffset = 0.14f;
    static constexpr int timerIntervalMs = 30;
    static constexpr int animationDurationMs = 200;

    // The selected fill's gradient, given by the selector.
    juce::Colour gradientStartColour { 0xfff08080 };
    juce::Colour gradientEndColour { 0xffbdb76b };

private:
    // The hexagon as drawn at an offset, and how far the offset moves it and the name down, in
    // whole pixels.
    juce::Path hexagonAt (float offset) const;
    float dropAt (float offset) const;

    HexLookAndFeel hexLookAndFeel; // set on the panel, so the button draws with it
    AlgorithmSelector* const selector;
    sor::HexGridColorManager* const colourManager;
    MainComponent* const mainComponent;
    float targetOffset = dormantOffset;
    float previousOffset = dormantOffset;
    float currentOffset = dormantOffset;
    const float offsetStep;
    juce::TextButton button; // covers the panel and takes the clicks; draws nothing
    bool selected = false;
    const float hexWidthProportion = 0.93f;
    const float hexHeightFactor = 1.1547005f; // a corner's distance from the centre over the half-width
    juce::String algorithmName;
    juce::Font font;
    const juce::Colour letteringColour;
    const juce::Colour selectedLetteringColour;
    const juce::Colour dormantColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlgorithmSelectionPanel)
};
