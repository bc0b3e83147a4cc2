#pragma once

#include "HexGridColorManager.h"
#include "SliderBinding.h"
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
    // position on the new algorithm's damping parameter, each written as a change gesture of its
    // own. Choosing the algorithm the plug-in already runs writes nothing.
    void setAlgorithm (int algorithm);

    // The plug-in's algorithm changed elsewhere (automation, a restored state, a preset): the knobs
    // show and control the new algorithm's parameters, whose values stay as they are. A knob that
    // the user is dragging moves over when the drag ends.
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
    void bindAlgorithmDependentKnobs();
#if EDITION_HAS_ALGORITHM_CHOICE
    // Gives the new damping parameter the value at the old one's normalised position, where the
    // Frequency knob stands.
    void carryDampingFrequencyOver (const char* oldId, const char* newId);
#endif
#if EDITION_HAS_LEVEL_METERS
    void layOutMeterColumn (float width, float height);
    // The meters show the processor's levels.
    void readMeters();
#endif

    // Declared after the controls they bind, so they go first. The knobs whose parameter or value
    // texts follow the algorithm have bindings that can move.
    std::unique_ptr<Attachment> mixAttachment;
    std::unique_ptr<SliderBinding> dampingFrequencyBinding;
    std::unique_ptr<Attachment> dampingIntensityAttachment, preDelayAttachment;
    std::unique_ptr<SliderBinding> diffusionBinding, sizeBinding;
#if EDITION_HAS_MODULATION_CONTROLS
    std::unique_ptr<Attachment> rateAttachment, depthAttachment;
#endif
    std::unique_ptr<Attachment> highCutAttachment, lowCutAttachment, tiltAttachment;
#if EDITION_HAS_DUCKING
    std::unique_ptr<Attachment> thresholdAttachment, speedAttachment;
#endif
    std::unique_ptr<SliderBinding> decayBinding;

    JUCE_DECLARE_NON_COPYABLE (MainComponent)
};
