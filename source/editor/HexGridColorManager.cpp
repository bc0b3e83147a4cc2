/*
 * Keeps one colour grid per algorithm and animates the background from one to another as a wave.
 * Starting from the chosen algorithm's start cell, each timer tick recolours the current front of
 * cells, restyles any component registered on them, and moves the front to their not-yet-visited
 * neighbours. The pause between rings grows up to a cap. When no new cell is reachable, the whole
 * displayed grid snaps to the target. showAtOnce skips the wave entirely.
 */
#include "HexGridColorManager.h"

#include "editions/EditionConfig.h"

#if EDITION_HAS_LEVEL_METERS
    #include "DuckingMeter.h"
#endif

#include <iostream>

namespace
{
// A section's key in the algorithm colour table, with the cells it covers.
struct CellGroup
{
    const char* colourKey;
    std::vector<HexCell> cells;
};

const std::vector<HexCell> toneCells { { 4, 2 }, { 5, 2 }, { 4, 3 }, { 4, 4 } };
const std::vector<HexCell> shapeCells { { 6, 2 }, { 5, 3 }, { 5, 4 } };
const std::vector<HexCell> dampingCells { { 7, 2 }, { 6, 3 }, { 6, 4 } };
const std::vector<HexCell> modCells { { 8, 2 }, { 7, 3 }, { 7, 4 } };
const std::vector<HexCell> duckingCells { { 9, 2 }, { 8, 3 }, { 8, 4 }, { 9, 3 }, { 9, 4 } };

// The knob sections of the grid, coloured over the background in this order; no cell lies in two
// groups. The compact edition's three sections take the colours of the full edition's next ones.
const std::vector<CellGroup>& sectionGroups()
{
    // Both lists are built on first call; which one is returned is fixed at compile time.
    static const std::vector<CellGroup> fullGroups {
        { "tone", toneCells }, { "shape", shapeCells }, { "damping", dampingCells },
        { "mod", modCells },   { "ducking", duckingCells },
    };
    static const std::vector<CellGroup> compactGroups {
        { "tone", toneCells },
        { "damping", shapeCells },
        { "ducking", dampingCells },
    };
    return EditionConfig::isCompact ? compactGroups : fullGroups;
}

// The delay after a ring grows by half again each time, up to this many ticks.
constexpr int longestStep = 8;
// Each ring's pause is multiplied by this factor and truncated toward zero.
constexpr float stepGrowth = 1.54f;
} // namespace

