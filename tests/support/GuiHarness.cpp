/*
 * Paints components into images and inspects their pixels for the editor's tests. It also puts
 * components on the desktop inside windows whose peer opens nothing, so that mouse events and
 * repaint requests can be driven and recorded. ScopedHover and RepaintRecorder both place borrowed
 * content in a PointerOnlyWindow, whose PointerOnlyPeer keeps the window's bounds and collects
 * repaint areas. The message-loop helpers deliver posted callbacks, so an asynchronous click has
 * landed before a test checks it. Each holder removes the content from its window when destroyed,
 * so the content must outlive the holder.
 */
#include "GuiHarness.h"

namespace gui
{
namespace
{
// A window that exists for the framework only: it places its component on the screen and
// passes on mouse events, but opens nothing on the display. (JUCE 7.0.5 cannot open windows
// on an X server without a window manager, such as xvfb-run's.)
class PointerOnlyPeer : public juce::ComponentPeer
{
public:
    PointerOnlyPeer (juce::Component& owner, int flags) : juce::ComponentPeer (owner, flags) {}

    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    // Coordinates shift only by the window's position: a window at (40, 40) maps local (10, 5) to
    // global (50, 45).
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // localPos is already local, so it is tested against the bounds moved to the origin.
    bool contains (juce::Point<int> localPos, bool) const override { return bounds.withZeroOrigin().contains (localPos); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    // Requests are only collected here, for RepaintRecorder::takeRepaintedArea to hand out;
    // nothing is painted.
    void repaint (const juce::Rectangle<int>& area) override { repainted.add (area); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

    juce::RectangleList<int> repainted;

private:
    juce::Rectangle<int> bounds;
};
} // namespace

// The desktop component that holds a window's content, in a window that opens nothing.
class PointerOnlyWindow : public juce::Component
{
public:
    // The framework asks for this peer when the window is added to the desktop, so no native
    // window is created.
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new PointerOnlyPeer (*this, styleFlags); }
};

class ScopedHover::Host : public PointerOnlyWindow
{
};

class RepaintRecorder::Host : public PointerOnlyWindow
{
};

juce::Image render (juce::Component& component)
{
    component.setVisible (true);
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f)
        .convertedToFormat (juce::Image::ARGB);
}

juce::File snapshotFile (const juce::String& name)
{
    // The folder sits beside the test executable; createDirectory succeeds as well when the folder
    // already exists.
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("snapshots");
    folder.createDirectory();
    return folder.getChildFile (name + ".png");
}

juce::File saveSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto file = snapshotFile (name);
    // A FileOutputStream on an existing file writes at its end, so without the delete the new PNG
    // would follow the old file's bytes.
    file.deleteFile();

    juce::FileOutputStream out (file);
    // A failure is recorded as a test failure, but the file is returned all the same.
    EXPECT_TRUE (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out)) << file.getFullPathName();
    return file;
}

juce::Image sideBySide (const juce::Array<juce::Image>& images, juce::Colour backdrop, int gap)
{
    // Each image adds its width plus a gap after a leading gap: widths 100 and 50 with gap 8 give
    // 8 + 108 + 58 = 174. The height gets a gap above and below the tallest image.
    int width = gap, height = 0;

    for (const auto& image : images)
    {
        width += image.getWidth() + gap;
        height = juce::jmax (height, image.getHeight());
    }

    juce::Image sheet (juce::Image::ARGB, width, height + 2 * gap, true);
    juce::Graphics g (sheet);
    g.fillAll (backdrop);
    int x = gap;

    for (const auto& image : images)
    {
        g.drawImageAt (image, x, gap);
        x += image.getWidth() + gap;
    }

    return sheet;
}

juce::Colour probe (const juce::Image& image, int x, int y)
{
    // An outside point fails the test but is still read.
    EXPECT_TRUE (image.getBounds().contains (x, y)) << "probe (" << x << ", " << y << ") lies outside the image";
    return image.getPixelAt (x, y);
}

juce::Colour inkColour (const juce::Image& image)
{
    juce::Colour ink;

    // Only a strictly more opaque pixel replaces the ink, so among equally opaque pixels the first
    // in row order wins. A fully transparent image returns the default colour, transparent black.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > ink.getAlpha())
                ink = pixel;

    return ink;
}

juce::Rectangle<int> inkBounds (const juce::Image& image, juce::uint8 alphaAbove)
{
    juce::Rectangle<int> bounds;
    bool found = false;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // The threshold is exclusive: the default of 0 counts any pixel that is not fully
            // transparent.
            if (image.getPixelAt (x, y).getAlpha() <= alphaAbove)
                continue;

            const juce::Rectangle<int> pixel (x, y, 1, 1);
            // The first pixel found seeds the rectangle and later ones widen it; with none found
            // the result stays an empty rectangle at the origin.
            bounds = found ? bounds.getUnion (pixel) : pixel;
            found = true;
        }
    }

    return bounds;
}

