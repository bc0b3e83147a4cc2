#pragma once

#include <cmath>

// The height of a meter bar: a reading mapped linearly from [start, end] onto [0, height], not
// clamped (the processor floors its readings).
inline float meterBarHeight (float reading, float start, float end, float height)
{
    return (reading - start) * height / (end - start);
}

// Meters repaint only when a bar has moved by a pixel or more since the last repaint they asked
// for, so a steady signal costs no painting.
inline bool movedByAPixel (float shownHeight, float newHeight)
{
    return ! (std::abs (newHeight - shownHeight) < 1.0f);
}
