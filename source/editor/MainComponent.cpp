#include "MainComponent.h"

#include "EditorLayout.h"
#include "plugin/SorvaneAudioProcessor.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

// The knob page's children as tables: what each one is, where it sits and what it binds.
struct MainComponentTables
{
using KnobMember = std::shared_ptr<SorButtonComponent> MainComponent::*;
using AttachmentMember = std::unique_ptr<MainComponent::Attachment> MainComponent::*;

// Shares of a knob's height for its label and its value box.
struct Proportions
{
    float label, textBoxHeight, textBoxWidth;
};

struct KnobDescription
{
    KnobMember knob;
    const char* name;
    const char* suffix;
    const char* helpKey; // empty for the knobs whose help follows the algorithm
    HexCell cell;        // where the knob sits, and where the colour wave restyles it
    std::optional<SquarePlace> bigKnobPlace;
    std::optional<Proportions> proportions;
};

// In the order of adding, which is also the stacking order: Mix lies above Decay's corner. The big
// knobs sit where the edition's layout puts them.
static inline const KnobDescription knobDescriptions[] {
    { &MainComponent::decayKnob, "Decay", "", "decayKnob", { 2, 3 }, editorLayout.decayKnob, Proportions { 0.12f, 0.1f, 0.28f } },
    { &MainComponent::mixKnob, "Mix", " %", "mixKnob", { 1, 2 }, editorLayout.mixKnob, Proportions { 0.18f, 0.15f, 0.5f } },
    { &MainComponent::dampingFrequencyKnob, "Frequency", " Hz", "dampingFrequencyKnob", { 6, 3 }, {}, {} },
    { &MainComponent::preDelayKnob, "PreDelay", " ms", "preDelayKnob", { 2, 2 }, editorLayout.preDelayKnob, Proportions { 0.18f, 0.15f, 0.4f } },
    { &MainComponent::dampingIntensityKnob, "Intensity", " %", "dampingIntensityKnob", { 6, 4 }, {}, {} },
    { &MainComponent::diffusionKnob, "Diffusion", " %", "", { 5, 4 }, {}, {} },
    { &MainComponent::sizeKnob, "Size", " m", "", { 5, 3 }, {}, {} },
#if EDITION_HAS_MODULATION_CONTROLS
    { &MainComponent::modulationFrequencyKnob, "Rate", " Hz", "modulationFrequencyKnob", { 7, 4 }, {}, {} },
    { &MainComponent::modulationWidthKnob, "Depth", " %", "modulationWidthKnob", { 7, 3 }, {}, {} },
#endif
    { &MainComponent::highCutKnob, "High Cut", " Hz", "highCutKnob", { 4, 3 }, {}, {} },
    { &MainComponent::lowCutKnob, "Low Cut", " Hz", "lowCutKnob", { 4, 4 }, {}, {} },
    { &MainComponent::tiltKnob, "Tilt", "", "tiltKnob", { 4, 2 }, {}, {} },
#if EDITION_HAS_DUCKING
    { &MainComponent::duckingSpeedKnob, "Speed", " %", "duckingSpeedKnob", { 8, 4 }, {}, {} },
#endif
};

// The knobs whose parameter never changes with the algorithm.
static inline const std::tuple<KnobMember, AttachmentMember, const char*> fixedBindings[] {
    { &MainComponent::mixKnob, &MainComponent::mixAttachment, "mix" },
    { &MainComponent::preDelayKnob, &MainComponent::preDelayAttachment, "predelayMs" },
    { &MainComponent::dampingIntensityKnob, &MainComponent::dampingIntensityAttachment, "dampingIntensity" },
#if EDITION_HAS_MODULATION_CONTROLS
    { &MainComponent::modulationFrequencyKnob, &MainComponent::rateAttachment, "modulationFrequency" },
    { &MainComponent::modulationWidthKnob, &MainComponent::depthAttachment, "modulationWidth" },
#endif
    { &MainComponent::highCutKnob, &MainComponent::highCutAttachment, "highCut" },
    { &MainComponent::lowCutKnob, &MainComponent::lowCutAttachment, "lowCut" },
    { &MainComponent::tiltKnob, &MainComponent::tiltAttachment, "tilt" },
#if EDITION_HAS_DUCKING
    { &MainComponent::duckingSpeedKnob, &MainComponent::speedAttachment, "duckingSpeed" },
#endif
};

// The knobs whose parameter or value texts follow the algorithm.
static inline const std::pair<KnobMember, std::unique_ptr<SliderBinding> MainComponent::*> movableBindings[] {
    { &MainComponent::decayKnob, &MainComponent::decayBinding },
    { &MainComponent::sizeKnob, &MainComponent::sizeBinding },
    { &MainComponent::diffusionKnob, &MainComponent::diffusionBinding },
    { &MainComponent::dampingFrequencyKnob, &MainComponent::dampingFrequencyBinding },
};

// The section areas that carry help texts, on the cells of the section letterings.
static inline const std::tuple<juce::Label MainComponent::*, const char*, HexCell> sectionAreas[] {
    { &MainComponent::toneLabel, "toneLabel", { 5, 2 } },
    { &MainComponent::shapeLabel, "shapeLabel", { 6, 2 } },
    { &MainComponent::dampingLabel, "dampingLabel", { 7, 2 } },
#if EDITION_HAS_MODULATION_CONTROLS
    { &MainComponent::modLabel, "modLabel", { 8, 2 } },
#endif
#if EDITION_HAS_DUCKING
    { &MainComponent::duckingLabel, "duckingLabel", { 9, 2 } },
#endif
};

};

