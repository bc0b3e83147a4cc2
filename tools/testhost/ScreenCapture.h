#pragma once

#include <juce_graphics/juce_graphics.h>

// What the display shows in an area of the screen (in the display's pixels), read back from the
// window system rather than painted again by the framework: what a user would see there, child
// windows of other processes included. Returns an invalid image when the display cannot be read.
juce::Image captureScreenArea (juce::Rectangle<int> area);
