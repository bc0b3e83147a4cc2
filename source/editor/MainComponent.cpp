#include "MainComponent.h"

#include "plugin/SorvaneAudioProcessor.h"

#include <cmath>
#include <optional>

// The knob page's children as tables: what each one is, where it sits and what it binds.
struct MainComponentTables
{
using KnobMember = std::shared_ptr<SorButtonComponent> MainComponent::*;
using AttachmentMember = std::unique_ptr<MainComponent::Attachment> MainComponent::*;

// A big knob is a square at fixed fractions of the page: x of the width, y and side of the height.
struct SquarePlace
{
    float x, y, side;
};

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

// In the order of adding, which is also the stacking order: Mix lies above Decay's corner.
static inline const KnobDescription knobDescriptions[] {
    { &MainComponent::decayKnob, "Decay", "", "decayKnob", { 2, 3 }, SquarePlace { 0.07f, 0.42f, 0.56f }, Proportions { 0.12f, 0.1f, 0.28f } },
    { &MainComponent::mixKnob, "Mix", " %", "mixKnob", { 1, 2 }, SquarePlace { 0.0f, 0.17f, 0.34f }, Proportions { 0.18f, 0.15f, 0.5f } },
    { &MainComponent::dampingFrequencyKnob, "Frequency", " Hz", "dampingFrequencyKnob", { 6, 3 }, {}, {} },
    { &MainComponent::preDelayKnob, "PreDelay", " ms", "preDelayKnob", { 2, 2 }, SquarePlace { 0.193f, 0.165f, 0.25f }, Proportions { 0.18f, 0.15f, 0.4f } },
    { &MainComponent::dampingIntensityKnob, "Intensity", " %", "dampingIntensityKnob", { 6, 4 }, {}, {} },
    { &MainComponent::diffusionKnob, "Diffusion", " %", "", { 5, 4 }, {}, {} },
    { &MainComponent::sizeKnob, "Size", " m", "", { 5, 3 }, {}, {} },
    { &MainComponent::modulationFrequencyKnob, "Rate", " Hz", "modulationFrequencyKnob", { 7, 4 }, {}, {} },
    { &MainComponent::modulationWidthKnob, "Depth", " %", "modulationWidthKnob", { 7, 3 }, {}, {} },
    { &MainComponent::highCutKnob, "High Cut", " Hz", "highCutKnob", { 4, 3 }, {}, {} },
    { &MainComponent::lowCutKnob, "Low Cut", " Hz", "lowCutKnob", { 4, 4 }, {}, {} },
    { &MainComponent::tiltKnob, "Tilt", "", "tiltKnob", { 4, 2 }, {}, {} },
    { &MainComponent::duckingSpeedKnob, "Speed", " %", "duckingSpeedKnob", { 8, 4 }, {}, {} },
};

// The knobs whose parameter never changes with the algorithm.
static inline const std::tuple<KnobMember, AttachmentMember, const char*> fixedBindings[] {
    { &MainComponent::mixKnob, &MainComponent::mixAttachment, "mix" },
    { &MainComponent::preDelayKnob, &MainComponent::preDelayAttachment, "predelayMs" },
    { &MainComponent::dampingIntensityKnob, &MainComponent::dampingIntensityAttachment, "dampingIntensity" },
    { &MainComponent::modulationFrequencyKnob, &MainComponent::rateAttachment, "modulationFrequency" },
    { &MainComponent::modulationWidthKnob, &MainComponent::depthAttachment, "modulationWidth" },
    { &MainComponent::highCutKnob, &MainComponent::highCutAttachment, "highCut" },
    { &MainComponent::lowCutKnob, &MainComponent::lowCutAttachment, "lowCut" },
    { &MainComponent::tiltKnob, &MainComponent::tiltAttachment, "tilt" },
    { &MainComponent::duckingSpeedKnob, &MainComponent::speedAttachment, "duckingSpeed" },
};

// The section areas that carry help texts, on the cells of the section letterings.
static inline const std::tuple<juce::Label MainComponent::*, const char*, HexCell> sectionAreas[] {
    { &MainComponent::toneLabel, "toneLabel", { 5, 2 } },   { &MainComponent::shapeLabel, "shapeLabel", { 6, 2 } },
    { &MainComponent::dampingLabel, "dampingLabel", { 7, 2 } }, { &MainComponent::modLabel, "modLabel", { 8, 2 } },
    { &MainComponent::duckingLabel, "duckingLabel", { 9, 2 } },
};

};