namespace
{
using Tables = MainComponentTables;

// The parameter that the Frequency knob controls, for each algorithm by its number.
constexpr const char* dampingFrequencyIds[] { "dampingFreq_hall", "dampingFreq_room_tl", "dampingFreq_plate",
                                              "dampingFreq_ambience" };
static_assert (std::size (dampingFrequencyIds) == AlgorithmNumber::count);

const char* dampingFrequencyId (int algorithm)
{
    return dampingFrequencyIds[AlgorithmNumber::clamped (algorithm)];
}

#if EDITION_HAS_ALGORITHM_CHOICE
// A change that the user makes in one step, inside a change gesture, as hosts that record
// automation in touch or latch mode need it. Through the parameter: the framework brings the
// state tree in step under the lock that saving the state takes.
void setAsGesture (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}
#endif

#if EDITION_HAS_LEVEL_METERS
// The ducking meter's cell, from whose top the meter column hangs.
constexpr HexCell duckingMeterCell { 9, 3 };
#endif
} // namespace

MainComponent::MainComponent (SorvaneAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& state,
                              sor::HexGridColorManager& colours)
    : processor (processorToUse),
      valueTreeState (state),
      colourManager (&colours)
#if EDITION_HAS_LEVEL_METERS
      ,
      duckingMeter (std::make_shared<DuckingMeter> (std::pair { meterFloorDb, 0.0f }, std::pair { 0.0f, meterFloorDb }))
