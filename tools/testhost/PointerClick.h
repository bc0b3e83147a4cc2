#pragma once

#include <juce_graphics/juce_graphics.h>

// Moves the system's pointer to a point of the screen (in the display's pixels) and clicks the left
// button there, through the window system as a user's mouse would: the click reaches whichever
// window lies there, windows of the plug-in included. False when the display cannot be reached.
bool clickScreenPoint (juce::Point<int> point);
