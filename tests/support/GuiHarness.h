#pragma once

#include "editor/CustomFontLookAndFeel.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Helpers for the editor's tests: components are painted headless into images (no window),
// probed at points and written as PNG snapshots for people to look at. Hovering needs a real
// window and moves the pointer, so it is only possible where a display exists (xvfb in CI).
namespace gui
{
// The component and its children painted into an ARGB image the component's size. The image
// starts transparent, so whatever a component leaves unpainted stays transparent.
juce::Image render (juce::Component&);

// <test program folder>/snapshots/<name>.png, for a picture that people look at; the folder exists.
juce::File snapshotFile (const juce::String& name);

// Writes the image to snapshotFile (name) and returns the file.
juce::File saveSnapshot (const juce::Image&, const juce::String& name);

// Several images side by side on a plain backdrop, for one snapshot of a set of states.
juce::Image sideBySide (const juce::Array<juce::Image>&, juce::Colour backdrop, int gap = 8);

juce::Colour probe (const juce::Image&, int x, int y);

// The colour of the most opaque pixel: the ink of a one-colour icon drawn on transparency.
juce::Colour inkColour (const juce::Image&);

// The smallest rectangle that holds every pixel more opaque than the threshold.
juce::Rectangle<int> inkBounds (const juce::Image&, juce::uint8 alphaAbove = 0);

// Colour equality per ARGB channel within a tolerance, reported in hexadecimal.
::testing::AssertionResult sameColour (juce::Colour actual, juce::Colour expected, int tolerance = 0);

// The colour of an overlay of a given opacity composited on an opaque colour.
juce::Colour composite (juce::Colour overlay, float overlayOpacity, juce::Colour base);

// The embedded typefaces as the default look-and-feel while the object lives. Paint text only
// while one exists: JUCE 7.0.5 keeps laid-out text in a cache keyed by font name and size, which
// survives a change of typeface, so text drawn once in the system's face would keep that face's
// letter spacing afterwards.
class ScopedEmbeddedFonts
{
public:
    ScopedEmbeddedFonts();
    ~ScopedEmbeddedFonts();

private:
    CustomFontLookAndFeel lookAndFeel;
};

// Runs the message loop for the messages already posted: asynchronous clicks, change messages
// and other callbacks that the framework delivers later.
void dispatchPendingMessages();

// Runs the message loop until the condition holds, checked after every message, or until the
// timeout has passed: for what a timer delivers, however long a busy machine keeps it waiting.
// Returns whether the condition holds.
bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMs = 10000);

// Clicks the button as the framework does for a mouse click (asynchronously), then runs the
// message loop, so the click's listeners have been called on return. A disabled button ignores
// the click.
void click (juce::Button&);

// Puts a parentless component on the desktop in a window that opens nothing on the display, and
// records the areas that the framework asks that window to repaint, in the component's
// coordinates. Needs no display.
class RepaintRecorder
{
public:
    explicit RepaintRecorder (juce::Component& windowContent);
    ~RepaintRecorder();

    // The areas asked for since the last call.
    juce::RectangleList<int> takeRepaintedArea();

private:
    class Host;

    juce::Component& content;
    std::unique_ptr<Host> host;
};

// True when windows can be opened (a display exists).
bool hasDisplay();

// Puts a parentless component on the desktop (in a window that opens nothing on the display)
// and moves the pointer over a point of one of its components, so that the framework reports
// the mouse as over it. Needs a display, whose pointer it moves. Undone when it goes.
class ScopedHover
{
public:
    ScopedHover (juce::Component& windowContent, juce::Component& target, juce::Point<int> localPoint);
    ~ScopedHover();

    // Presses and releases the left button where the pointer rests, as the window reports a click.
    void click();

private:
    class Host;

    void sendMouseEvent (juce::ModifierKeys);

    juce::Component& content;
    std::unique_ptr<Host> host;
    juce::Point<int> screenPoint;
};
} // namespace gui