#endif
{
    const auto stored = AlgorithmNumber::stored (valueTreeState);

    if (AlgorithmNumber::isValidOrReport (stored))
        setLookAndFeel (&colourManager->knobLookAndFeel (static_cast<std::size_t> (stored)));

#if EDITION_HAS_LEVEL_METERS
    duckingMeter->setLevelColour (algorithmTable (stored)["shape"]);
#endif
#if KNOB_PAGE_TICKS
    startTimerHz (24);
#endif

    for (const auto& [label, helpKey, cell] : Tables::sectionAreas)
    {
        addAndMakeVisible (this->*label);
        (this->*label).setTooltip (getTooltip (helpKey));
    }

    for (const auto& description : Tables::knobDescriptions)
    {
        auto& knob = this->*description.knob;
        knob = std::make_shared<SorButtonComponent> (description.name, description.suffix);

        if (const auto proportions = description.proportions)
        {
            knob->labelHeightProportion = proportions->label;
            knob->textBoxHeightProportion = proportions->textBoxHeight;
            knob->textBoxWidthProportion = proportions->textBoxWidth;
        }

        addAndMakeVisible (*knob);
        colourManager->addComponent (description.cell, knob);

        if (*description.helpKey != '\0')
            knob->setTooltip (getTooltip (description.helpKey));
    }

    for (const auto& [knob, attachment, parameterId] : Tables::fixedBindings)
        this->*attachment = std::make_unique<Attachment> (valueTreeState, parameterId, (this->*knob)->slider);

    for (const auto& [knob, binding] : Tables::movableBindings)
        this->*binding = std::make_unique<SliderBinding> (valueTreeState, (this->*knob)->slider);

    shownAlgorithm = static_cast<int> (AlgorithmNumber::clamped (stored));
    bindAlgorithmDependentKnobs();
    dampingFrequencyBinding->bind (dampingFrequencyId (shownAlgorithm));

#if EDITION_HAS_LEVEL_METERS
    addAndMakeVisible (dryLevelMeter);
    addAndMakeVisible (*duckingMeter);
    colourManager->addComponent (duckingMeterCell, duckingMeter);
    duckingMeter->setName ("duckingMeter");
    duckingMeter->setTooltip (getTooltip ("duckingMeter"));
    readMeters(); // the first paint shows the levels, not a bar that waits for the first tick
#endif

#if EDITION_HAS_DUCKING
    duckingThresholdSlider.setSliderStyle (juce::Slider::LinearVertical);
    duckingThresholdSlider.setSliderSnapsToMousePosition (false);
    addAndMakeVisible (duckingThresholdSlider);
    thresholdAttachment = std::make_unique<Attachment> (valueTreeState, "duckingAmount", duckingThresholdSlider);
    duckingThresholdSlider.setTooltip (getTooltip ("duckingThresholdSlider"));
#endif
}

MainComponent::~MainComponent()
{
#if KNOB_PAGE_TICKS
    stopTimer();
#endif
    setLookAndFeel (nullptr);
}

#if EDITION_HAS_ALGORITHM_CHOICE
void MainComponent::setAlgorithm (int algorithm)
{
    if (! AlgorithmNumber::isValidOrReport (algorithm))
        return;

    // The algorithm the plug-in runs already: the host would hear of a change that is none.
    if (algorithm != AlgorithmNumber::stored (valueTreeState))
    {
        if (auto* choice = valueTreeState.getParameter ("algorithm"))
            setAsGesture (*choice, choice->convertTo0to1 (static_cast<float> (algorithm)));

        carryDampingFrequencyOver (dampingFrequencyId (shownAlgorithm), dampingFrequencyId (algorithm));
    }

    showAlgorithm (algorithm);
}

void MainComponent::showAlgorithm (int algorithm)
{
    if (! AlgorithmNumber::isValidOrReport (algorithm))
        return;

    shownAlgorithm = algorithm;
    dampingFrequencyBinding->bind (dampingFrequencyId (algorithm));
    bindAlgorithmDependentKnobs();
}

void MainComponent::carryDampingFrequencyOver (const char* oldId, const char* newId)
{
    const auto* oldParameter = valueTreeState.getParameter (oldId);
    auto* newParameter = valueTreeState.getParameter (newId);

    if (oldParameter == nullptr || newParameter == nullptr || oldParameter == newParameter)
        return;

    // The new range's value at the knob's position, skewed as the range skews it.
    const float position = oldParameter->getValue();
    const auto range = newParameter->getNormalisableRange();
    const float skewed = position > 0.0f ? std::pow (10.0f, std::log10 (position) / range.skew) : 0.0f;
    const float value = newParameter->convertTo0to1 (range.start + (range.end - range.start) * skewed);

    if (value != newParameter->getValue())
        setAsGesture (*newParameter, value);
}
#endif