namespace
{
using Tables = MainComponentTables;

constexpr int plateNumber = 3;
constexpr HexCell duckingMeterCell { 9, 3 };

juce::Rectangle<int> roundedRectangle (float x, float y, float width, float height)
{
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (width), juce::roundToInt (height) };
}
} // namespace

MainComponent::MainComponent (SorvaneAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& state,
                              sor::HexGridColorManager& colours)
    : processor (processorToUse),
      valueTreeState (state),
      colourManager (&colours),
      duckingMeter (std::make_shared<DuckingMeter> (std::pair { meterFloorDb, 0.0f }, std::pair { 0.0f, meterFloorDb }))
{
    const auto stored = static_cast<long long> (valueTreeState.getRawParameterValue ("algorithm")->load());

    if (AlgorithmNumber::isValidOrReport (stored))
        setLookAndFeel (&colourManager->knobLookAndFeel (static_cast<std::size_t> (stored)));

    duckingMeter->setLevelColour (algorithmTable (stored)["shape"]);
    startTimerHz (24);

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

        if (*description.helpKey != '\0')
            knob->setTooltip (getTooltip (description.helpKey));
    }

    for (const auto& [knob, attachment, parameterId] : Tables::fixedBindings)
        attach (this->*attachment, (this->*knob)->slider, parameterId);

    currentAlgorithm = static_cast<int> (AlgorithmNumber::clamped (stored)) + 1;
    bindAlgorithmDependentKnobs();
    attach (dampingFrequencyAttachment, dampingFrequencyKnob->slider, dampingFrequencyIds.at (currentAlgorithm));

    addAndMakeVisible (dryLevelMeter);
    addAndMakeVisible (*duckingMeter);
    duckingMeter->setName ("duckingMeter");
    duckingMeter->setTooltip (getTooltip ("duckingMeter"));

    duckingThresholdSlider.setSliderStyle (juce::Slider::LinearVertical);
    duckingThresholdSlider.setSliderSnapsToMousePosition (false);
    addAndMakeVisible (duckingThresholdSlider);
    attach (thresholdAttachment, duckingThresholdSlider, "duckingAmount");
    duckingThresholdSlider.setTooltip (getTooltip ("duckingThresholdSlider"));
}

MainComponent::~MainComponent()
{
    stopTimer();
    setLookAndFeel (nullptr);
}

void MainComponent::attach (std::unique_ptr<Attachment>& attachment, juce::Slider& slider, const juce::String& parameterId)
{
    attachment.reset();
    attachment = std::make_unique<Attachment> (valueTreeState, parameterId, slider);
}

void MainComponent::setAlgorithm (int algorithm)
{
    if (! AlgorithmNumber::isValidOrReport (algorithm))
        return;

    if (auto* parameter = valueTreeState.getParameter ("algorithm"))
        parameter->setValueNotifyingHost (static_cast<float> (algorithm) / 3.0f);

    updateForAlgorithm (algorithm + 1);
}

void MainComponent::showAlgorithm (int algorithm)
{
    if (! AlgorithmNumber::isValidOrReport (algorithm))
        return;

    currentAlgorithm = algorithm + 1;
    attach (dampingFrequencyAttachment, dampingFrequencyKnob->slider, dampingFrequencyIds.at (currentAlgorithm));
    bindAlgorithmDependentKnobs();
}

