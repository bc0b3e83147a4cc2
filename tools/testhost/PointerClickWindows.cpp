/*
 * Moves the Windows cursor to the point, then sends a left press and release; true only when both
 * events were queued.
 */
#include "PointerClick.h"

#if JUCE_WINDOWS
 #include <windows.h>

bool clickScreenPoint (juce::Point<int> point)
{
    if (! SetCursorPos (point.getX(), point.getY()))
        return false;

    INPUT clicks[2] {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return SendInput (2, clicks, sizeof (INPUT)) == 2;
}
#endif
