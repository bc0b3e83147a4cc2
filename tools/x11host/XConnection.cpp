/*
 * Opens the display named by the environment (XOpenDisplay with null), closes it on destruction,
 * and drains Xlib's event queue to a handler.
 */
#include "XConnection.h"

XConnection::XConnection() : xDisplay (XOpenDisplay (nullptr))
{
}

XConnection::~XConnection()
{
    if (xDisplay != nullptr)
        XCloseDisplay (xDisplay);
}

void XConnection::dispatchEvents (const std::function<void (const XEvent&)>& handler)
{
    while (XPending (xDisplay) > 0)
    {
        XEvent event;
        XNextEvent (xDisplay, &event);
        handler (event);
    }
}
