#pragma once

#include <cmath>

// The height of a meter bar: a reading mapped linearly from [start, end] onto [0, height], not
// clamped (the processor floors its readings).
inline float meterBarHeight (float reading, float start, float end, float height)
{
    return (reading - start) * height / (end - start);
}

// Meters repaint only when a bar has moved by a pixel or more since it was last drawn, so a
// steady signal costs no painting.
inline bool movedByAPixel (float drawnHeight, float newHeight)
{
    return ! (std::abs (newHeight - drawnHeight) < 1.0f);
}
