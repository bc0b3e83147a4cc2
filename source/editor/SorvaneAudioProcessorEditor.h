#pragma once

#include "AlgorithmFollower.h"
#include "AlgorithmSelector.h"
#include "EditorFonts.h"
#include "EditorLayout.h"
#include "EditorSizeConstrainer.h"
#include "HelpModeToggleButtonLookAndFeel.h"
#include "HexBackground.h"
#include "HexGridColorManager.h"
#include "InfoOverlay.h"
#include "MainComponent.h"
#include "MouseOverComponent.h"
#include "PresetDeletionOverlay.h"
#include "PresetPanel.h"
#include "TooltipTexts.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class SorvaneAudioProcessor;

namespace Service
{
class PresetManager;
}

// The plug-in's window: the hexagon background in the algorithm's colours, the knob page, the
// algorithm selector, the preset strip with its deletion question, the help mode with its
// tooltips and the information overlay. It resizes within fixed limits at a fixed aspect ratio,
// and follows the plug-in's algorithm however it changes.
class SorvaneAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Button::Listener,
                                    public TooltipTexts,
                                    public juce::ChangeListener
{
public:
    SorvaneAudioProcessorEditor (SorvaneAudioProcessor&, juce::AudioProcessorValueTreeState&, Service::PresetManager&);
    ~SorvaneAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    // A preset was loaded: the window shows its algorithm.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // Shows an algorithm that the plug-in took from elsewhere: the selector chooses it, the colours
    // change with a wave and the knobs rebind, keeping every parameter's value.
    void showAlgorithmOfPlugin (int algorithm);

    const EditorLayout& layout = fullEditorLayout;

private:
    // Brings the window to an allowed size after a host gave it another one. Later, on the
    // message loop: the format wrapper passes a size change on to the host only outside its own
    // resizing.
    struct SizeCorrection : juce::AsyncUpdater
    {
        explicit SizeCorrection (SorvaneAudioProcessorEditor& e) : editor (e) {}
        void handleAsyncUpdate() override { editor.setBoundsConstrained (editor.getBounds()); }
        SorvaneAudioProcessorEditor& editor;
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
    AlgorithmSelector algorithmSelector { &colourManager, &mainComponent };
    PresetDeletionOverlay deletionOverlay;
    Gui::PresetPanel presetPanel;
    juce::ToggleButton helpModeButton;
    MouseOverComponent mouseOverComponent { &mainComponent, &algorithmSelector };
    std::unique_ptr<juce::TooltipWindow> tooltipWindow; // only while help mode is on
    juce::TextButton infoButton;
    InfoOverlay infoOverlay;

private:
    // Last, so that its timer stops before anything it calls goes.
    AlgorithmFollower algorithmFollower;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SorvaneAudioProcessorEditor)
};
