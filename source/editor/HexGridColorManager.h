#pragma once

#include "HexBackground.h"
#include "HexCell.h"
#include "HexColorGrid.h"
#include "SorColors.h"
#include "SorLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace sor
{
// Owns the colours of the hexagon grid: each algorithm's finished grid, the grid shown now, the
// four knob looks and the components that sit on cells. A change of algorithm spreads the new
// colours and knob look over the grid as a wave, ring by ring from the algorithm's selector
// cell, slowing as it grows. The background only paints what it is handed.
class HexGridColorManager : public SorColors, public juce::Timer
{
public:
    explicit HexGridColorManager (HexBackground* backgroundToColour);
    ~HexGridColorManager() override;

    // Starts a wave toward an algorithm (0..3). Any other number prints "Value is out of range."
    // and changes nothing.
    void setAlgorithm (int algorithm);

    // Shows an algorithm's grid and gradient at once, without a wave.
    void showAtOnce (int algorithm);

    // Stops a wave where it is; the grid stays as painted so far.
    void stopAnimation();

    std::set<HexCell> neighboursOf (HexCell) const;

    // Registers a component on a cell. A cell keeps the component it got first.
    void addComponent (HexCell, std::shared_ptr<juce::Component>);

    // The knob look of an algorithm (0..3).
    juce::LookAndFeel& knobLookAndFeel (std::size_t algorithm);

    // One tick of the wave.
    void timerCallback() override;

    bool isWaveRunning() const { return isTimerRunning(); }

    const std::size_t columns = 10;
    const std::size_t rows = 6;
    HexBackground* const background; // not owned

    std::array<HexColorGrid, AlgorithmNumber::count> colourGrids;
    HexColorGrid displayedGrid;
    std::size_t currentAlgorithm = 0;

    static constexpr int waveRate = 110; // ticks per second
    const std::array<HexCell, AlgorithmNumber::count> startCells { { { 3, 5 }, { 4, 5 }, { 5, 5 }, { 6, 5 } } };

private:
    void fillGrids();
    void restyle (juce::Component&);
    bool waveReachesNoNewCell();

    const int initialTickDelay = 1;
    const int initialStep = 2;
    int tickDelay = initialTickDelay; // ticks still to skip before the next ring
    int step = initialStep;           // ticks to skip after the next ring

    std::set<HexCell> visitedCells, frontCells, nextCells;
    std::unordered_map<HexCell, std::shared_ptr<juce::Component>, HexCellHash> components;

    HallLookAndFeel hallLookAndFeel;
    RoomLookAndFeel roomLookAndFeel;
    PlateLookAndFeel plateLookAndFeel;
    AirLookAndFeel airLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (HexGridColorManager)
};
} // namespace sor
