#include "SorvaneAudioProcessorEditor.h"

#include "plugin/SorvaneAudioProcessor.h"

namespace
{
int storedAlgorithm (juce::AudioProcessorValueTreeState& state)
{
    return static_cast<int> (AlgorithmNumber::stored (state));
}

// Moves the pointer down by one unit, so that the tooltip window notices the control under it
// at once. Nothing moves where there is no display or no pointer to move.
void nudgePointerDown()
{
    auto& desktop = juce::Desktop::getInstance();

    if (desktop.getDisplays().getPrimaryDisplay() == nullptr || desktop.getNumMouseSources() == 0)
        return;

    auto pointer = desktop.getMainMouseSource();

    if (pointer.isMouse())
        pointer.setScreenPosition (pointer.getScreenPosition() + juce::Point<float> (0.0f, 1.0f));
}
} // namespace

#if EDITION_HAS_PRESETS
SorvaneAudioProcessorEditor::SorvaneAudioProcessorEditor (SorvaneAudioProcessor& processorToEdit,
                                                          juce::AudioProcessorValueTreeState& state,
                                                          Service::PresetManager& presets)
#else
SorvaneAudioProcessorEditor::SorvaneAudioProcessorEditor (SorvaneAudioProcessor& processorToEdit,
                                                          juce::AudioProcessorValueTreeState& state)
#endif
    : juce::AudioProcessorEditor (processorToEdit),
      valueTreeState (state),
      hexBackground (colourManager.columns, colourManager.rows, layout.hexagonSize, layout.hexXOffset, layout.hexYOffset),
      mainComponent (processorToEdit, state, colourManager)
#if EDITION_HAS_PRESETS
      ,
      presetPanel (presets, deletionOverlay)
#endif
#if EDITION_HAS_ALGORITHM_CHOICE
      ,
      algorithmFollower (*state.getRawParameterValue ("algorithm"), [this] { return mainComponent.getAlgorithm(); },
                         [this] (int algorithm) { showAlgorithmOfPlugin (algorithm); })
#endif
{
    fonts->ensureDefault();

    setConstrainer (&sizeConstrainer);
    setSize (layout.defaultWidth, layout.defaultHeight);

    // The knob page already shows the stored algorithm; opening the window writes no parameter.
    colourManager.showAtOnce (storedAlgorithm (valueTreeState));
#if EDITION_HAS_ALGORITHM_CHOICE
    algorithmSelector.selectAlgorithm (storedAlgorithm (valueTreeState));
#endif

    // Bottom to top.
    addAndMakeVisible (hexBackground);
#if EDITION_HAS_ALGORITHM_CHOICE
    addAndMakeVisible (mouseOverComponent);
#endif

    addAndMakeVisible (mainComponent);
#if EDITION_HAS_ALGORITHM_CHOICE
    addAndMakeVisible (algorithmSelector);
#endif
#if EDITION_HAS_PRESETS
    addAndMakeVisible (presetPanel);
#endif
    addAndMakeVisible (helpModeButton);
#if EDITION_HAS_PRESETS
    addChildComponent (deletionOverlay); // shown by the preset strip
#endif

#if EDITION_HAS_ALGORITHM_CHOICE
    // The selector lies above the knob page; the mouse-over component brings whichever layer has a
    // control under the pointer up.
    mainComponent.addMouseListener (&mouseOverComponent, true);
    algorithmSelector.addMouseListener (&mouseOverComponent, true);
#endif

    helpModeButton.addListener (this);
    helpModeButton.setClickingTogglesState (true);
    helpModeButton.setLookAndFeel (&helpModeLookAndFeel);
    helpModeButton.setTooltip (getTooltip ("helpModeButton"));

    infoButton.setLookAndFeel (&helpModeLookAndFeel);
    addAndMakeVisible (infoButton);
    infoButton.addListener (this);

    // The framework's corner resizer stays on top of the children, the overlay above the others.
    const bool audioUnit = processorToEdit.wrapperType == juce::AudioProcessor::wrapperType_AudioUnit
                           || processorToEdit.wrapperType == juce::AudioProcessor::wrapperType_AudioUnitv3;
    setResizable (! audioUnit, ! audioUnit);

    infoOverlay.wrapperType = static_cast<int> (processorToEdit.wrapperType);
    addChildComponent (infoOverlay);

#if EDITION_HAS_PRESETS
    presetPanel.addChangeListener (this);
#endif

#if EDITION_HAS_ALGORITHM_CHOICE
    mainComponent.onTick = [this]
    {
        algorithmFollower.check();
#if EDITION_HAS_PRESETS
        presetPanel.followCurrentPreset(); // a restored state brings its own preset
#endif
    };
#endif

    // The background changes only when its colours do: painted once into an image, it costs
    // nothing when the meters in front of it repaint.
    hexBackground.setBufferedToImage (true);
}

