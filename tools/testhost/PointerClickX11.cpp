/*
 * Clicks through a connection of its own to the default X display, faking a motion, a left press
 * and a release with the XTest extension.
 */
#include "PointerClick.h"

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlib.h>
 #include <X11/extensions/XTest.h>

bool clickScreenPoint (juce::Point<int> point)
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    const bool canFake = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor);

    if (canFake)
    {
        XTestFakeMotionEvent (display, -1, point.getX(), point.getY(), CurrentTime);
        XTestFakeButtonEvent (display, Button1, True, CurrentTime);
        XTestFakeButtonEvent (display, Button1, False, CurrentTime);
        // Flushes the faked events before the connection closes.
        XSync (display, False);
    }

    XCloseDisplay (display);
    return canFake;
}
#endif
