#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A plug-in's editor in a real top-level window, as a DAW shows it: the window takes the size the
// editor asks for, and a resize of the window reaches the plug-in as the host's resize request.
class EditorWindow
{
public:
    explicit EditorWindow (juce::AudioPluginInstance&);
    ~EditorWindow();

    bool isOpen() const;

    // Asks for a new size, as a host does when the user drags its window, and lets the plug-in answer.
    void requestSize (int width, int height);

    juce::Rectangle<int> getEditorSize() const;

    // Clicks a point of the editor (in its own coordinates) with the system's pointer.
    bool clickAt (juce::Point<int> editorPoint);

    // Hides the window and shows it again, as when the user minimises and restores it: the window
    // system then has every window in it, the plug-in's own included, paint itself whole.
    void hideAndShow();

    // What the display shows of the window's contents.
    juce::Image captureFromScreen() const;

    // Runs the message loop for at least the given time, then on until what the display shows of
    // the window holds still, for ten seconds at most: on a busy machine a new size may take longer
    // to paint, or an animation to end, than on an idle one.
    void letSettle (int minimumMs);

private:
    class Window;
    std::unique_ptr<Window> window;
};

// Runs the message loop for a while, so that windows show, paint and answer.
void letTheMessageLoopRun (int milliseconds);