SorvaneAudioProcessorEditor::~SorvaneAudioProcessorEditor()
{
#if EDITION_HAS_ALGORITHM_CHOICE
    mainComponent.onTick = nullptr; // the follower goes first
#endif
    setLookAndFeel (nullptr);
    helpModeButton.setLookAndFeel (nullptr);
    infoButton.setLookAndFeel (nullptr);
    helpModeButton.removeListener (this);
#if EDITION_HAS_ALGORITHM_CHOICE
    mainComponent.removeMouseListener (&mouseOverComponent);
    algorithmSelector.removeMouseListener (&mouseOverComponent);
#endif
    infoButton.removeListener (this);
#if EDITION_HAS_PRESETS
    presetPanel.removeAllChangeListeners();
#endif
}

void SorvaneAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void SorvaneAudioProcessorEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const float height = static_cast<float> (h);

    sizeCorrection.sizeChanged();

    // The background first: the others take their places from its cells.
    for (auto* fullSize : std::initializer_list<juce::Component*> { &hexBackground, &mainComponent, &infoOverlay })
        fullSize->setBounds (getLocalBounds());

#if EDITION_HAS_ALGORITHM_CHOICE
    algorithmSelector.setBounds (getLocalBounds());

    // The row of the algorithm panels, from the top-left of cell (3, 5) to the bottom-right of (6, 5).
    const auto first = hexBackground.getHexBounds (3, 5), last = hexBackground.getHexBounds (6, 5);
    mouseOverComponent.setBounds (juce::jmin (first.getX(), last.getRight()), juce::jmin (first.getY(), last.getBottom()),
                                  std::abs (last.getRight() - first.getX()), std::abs (last.getBottom() - first.getY()));
#endif

#if EDITION_HAS_PRESETS
    deletionOverlay.setBounds (getLocalBounds());
    const int presetMargin = juce::roundToInt (0.035f * height);
    presetPanel.setBounds (presetMargin, presetMargin, juce::roundToInt (0.4f * static_cast<float> (w)),
                           juce::roundToInt (0.09f * height));
#endif

    const int helpSize = juce::roundToInt (0.1f * height);
    helpModeButton.setBounds (juce::roundToInt (0.02f * height), juce::roundToInt (height - 0.1f * height - 0.02f * height),
                              helpSize, helpSize);

    infoButton.setBounds (layout.infoButtonBounds (w, h));
}

SorvaneAudioProcessorEditor::SizeCorrection::SizeCorrection (SorvaneAudioProcessorEditor& editorToKeep)
    : editor (editorToKeep), lastAllowedSize (editor.layout.defaultWidth, editor.layout.defaultHeight)
{
}

SorvaneAudioProcessorEditor::SizeCorrection::~SizeCorrection()
{
    cancelPendingUpdate();
}

void SorvaneAudioProcessorEditor::SizeCorrection::sizeChanged()
{
    const auto size = editor.getLocalBounds();

    if (editor.sizeConstrainer.isAllowed (size))
        lastAllowedSize = size;
    else
        triggerAsyncUpdate();
}

void SorvaneAudioProcessorEditor::SizeCorrection::handleAsyncUpdate()
{
    if (editor.sizeConstrainer.isPlaceholder (editor.getLocalBounds()))
        editor.setSize (lastAllowedSize.getWidth(), lastAllowedSize.getHeight());
    else
        editor.setBoundsConstrained (editor.getBounds());
}

void SorvaneAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == &helpModeButton)
        setHelpMode (helpModeButton.getToggleState());
    else if (button == &infoButton)
        infoOverlay.setVisible (true);
}

void SorvaneAudioProcessorEditor::setHelpMode (bool on)
{
    if (! on)
    {
        tooltipWindow.reset();
        return;
    }

    // The new window is in place before the old one, if any, goes.
    const auto previous = std::exchange (tooltipWindow, std::make_unique<juce::TooltipWindow> (this, 10));
    nudgePointerDown();
}

#if EDITION_HAS_PRESETS
void SorvaneAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A loaded preset keeps every value it stored: the knob page only rebinds, it copies no
    // damping frequency over the one the preset brought.
    if (source == &presetPanel)
        showAlgorithmOfPlugin (storedAlgorithm (valueTreeState));
}
#endif

#if EDITION_HAS_ALGORITHM_CHOICE
void SorvaneAudioProcessorEditor::showAlgorithmOfPlugin (int algorithm)
{
    if (! AlgorithmNumber::isValidOrReport (algorithm))
        return;

    algorithmSelector.deselectAll();
    algorithmSelector.selectAlgorithm (algorithm);

    // A wave already running toward this algorithm goes on: the timer that follows the plug-in may
    // have started it a moment before the preset strip's message arrived.
    if (! (colourManager.isWaveRunning() && colourManager.currentAlgorithm == static_cast<std::size_t> (algorithm)))
        colourManager.setAlgorithm (algorithm);

    mainComponent.showAlgorithm (algorithm);
}
#endif
