#pragma once

#include "HexGridColorManager.h"
#include "SorButtonComponent.h"
#include "SorColors.h"
#include "TooltipTexts.h"
#include "editions/EditionConfig.h"

#if EDITION_HAS_LEVEL_METERS
    #include "DuckingMeter.h"
    #include "SimpleHorizontalMeter.h"
#endif

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class SorvaneAudioProcessor;

// The knob page ticks 24 times a second while it lives: for its meters, and for the editor, which
// checks on the same tick whether the plug-in's algorithm changed elsewhere. Every timer wakes the
// process, so an idle window keeps one for both.
#define KNOB_PAGE_TICKS (EDITION_HAS_LEVEL_METERS || EDITION_HAS_ALGORITHM_CHOICE)

// The knob page: a transparent layer over the whole editor that carries every control bound to a
// parameter (the knobs, the ducking threshold), the dry-level and ducking meters, and the section
// areas that carry help texts. Its children sit on the cells of the hexagon background. The
// edition's settings decide which of them exist: thirteen knobs with the threshold and the meters
// in the full edition, ten knobs in the compact one.
class MainComponent : public juce::Component,
#if KNOB_PAGE_TICKS
                      public juce::Timer,
#endif
                      public SorColors,
                      public TooltipTexts
{
public:
    using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    MainComponent (SorvaneAudioProcessor&, juce::AudioProcessorValueTreeState&, sor::HexGridColorManager&);
    ~MainComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

#if KNOB_PAGE_TICKS
    // 24 times a second: the meters read the processor's levels, then onTick runs.
    void timerCallback() override;

    // What the editor checks on the page's tick.
    std::function<void()> onTick;
#endif

#if EDITION_HAS_ALGORITHM_CHOICE
    // The user chose an algorithm (0..3): "algorithm" is set, and the Frequency knob keeps its
    // position on the new algorithm's damping parameter.
    void setAlgorithm (int algorithm);

    // The plug-in's algorithm changed elsewhere (automation, a restored state, a preset): the knobs
    // show and control the new algorithm's parameters, whose values stay as they are.
    void showAlgorithm (int algorithm);
#endif

    // The algorithm shown, 0..3.
    int getAlgorithm() const { return shownAlgorithm; }

private:
    friend struct MainComponentTables;

    [[maybe_unused]] SorvaneAudioProcessor& processor; // read by the meters
    juce::AudioProcessorValueTreeState& valueTreeState;
    sor::HexGridColorManager* const colourManager;
    int shownAlgorithm = 0; // in the order of the "algorithm" choice
#if EDITION_HAS_LEVEL_METERS
    const float meterFloorDb = -60.0f;
#endif

public:
    // The children. The knobs and the ducking meter are shared with the colour manager's registry.
    juce::Label toneLabel, shapeLabel, dampingLabel;
#if EDITION_HAS_MODULATION_CONTROLS
    juce::Label modLabel;
#endif
#if EDITION_HAS_DUCKING
    juce::Label duckingLabel;
#endif
    std::shared_ptr<SorButtonComponent> mixKnob, decayKnob, dampingFrequencyKnob, preDelayKnob, dampingIntensityKnob,
        diffusionKnob, sizeKnob;
#if EDITION_HAS_MODULATION_CONTROLS
    std::shared_ptr<SorButtonComponent> modulationFrequencyKnob, modulationWidthKnob;
#endif
    std::shared_ptr<SorButtonComponent> lowCutKnob, highCutKnob, tiltKnob;
#if EDITION_HAS_DUCKING
    std::shared_ptr<SorButtonComponent> duckingSpeedKnob;
    juce::Slider duckingThresholdSlider;
#endif
#if EDITION_HAS_LEVEL_METERS
    SimpleHorizontalMeter dryLevelMeter { { meterFloorDb, 0.0f } };
    const std::shared_ptr<DuckingMeter> duckingMeter;
#endif

private:
    // Binds a slider to a parameter. The previous attachment goes first: while it still listened,
    // the new attachment's setting of the slider would be written into the previous parameter.
    void attach (std::unique_ptr<Attachment>&, juce::Slider&, const juce::String& parameterId);
    void bindAlgorithmDependentKnobs();
#if EDITION_HAS_ALGORITHM_CHOICE
    // Moves the Frequency knob's position over to the new damping parameter and binds the knob to it.
    void rebindDampingFrequency (const char* oldId, const char* newId);
#endif
#if EDITION_HAS_LEVEL_METERS
    void layOutMeterColumn (float width, float height);
    // The meters show the processor's levels.
    void readMeters();
#endif

    // Declared after the controls they bind, so they go first.
    std::unique_ptr<Attachment> mixAttachment, dampingFrequencyAttachment, dampingIntensityAttachment,
        preDelayAttachment, diffusionAttachment, sizeAttachment;
#if EDITION_HAS_MODULATION_CONTROLS
    std::unique_ptr<Attachment> rateAttachment, depthAttachment;
#endif
    std::unique_ptr<Attachment> highCutAttachment, lowCutAttachment, tiltAttachment;
#if EDITION_HAS_DUCKING
    std::unique_ptr<Attachment> thresholdAttachment, speedAttachment;
#endif
    std::unique_ptr<Attachment> decayAttachment;

    JUCE_DECLARE_NON_COPYABLE (MainComponent)
};