namespace sor
{
HexGridColorManager::HexGridColorManager (HexBackground* backgroundToColour)
    : background (backgroundToColour),
      colourGrids { { { columns, rows, 0, 0xff000000 }, { columns, rows, 1, 0xff000000 },
                      { columns, rows, 2, 0xff000000 }, { columns, rows, 3, 0xff000000 } } },
      displayedGrid (columns, rows, 0, 0xff000000)
{
    // The displayed grid starts as algorithm 0's colours, with no wave running.
    fillGrids();
    displayedGrid = colourGrids[0];
}

// The registry may hold the last shares of the knobs, so none of them may be left pointing at
// the knob looks that go with this object.
HexGridColorManager::~HexGridColorManager()
{
    // Stopping the timer first means no tick can run after the loop below detaches the looks.
    stopTimer();

    for (auto& [cell, component] : components)
        component->setLookAndFeel (nullptr);
}

void HexGridColorManager::fillGrids()
{
    // Each algorithm's grid is first filled with its background colour. Then each section's cells
    // are overwritten with that section's colour, skipping any cell outside the grid.
    for (std::size_t algorithm = 0; algorithm < colourGrids.size(); ++algorithm)
    {
        auto& table = algorithmColours[algorithm];
        auto& grid = colourGrids[algorithm];

        for (auto& row : grid.cells)
            std::fill (row.begin(), row.end(), table["background"].getARGB());

        for (const auto& group : sectionGroups())
            for (const auto cell : group.cells)
                if (static_cast<std::size_t> (cell.row) < rows && static_cast<std::size_t> (cell.column) < columns)
                    grid.cells[static_cast<std::size_t> (cell.row)][static_cast<std::size_t> (cell.column)]
                        = table[group.colourKey].getARGB();
    }
}

void HexGridColorManager::setAlgorithm (int algorithm)
{
    // An out-of-range number changes nothing shown.
    if (! AlgorithmNumber::isValidOrReport (algorithm))
        return;

    // Any running wave is reset first, so the new one starts from its own start cell. Cells the
    // old wave already coloured keep those colours until the new wave reaches them.
    stopAnimation();
    currentAlgorithm = static_cast<std::size_t> (algorithm);
    // The gradient switches on the next repaint; only the cells animate.
    background->setGradientColour (algorithmColours[currentAlgorithm]["gradient"]);

    startTimer (1000 / waveRate);

    // The wave begins at the algorithm's start cell, and the first tick waits out the tickDelay
    // that stopAnimation reset.
    frontCells = { startCells[currentAlgorithm] };
}

void HexGridColorManager::showAtOnce (int algorithm)
{
    stopAnimation();
    // Unlike setAlgorithm, an out-of-range number is passed through AlgorithmNumber::clamped, and
    // the whole grid is copied and repainted in one step.
    currentAlgorithm = AlgorithmNumber::clamped (algorithm);
    displayedGrid = colourGrids[currentAlgorithm];
    background->setGradientColour (algorithmColours[currentAlgorithm]["gradient"]);
    background->setColourGrid (displayedGrid);
    background->repaint();
}

void HexGridColorManager::stopAnimation()
{
    stopTimer();
    tickDelay = initialTickDelay;
    visitedCells.clear();
    frontCells.clear();
    nextCells.clear();
    step = initialStep;
}

std::set<HexCell> HexGridColorManager::neighboursOf (HexCell cell) const
{
    const int c = cell.column, r = cell.row;
    // Odd rows sit half a cell right, so the diagonal neighbours above and below are one column
    // right on odd rows and one left on even rows. For example, (4, 3) gives (4, 2), (4, 4), (5,
    // 3), (3, 3), (5, 4) and (5, 2). Off-grid candidates are dropped, so edge cells get fewer than
    // six.
    const bool oddRow = (r % 2) != 0;
    const int diagonalColumn = oddRow ? c + 1 : c - 1;
    const HexCell candidates[] { { c, r - 1 }, { c, r + 1 }, { c + 1, r }, { c - 1, r },
                                 { diagonalColumn, r + 1 }, { diagonalColumn, r - 1 } };

    std::set<HexCell> neighbours;

    for (const auto candidate : candidates)
        if (candidate.column >= 0 && static_cast<std::size_t> (candidate.column) < columns && candidate.row >= 0
            && static_cast<std::size_t> (candidate.row) < rows)
            neighbours.insert (candidate);

    return neighbours;
}

void HexGridColorManager::addComponent (HexCell cell, std::shared_ptr<juce::Component> component)
{
    // The shared pointer keeps the component alive while it is registered here; timerCallback
    // restyles it when the wave reaches its cell.
    components.emplace (cell, std::move (component));
}

juce::LookAndFeel& HexGridColorManager::knobLookAndFeel (std::size_t algorithm)
{
    // The array order pairs these four looks with algorithm numbers 0 to 3, and the index passes
    // through AlgorithmNumber::clamped first.
    juce::LookAndFeel* looks[] { &hallLookAndFeel, &roomLookAndFeel, &plateLookAndFeel, &airLookAndFeel };
    return *looks[AlgorithmNumber::clamped (static_cast<long long> (algorithm))];
}

void HexGridColorManager::restyle (juce::Component& component)
{
#if EDITION_HAS_LEVEL_METERS
    // A ducking meter takes the algorithm's shape colour for its level bar instead of a knob
    // look-and-feel.
    if (auto* meter = dynamic_cast<DuckingMeter*> (&component))
    {
        meter->setLevelColour (algorithmColours[currentAlgorithm]["shape"]);
        return;
    }
#endif

    component.setLookAndFeel (&knobLookAndFeel (currentAlgorithm));
}

void HexGridColorManager::timerCallback()
{
    // The countdown runs before any work, so a ring waits tickDelay timer periods after the
    // previous one.
    if (tickDelay > 0)
    {
        --tickDelay;
        return;
    }

    const auto& target = colourGrids[currentAlgorithm];

    // Each front cell has its component restyled, takes its target colour, adds its neighbours to
    // the next ring and is marked visited.
    for (const auto cell : frontCells)
    {
        if (const auto found = components.find (cell); found != components.end())
            restyle (*found->second);

        const auto row = static_cast<std::size_t> (cell.row), column = static_cast<std::size_t> (cell.column);
        displayedGrid.cells[row][column] = target.cells[row][column];

        const auto neighbours = neighboursOf (cell);
        nextCells.insert (neighbours.begin(), neighbours.end());
        visitedCells.insert (cell);
    }

    frontCells.clear();
    // The test removes visited cells from nextCells first, so the next front holds only cells not
    // yet coloured.
    const bool complete = waveReachesNoNewCell();

    if (complete)
    {
        // Copying the whole target also colours any cell the wave could not reach. stopAnimation
        // clears the wave state, so the delay update below is skipped.
        displayedGrid = target;
        stopAnimation();
    }
    else
    {
        frontCells = nextCells;
    }

    nextCells.clear();
    background->setColourGrid (displayedGrid);
    background->repaint();

    if (! complete)
    {
        // The next pause is the current step, after which the step grows. Starting from a step of
        // 2, rings wait 2, 3, 4, 6 and then 8 ticks each time.
        tickDelay = step;
        step = juce::jmin (static_cast<int> (static_cast<float> (step) * stepGrowth), longestStep);
    }
}

bool HexGridColorManager::waveReachesNoNewCell()
{
    // Dropping visited cells keeps the wave moving outward. Each ring's neighbours include the
    // ring behind it, so without this the set would never empty.
    for (const auto cell : visitedCells)
        nextCells.erase (cell);

    return nextCells.empty();
}
} // namespace sor
