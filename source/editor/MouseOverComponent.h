#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class AlgorithmSelector;
class MainComponent;

// Keeps both full-window layers reachable: the knob page and the algorithm selector each take the
// pointer on their whole area, so only the upper one's controls could be used. Listening to both,
// it brings the lower layer up when the pointer enters or moves over a bare spot of the upper one
// above a control of the lower one (a knob under the selector, a panel under the knob page). Over
// a spot that is bare in both layers nothing moves: a swap there would put the other bare spot
// under the pointer and swap back, endlessly.
class MouseOverComponent : public juce::Component
{
public:
    MouseOverComponent (MainComponent*, AlgorithmSelector*);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;

    void paint (juce::Graphics&) override {}
    void resized() override {}

private:
    void bringUpControlUnder (const juce::MouseEvent&);

    MainComponent* const mainComponent;
    AlgorithmSelector* const algorithmSelector;
};