void MainComponent::updateForAlgorithm (int number)
{
    if (! AlgorithmNumber::isValidOrReport (number - 1))
        return;

    const auto oldId = dampingFrequencyIds.at (currentAlgorithm);
    const auto newId = dampingFrequencyIds.at (number);
    currentAlgorithm = number;
    rebindDampingFrequency (oldId, newId);
    bindAlgorithmDependentKnobs();
}

void MainComponent::rebindDampingFrequency (const std::string& oldId, const std::string& newId)
{
    const auto* oldParameter = valueTreeState.getParameter (oldId);
    const float position = oldParameter != nullptr ? oldParameter->getValue() : 0.0f;

    if (const auto* newParameter = valueTreeState.getParameter (newId))
    {
        // The new range's value at the knob's position, skewed as the range skews it.
        const auto range = newParameter->getNormalisableRange();
        const float skewed = position > 0.0f ? std::pow (10.0f, std::log10 (position) / range.skew) : 0.0f;
        valueTreeState.getParameterAsValue (newId) = range.start + (range.end - range.start) * skewed;
    }

    attach (dampingFrequencyAttachment, dampingFrequencyKnob->slider, newId);
}

void MainComponent::bindAlgorithmDependentKnobs()
{
    const bool plate = currentAlgorithm == plateNumber;

    sizeKnob->setTooltip (getTooltip (plate ? "sizeKnobPlate" : "sizeKnobRooms"));
    diffusionKnob->label.setText (plate ? "Character" : "Diffusion", juce::dontSendNotification);
    diffusionKnob->slider.setTextValueSuffix (plate ? "" : " %");
    diffusionKnob->setTooltip (getTooltip (plate ? "characterKnob" : "diffusionKnob"));
    attach (diffusionAttachment, diffusionKnob->slider, plate ? "character" : "diffusion");

    // The value texts of "decay" and "size" follow the algorithm; fresh attachments show them anew.
    attach (decayAttachment, decayKnob->slider, "decay");
    attach (sizeAttachment, sizeKnob->slider, "size");
}

float MainComponent::meterHeight() const
{
    const float height = static_cast<float> (getHeight());
    return height * 198.0f / 564.0f - height * 0.01f;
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
            knob->setBounds (roundedRectangle (width * place->x, height * place->y, height * place->side, height * place->side));
        else
            knob->setBounds (cellBounds (description.cell));

        colourManager->addComponent (description.cell, knob);
    }

    // The meters and the threshold slider hang from the top of the ducking meter's cell.
    const auto cell = cellBounds (duckingMeterCell);
    const float cellX = static_cast<float> (cell.getX());
    const float top = static_cast<float> (cell.getY()) + height * 0.01f;
    const float meters = meterHeight();

    duckingMeter->setBounds (roundedRectangle (cellX, top, width * 0.02f, meters));
    colourManager->addComponent (duckingMeterCell, duckingMeter);

    const float dryMeterX = cellX - width * 0.02f * 0.8f - width * 0.006f;
    dryLevelMeter.setBounds (roundedRectangle (dryMeterX, top, width * 0.006f, meters));

    // The slider is 1/0.85 times as tall as the meters, centred on them, over the dry meter's left third.
    const float sliderHeight = meters / 0.85f;
    duckingThresholdSlider.setBounds (roundedRectangle (dryMeterX - width * 0.022f + width * 0.006f * 0.33f,
                                                        top - (sliderHeight - meters) * 0.5f, width * 0.022f, sliderHeight));
    // Dragging over the meters' height sweeps the whole range.
    duckingThresholdSlider.setMouseDragSensitivity (juce::jmax (1, static_cast<int> (meters)));
}

void MainComponent::timerCallback()
{
    dryLevelMeter.setValue (juce::jmax (processor.getDryLevelDb (0), processor.getDryLevelDb (1)));
    duckingMeter->setReadings (juce::jmax (processor.getWetLevelDb (0), processor.getWetLevelDb (1)),
                               juce::jmin (processor.getDuckingGainDb (0), processor.getDuckingGainDb (1)));
}
