#pragma once

#include <X11/Xlib.h>

#include <functional>

// The host's connection to the X server.
class XConnection
{
public:
    XConnection();
    ~XConnection();

    XConnection (const XConnection&) = delete;
    XConnection& operator= (const XConnection&) = delete;

    bool isOpen() const { return xDisplay != nullptr; }
    ::Display* display() const { return xDisplay; }
    int descriptor() const { return ConnectionNumber (xDisplay); }

    // Passes every event that has arrived to the handler, after sending what is queued.
    void dispatchEvents (const std::function<void (const XEvent&)>& handler);

private:
    ::Display* xDisplay = nullptr;
};
