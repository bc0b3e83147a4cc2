#pragma once

#include "EditorFonts.h"
#include "EditorLayout.h"
#include "EditorSizeConstrainer.h"
#include "HelpModeToggleButtonLookAndFeel.h"
#include "HexBackground.h"
#include "HexGridColorManager.h"
#include "InfoOverlay.h"
#include "MainComponent.h"
#include "TooltipTexts.h"
#include "editions/EditionConfig.h"

#if EDITION_HAS_ALGORITHM_CHOICE
    #include "AlgorithmFollower.h"
    #include "AlgorithmSelector.h"
    #include "MouseOverComponent.h"
#endif

#if EDITION_HAS_PRESETS
    #include "PresetDeletionOverlay.h"
    #include "PresetPanel.h"
#endif

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class SorvaneAudioProcessor;

#if EDITION_HAS_PRESETS
namespace Service
{
class PresetManager;
}
#endif

// The plug-in's window: the hexagon background in the algorithm's colours, the knob page, the
// algorithm selector, the preset strip with its deletion question, the help mode with its
// tooltips and the information overlay. It resizes within fixed limits at a fixed aspect ratio,
// and follows the plug-in's algorithm however it changes. An edition without an algorithm choice
// has no selector and shows its one algorithm; one without presets has no preset strip.
class SorvaneAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Button::Listener,
                                    public TooltipTexts
#if EDITION_HAS_PRESETS
                                  , public juce::ChangeListener
#endif
{
public:
#if EDITION_HAS_PRESETS
    SorvaneAudioProcessorEditor (SorvaneAudioProcessor&, juce::AudioProcessorValueTreeState&, Service::PresetManager&);
#else
    SorvaneAudioProcessorEditor (SorvaneAudioProcessor&, juce::AudioProcessorValueTreeState&);
#endif
    ~SorvaneAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

#if EDITION_HAS_PRESETS
    // A preset was loaded: the window shows its algorithm.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
#endif

#if EDITION_HAS_ALGORITHM_CHOICE
    // Shows an algorithm that the plug-in took from elsewhere: the selector chooses it, the colours
    // change with a wave and the knobs rebind, keeping every parameter's value.
    void showAlgorithmOfPlugin (int algorithm);
#endif

    const EditorLayout& layout = editorLayout;

private:
    // Brings the window to an allowed size after a host gave it another one. Later, on the
    // message loop: the format wrapper passes a size change on to the host only outside its own
    // resizing. A toolkit that embeds the window gives it a placeholder size for a moment (GTK
    // allocates 1 x 1 before its first layout); still there when the correction runs, it gives
    // way to the last allowed size, not to the nearest limit.
    class SizeCorrection : private juce::AsyncUpdater
    {
    public:
        explicit SizeCorrection (SorvaneAudioProcessorEditor&);
        ~SizeCorrection() override;

        // Called whenever the window's size changed.
        void sizeChanged();

    private:
        void handleAsyncUpdate() override;

        SorvaneAudioProcessorEditor& editor;
        juce::Rectangle<int> lastAllowedSize;
    };

    void setHelpMode (bool on);

    juce::SharedResourcePointer<EditorFonts> fonts;
    juce::AudioProcessorValueTreeState& valueTreeState;
    HelpModeToggleButtonLookAndFeel helpModeLookAndFeel; // outlives the buttons it draws
    EditorSizeConstrainer sizeConstrainer { layout };
    SizeCorrection sizeCorrection { *this };

public:
    // The children, in the order of their owners: the colour manager outlives the background, the
    // knob page and the selector, which use it; the knob page outlives the selector and the
    // mouse-over component; the deletion question outlives the preset strip.
    sor::HexGridColorManager colourManager { &hexBackground };
    HexBackground hexBackground;
    MainComponent mainComponent;
#if EDITION_HAS_ALGORITHM_CHOICE
    AlgorithmSelector algorithmSelector { &colourManager, &mainComponent };
#endif
#if EDITION_HAS_PRESETS
    PresetDeletionOverlay deletionOverlay;
    Gui::PresetPanel presetPanel;
#endif
    juce::ToggleButton helpModeButton;
#if EDITION_HAS_ALGORITHM_CHOICE
    MouseOverComponent mouseOverComponent { &mainComponent, &algorithmSelector };
#endif
    std::unique_ptr<juce::TooltipWindow> tooltipWindow; // only while help mode is on
    juce::TextButton infoButton;
    InfoOverlay infoOverlay;

#if EDITION_HAS_ALGORITHM_CHOICE
private:
    // Checked on the knob page's tick.
    AlgorithmFollower algorithmFollower;
#endif

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvaneAudioProcessorEditor)
};
