/*
 * Plays the part of an XEmbed socket around the plug-in's window. Events from the run loop arrive
 * in handle, which adopts the first child that appears, notes its requests to be sized or shown,
 * and tracks the socket's own size and mapping. The owner calls layOut when needsLayout says so;
 * it gives the child the socket's size, or answers with a synthetic ConfigureNotify when that size
 * has not changed. capture reads the socket's area back from the root window as an RGB image.
 */
#include "ParentWindow.h"

#include <X11/Xutil.h>

#include <algorithm>

ParentWindow::ParentWindow (::Display* displayToUse) : display (displayToUse)
{
    const auto screen = DefaultScreen (display);
    // Created at 40,40, at 1 x 1 with no border, to match reportedSize, so the first
    // ConfigureNotify with a different size starts a layout.
    window = XCreateSimpleWindow (display, RootWindow (display, screen), 40, 40, 1, 1, 0, BlackPixel (display, screen),
                                  BlackPixel (display, screen));

    // Substructure redirection makes the plug-in's configure and map requests for its window come
    // to the host instead of taking effect.
    XSelectInput (display, window, StructureNotifyMask | SubstructureNotifyMask | SubstructureRedirectMask);
    XStoreName (display, window, "sorvane-x11host");
    XFlush (display);
}

ParentWindow::~ParentWindow()
{
    XDestroyWindow (display, window);
    // XSync waits until the server has handled the destruction, not only until the request has
    // been sent.
    XSync (display, False);
}

void ParentWindow::resize (WindowSize size)
{
    // Sizes below 1 are raised to 1, because an X window cannot have a zero dimension. The new
    // size is taken up only when the server's ConfigureNotify reaches handle.
    XResizeWindow (display, window, static_cast<unsigned> (std::max (1, size.width)), static_cast<unsigned> (std::max (1, size.height)));
    XFlush (display);
}

void ParentWindow::map()
{
    XMapWindow (display, window);
    XFlush (display);
}

void ParentWindow::handle (const XEvent& event)
{
    // xany.window is the window an event was reported on, so this keeps the socket's own structure
    // events and those about its children.
    if (event.xany.window != window)
        return;

    switch (event.type)
    {
        case CreateNotify:
            // A create, configure or map event adopts its window when none is embedded yet,
            // whichever of them arrives first. Later children are ignored until the embedded one
            // is destroyed.
            if (embedded == 0)
                embed (event.xcreatewindow.window);
            break;

        case ConfigureRequest:
            if (embedded == 0)
                embed (event.xconfigurerequest.window);

            // A new size waits for the layout pass; a move alone is answered with the geometry the
            // window keeps.
            if ((event.xconfigurerequest.value_mask & (CWWidth | CWHeight)) != 0)
                layoutDue = true;
            else
                sendConfigureNotify();
            break;

        case MapRequest:
            if (embedded == 0)
                embed (event.xmaprequest.window);

            // The map request is not granted here; the child is mapped at the next layOut, after
            // it has been given the socket's size.
            embeddedNeedsMap = layoutDue = true;
            break;

        case DestroyNotify:
            // Clearing the embedded window lets the next child that appears be adopted.
            if (event.xdestroywindow.window == embedded)
                embedded = 0;
            break;

        case ConfigureNotify:
            // StructureNotifyMask also brings the socket's own ConfigureNotify. Only a changed
            // size counts, so a move alone starts no layout.
            if (event.xconfigure.window == window && WindowSize { event.xconfigure.width, event.xconfigure.height } != reportedSize)
            {
                reportedSize = { event.xconfigure.width, event.xconfigure.height };
                layoutDue = true;
            }
            break;

        case MapNotify:
            if (event.xmap.window == window)
                mapped = true;
            break;

        default:
            break;
    }
}

void ParentWindow::layOut()
{
    // The flag is cleared first, so a pass with no embedded window still counts as done.
    layoutDue = false;

    if (embedded == 0)
        return;

    // Example: the socket is reported at 640x480 while the child holds 0x0, so the child is moved
    // to 0,0 and sized 640x480. When the sizes already match, the server sends the child nothing,
    // so a synthetic event tells it its geometry stays.
    if (embeddedSize != reportedSize)
    {
        XMoveResizeWindow (display, embedded, 0, 0, static_cast<unsigned> (reportedSize.width), static_cast<unsigned> (reportedSize.height));
        embeddedSize = reportedSize;
    }
    else
    {
        sendConfigureNotify();
    }

    if (embeddedNeedsMap)
    {
        // Mapping comes after the resize, so the child is first shown at the socket's size.
        XMapWindow (display, embedded);
        embeddedNeedsMap = false;
    }

    XFlush (display);
}

