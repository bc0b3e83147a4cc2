#pragma once

#include "AlgorithmNumber.h"
#include "AlgorithmSelectionPanel.h"
#include "SorColors.h"
#include "TooltipTexts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The row of four hexagonal algorithm buttons, Hall, Room, Plate and Air, on the selector cells of
// the bottom row of the hexagon grid. A transparent layer over the whole editor; only its panels
// draw and take the pointer.
class AlgorithmSelector : public juce::Component, public SorColors, public TooltipTexts
{
public:
    AlgorithmSelector (sor::HexGridColorManager*, MainComponent*);
    ~AlgorithmSelector() override;

    // Shows an algorithm (0..3) as chosen; any other number prints "Value is out of range." and
    // changes nothing.
    void selectAlgorithm (int algorithm);

    // No panel is chosen any more; every panel sinks.
    void deselectAll();

    AlgorithmSelectionPanel& getPanel (std::size_t algorithm) { return panels[algorithm]; }

    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    sor::HexGridColorManager* const colourManager;
    std::array<AlgorithmSelectionPanel, AlgorithmNumber::count> panels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlgorithmSelector)
};
