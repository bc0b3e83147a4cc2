#pragma once

#include "PngFile.h"

#include <X11/Xlib.h>

#include <string>

// A window's size in pixels.
struct WindowSize
{
    int width = 0, height = 0;

    bool operator== (const WindowSize& other) const { return width == other.width && height == other.height; }
    bool operator!= (const WindowSize& other) const { return ! operator== (other); }

    // "<width>x<height>"
    std::string text() const { return std::to_string (width) + "x" + std::to_string (height); }
};

// The window that holds the plug-in's view, as a GTK host holds it: the window of a GtkSocket, an
// XEmbed embedder. It is a plain top-level window, made 1 x 1 as toolkits make a widget's window
// before its first size allocation, and not shown until the host maps it.
//
// The window the plug-in creates inside it becomes the embedded window, which is told so at once
// (XEMBED_EMBEDDED_NOTIFY). The socket keeps the embedded window's geometry in its own hands: the
// plug-in's requests to resize or map its window are redirected to the host, which only notes them
// and lays the embedded window out at its next layout pass, at the socket's size. The socket's own
// size is what the X server last reported.
class ParentWindow
{
public:
    explicit ParentWindow (::Display*);
    ~ParentWindow();

    ParentWindow (const ParentWindow&) = delete;
    ParentWindow& operator= (const ParentWindow&) = delete;

    ::Window id() const { return window; }

    void resize (WindowSize);
    void map();
    bool isMapped() const { return mapped; }
    WindowSize size() const { return reportedSize; }

    // Takes an event about this window or its children; others are ignored.
    void handle (const XEvent&);

    // Whether a layout pass is due: the socket's size changed, or the embedded window asked for a
    // size or to be shown.
    bool needsLayout() const { return layoutDue; }

    // The socket's layout pass: the embedded window takes the socket's size and is shown.
    void layOut();

    // What the X server shows of the window, read from the screen.
    RgbImage capture() const;

private:
    void embed (::Window);
    void sendToEmbedded (XEvent&);
    void sendEmbeddedNotify();
    void sendConfigureNotify();

    ::Display* display;
    ::Window window, embedded = 0;
    WindowSize reportedSize { 1, 1 }, embeddedSize;
    bool mapped = false, embeddedNeedsMap = false, layoutDue = false;
};