// The embedded window is shown at the first layout pass: JUCE's windows, like most, say in their
// XEmbed information that they want to be mapped.
void ParentWindow::embed (::Window child)
{
    embedded = child;
    embeddedNeedsMap = layoutDue = true;
    // The child learns who embeds it at once, before any layout pass.
    sendEmbeddedNotify();
}

void ParentWindow::sendToEmbedded (XEvent& event)
{
    // With an empty event mask, the event goes to the client that created the embedded window,
    // whatever that window selected.
    XSendEvent (display, embedded, False, NoEventMask, &event);
    XSync (display, False);
}

void ParentWindow::sendEmbeddedNotify()
{
    constexpr long embeddedNotify = 0, protocolVersion = 0;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = embedded;
    event.xclient.message_type = XInternAtom (display, "_XEMBED", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = embeddedNotify;
    event.xclient.data.l[3] = static_cast<long> (window);
    event.xclient.data.l[4] = protocolVersion;
    sendToEmbedded (event);
}

// What a socket tells the embedded window when it keeps the window's geometry: the geometry the
// socket gave it, at the socket's place on the screen.
void ParentWindow::sendConfigureNotify()
{
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // A synthetic ConfigureNotify reports root coordinates, and the child sits at the socket's
    // origin, so the socket's position on the root is used.
    XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &rootX, &rootY, &child);

    XEvent event {};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = event.xconfigure.window = embedded;
    event.xconfigure.x = rootX;
    event.xconfigure.y = rootY;
    event.xconfigure.width = embeddedSize.width;
    event.xconfigure.height = embeddedSize.height;
    sendToEmbedded (event);
}

namespace
{
std::uint8_t channelOf (unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;

    // Example: a red mask of 0xF800 has 11 trailing zeros, so maximum is 31; a red field of 31
    // scales to 255 and one of 16 to 131.
    const auto shifted = (pixel & mask) >> __builtin_ctzl (mask);
    const auto maximum = mask >> __builtin_ctzl (mask);
    return static_cast<std::uint8_t> (shifted * 255 / maximum);
}
} // namespace

RgbImage ParentWindow::capture() const
{
    // Syncing first makes sure drawing already requested has reached the server before the screen
    // is read.
    XSync (display, False);
    XWindowAttributes attributes;
    XGetWindowAttributes (display, window, &attributes);

    // The window's area of the screen, as far as it lies on the screen.
    int x = 0, y = 0;
    ::Window child = 0;
    // The picture is taken from the root window at the socket's position, so anything covering the
    // socket on screen is captured too.
    XTranslateCoordinates (display, window, attributes.root, 0, 0, &x, &y, &child);
    XWindowAttributes rootAttributes;
    XGetWindowAttributes (display, attributes.root, &rootAttributes);
    // The area is clipped on the right and at the bottom to the screen; a window partly off the
    // left or top edge gives an empty image.
    const int width = std::min (attributes.width, rootAttributes.width - x), height = std::min (attributes.height, rootAttributes.height - y);

    RgbImage image;

    if (x < 0 || y < 0 || width <= 0 || height <= 0)
        return image;

    auto* pixels = XGetImage (display, attributes.root, x, y, static_cast<unsigned> (width), static_cast<unsigned> (height), AllPlanes, ZPixmap);

    if (pixels == nullptr)
        return image;

    image.width = width;
    image.height = height;
    // Three bytes per pixel, in red, green, blue order, row by row from the top.
    image.pixels.reserve (static_cast<size_t> (width) * static_cast<size_t> (height) * 3);

    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            const auto pixel = XGetPixel (pixels, column, row);

            for (const auto mask : { pixels->red_mask, pixels->green_mask, pixels->blue_mask })
                image.pixels.push_back (channelOf (pixel, mask));
        }
    }

    XDestroyImage (pixels);
    return image;
}
