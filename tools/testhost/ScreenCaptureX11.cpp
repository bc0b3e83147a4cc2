/*
 * Opens its own connection to the default X display, clips the area to the root window and reads
 * it with XGetImage, converting each pixel into an RGB image. An empty clip or a failed read gives
 * an invalid image.
 */
#include "ScreenCapture.h"

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>

juce::Image captureScreenArea (juce::Rectangle<int> area)
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return {};

    XSync (display, False);
    const auto root = DefaultRootWindow (display);
    XWindowAttributes rootAttributes;
    XGetWindowAttributes (display, root, &rootAttributes);
    // The root's rectangle starts at 0,0, so an area partly off screen is cut to its visible part:
    // on 1920 x 1080, x 1900 with width 100 becomes width 20.
    area = area.getIntersection ({ rootAttributes.width, rootAttributes.height });

    juce::Image image;

    if (! area.isEmpty())
    {
        if (auto* pixels = XGetImage (display, root, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                      (unsigned int) area.getHeight(), AllPlanes, ZPixmap))
        {
            image = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

            for (int y = 0; y < area.getHeight(); ++y)
            {
                for (int x = 0; x < area.getWidth(); ++x)
                {
                    const auto pixel = XGetPixel (pixels, x, y);
                    // Each channel is cut out by the image's mask, red shifted down 16 bits and
                    // green 8, which fits a layout of 8 bits per channel.
                    image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel & pixels->red_mask) >> 16),
                                                          (juce::uint8) ((pixel & pixels->green_mask) >> 8),
                                                          (juce::uint8) (pixel & pixels->blue_mask)));
                }
            }

            XDestroyImage (pixels);
        }
    }

    XCloseDisplay (display);
    return image;
}
#endif