::testing::AssertionResult sameColour (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // Channels are compared one by one by absolute difference: with tolerance 2, a red of 200
    // against 203 fails.
    const auto differs = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)) > tolerance; };

    if (differs (actual.getAlpha(), expected.getAlpha()) || differs (actual.getRed(), expected.getRed())
        || differs (actual.getGreen(), expected.getGreen()) || differs (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionFailure() << "colour " << actual.toString() << " is not " << expected.toString()
                                             << " (tolerance " << tolerance << ")";

    return ::testing::AssertionSuccess();
}

juce::Colour composite (juce::Colour overlay, float overlayOpacity, juce::Colour base)
{
    // Each channel is a linear blend, rounded: white at 0.25 over black gives 255 × 0.25 = 63.75,
    // so 64. The result is opaque, since only red, green and blue are passed on.
    const auto mix = [overlayOpacity] (juce::uint8 over, juce::uint8 under)
    { return static_cast<juce::uint8> (juce::roundToInt (over * overlayOpacity + under * (1.0f - overlayOpacity))); };

    return juce::Colour (mix (overlay.getRed(), base.getRed()), mix (overlay.getGreen(), base.getGreen()),
                         mix (overlay.getBlue(), base.getBlue()));
}

ScopedEmbeddedFonts::ScopedEmbeddedFonts()
{
    lookAndFeel.makeDefault();
}

ScopedEmbeddedFonts::~ScopedEmbeddedFonts()
{
    // Clearing the typeface cache as well keeps the embedded faces from being found after the
    // look-and-feel is gone.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

void dispatchPendingMessages()
{
    // Each turn dispatches at most one message; messages that a callback posts get turns too.
    for (int turn = 0; turn < 32; ++turn)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
}

bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMs)
{
    // The condition is checked before any message is run, so one that already holds returns true
    // at once, whatever the timeout.
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    }

    return true;
}

void click (juce::Button& button)
{
    struct ClickWatch : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { clicked = true; }
        bool clicked = false;
    } watch;

    // The watch lives on this stack frame and is removed before the check, so the button never
    // keeps a listener that has gone.
    button.addListener (&watch);
    button.triggerClick();
    dispatchPendingMessages();
    button.removeListener (&watch);
    // A disabled button passes without a click, because it ignores triggerClick.
    EXPECT_TRUE (watch.clicked || ! button.isEnabled()) << "the click arrived";
}

bool hasDisplay()
{
    // With no display connected, the list holds no primary display.
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

ScopedHover::ScopedHover (juce::Component& windowContent, juce::Component& target, juce::Point<int> localPoint)
    : content (windowContent), host (std::make_unique<Host>())
{
    // The window keeps the content's size and is set at (40, 40) on the screen.
    host->setBounds (windowContent.getBounds().withPosition (40, 40));
    host->addAndMakeVisible (content);
    host->addToDesktop (0);
    host->setVisible (true);

    // The framework takes the pointer's position from the system and the component under it
    // from the window's mouse events: both must agree.
    screenPoint = target.localPointToGlobal (localPoint);
    juce::Desktop::setMousePosition (screenPoint);
    // Sending no buttons reports a move, so the framework marks the target as under the pointer.
    sendMouseEvent ({});
}

ScopedHover::~ScopedHover()
{
    host->removeFromDesktop();
    host->removeChildComponent (&content);
}

void ScopedHover::click()
{
    // A press with the left button and then an event with no buttons, which the peer reads as the
    // release.
    sendMouseEvent (juce::ModifierKeys::leftButtonModifier);
    sendMouseEvent ({});
}

void ScopedHover::sendMouseEvent (juce::ModifierKeys buttons)
{
    if (auto* peer = host->getPeer())
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, host->getLocalPoint (nullptr, screenPoint).toFloat(),
                                buttons, juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
}

RepaintRecorder::RepaintRecorder (juce::Component& windowContent) : content (windowContent), host (std::make_unique<Host>())
{
    // With the window at the screen's origin, the peer's coordinates carry no offset.
    host->setBounds (windowContent.getBounds().withZeroOrigin());
    host->addAndMakeVisible (content);
    host->addToDesktop (0);
    host->setVisible (true);
    // Requests made while the window was being shown are dropped, so the first call reports only
    // later ones.
    takeRepaintedArea();
}

RepaintRecorder::~RepaintRecorder()
{
    host->removeFromDesktop();
    host->removeChildComponent (&content);
}

juce::RectangleList<int> RepaintRecorder::takeRepaintedArea()
{
    auto* peer = dynamic_cast<PointerOnlyPeer*> (host->getPeer());
    // std::exchange hands out the collected areas and leaves the peer's list empty for the next
    // call.
    return peer != nullptr ? std::exchange (peer->repainted, {}) : juce::RectangleList<int>();
}
} // namespace gui