void MainComponent::bindAlgorithmDependentKnobs()
{
    const bool plate = shownAlgorithm == numberOf (AlgorithmId::plate);

    diffusionBinding->bind (plate ? "character" : "diffusion",
                            [this, plate]
                            {
                                diffusionKnob->label.setText (plate ? "Character" : "Diffusion", juce::dontSendNotification);
                                diffusionKnob->slider.setTextValueSuffix (plate ? "" : " %");
                                diffusionKnob->setTooltip (getTooltip (plate ? "characterKnob" : "diffusionKnob"));
                            });

    // The value texts of "decay" and "size" follow the algorithm; fresh attachments show them anew.
    decayBinding->bind ("decay");
    sizeBinding->bind ("size", [this, plate] { sizeKnob->setTooltip (getTooltip (plate ? "sizeKnobPlate" : "sizeKnobRooms")); });
}

void MainComponent::resized()
{
    const float width = static_cast<float> (getWidth());
    const float height = static_cast<float> (getHeight());
    const auto& background = *colourManager->background;
    const auto cellBounds = [&background] (HexCell cell)
    { return background.getHexBounds (static_cast<std::uint64_t> (cell.column), static_cast<std::uint64_t> (cell.row)); };

    for (const auto& [label, helpKey, cell] : Tables::sectionAreas)
        (this->*label).setBounds (cellBounds (cell));

    for (const auto& description : Tables::knobDescriptions)
    {
        auto& knob = this->*description.knob;

        if (const auto place = description.bigKnobPlace)
            knob->setBounds (juce::Rectangle<float> (width * place->x, height * place->y, height * place->side, height * place->side)
                                 .toNearestInt());
        else
            knob->setBounds (cellBounds (description.cell));
    }

#if EDITION_HAS_LEVEL_METERS
    layOutMeterColumn (width, height);
#endif
}

#if EDITION_HAS_LEVEL_METERS
// The meters and the threshold slider hang from the top of the ducking meter's cell.
void MainComponent::layOutMeterColumn (float width, float height)
{
    const auto cell = colourManager->background->getHexBounds (duckingMeterCell.column, duckingMeterCell.row);
    const float cellX = static_cast<float> (cell.getX());
    const float top = static_cast<float> (cell.getY()) + height * 0.01f;
    const float meters = height * 198.0f / 564.0f - height * 0.01f;

    duckingMeter->setBounds (juce::Rectangle<float> (cellX, top, width * 0.02f, meters).toNearestInt());

    const float dryMeterX = cellX - width * 0.02f * 0.8f - width * 0.006f;
    dryLevelMeter.setBounds (juce::Rectangle<float> (dryMeterX, top, width * 0.006f, meters).toNearestInt());

    // The slider is 1/0.85 times as tall as the meters, centred on them, over the dry meter's left third.
    const float sliderHeight = meters / 0.85f;
    duckingThresholdSlider.setBounds (juce::Rectangle<float> (dryMeterX - width * 0.022f + width * 0.006f * 0.33f,
                                                              top - (sliderHeight - meters) * 0.5f, width * 0.022f, sliderHeight)
                                          .toNearestInt());
    // Dragging over the meters' height sweeps the whole range.
    duckingThresholdSlider.setMouseDragSensitivity (juce::jmax (1, static_cast<int> (meters)));
}

#endif

#if EDITION_HAS_LEVEL_METERS
void MainComponent::readMeters()
{
    dryLevelMeter.setValue (juce::jmax (processor.getDryLevelDb (0), processor.getDryLevelDb (1)));
    duckingMeter->setReadings (juce::jmax (processor.getWetLevelDb (0), processor.getWetLevelDb (1)),
                               juce::jmin (processor.getDuckingGainDb (0), processor.getDuckingGainDb (1)));
}
#endif

#if KNOB_PAGE_TICKS
void MainComponent::timerCallback()
{
#if EDITION_HAS_LEVEL_METERS
    readMeters();
#endif

    if (onTick)
        onTick();
}
#endif
