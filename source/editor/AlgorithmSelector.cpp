/*
 * Builds the four algorithm panels, colours and names each from its algorithm's tables, and places
 * them on the background's selector cells. Panels reach back through the selector pointer to
 * deselect all when one is clicked.
 */
#include "AlgorithmSelector.h"

#include "HexBackground.h"
#include "HexGridColorManager.h"

AlgorithmSelector::AlgorithmSelector (sor::HexGridColorManager* colours, MainComponent* knobPage)
    : colourManager (colours),
      panels { { { this, colours, knobPage }, { this, colours, knobPage }, { this, colours, knobPage },
                 { this, colours, knobPage } } }
{
    // Indexed like the panels, in catalogue order, for each panel's tooltip.
    const char* helpKeys[] { "hallPanel", "roomPanel", "platePanel", "airPanel" };

    for (std::size_t algorithm = 0; algorithm < panels.size(); ++algorithm)
    {
        auto& panel = panels[algorithm];
        // The chosen fill runs from the algorithm's ducking colour to its tone colour.
        panel.gradientStartColour = algorithmColours[algorithm]["ducking"];
        panel.gradientEndColour = algorithmColours[algorithm]["tone"];
        panel.setAlgorithmName (algorithmCatalogue[algorithm].name);
        panel.setButtonTooltip (getTooltip (helpKeys[algorithm]));
    }

    for (auto& panel : panels)
        addAndMakeVisible (panel);
}

AlgorithmSelector::~AlgorithmSelector() = default;

void AlgorithmSelector::selectAlgorithm (int algorithm)
{
    // Only the named panel is raised; the others keep their state.
    if (AlgorithmNumber::isValidOrReport (algorithm))
        panels[static_cast<std::size_t> (algorithm)].select();
}

void AlgorithmSelector::deselectAll()
{
    for (auto& panel : panels)
        panel.deselect();
}

void AlgorithmSelector::resized()
{
    // Hall on the selector cell of column 3, Room on 4, Plate on 5, Air on 6.
    for (std::size_t algorithm = 0; algorithm < panels.size(); ++algorithm)
        panels[algorithm].setBounds (colourManager->background->getSelectorCellBounds (3 + algorithm));
}
