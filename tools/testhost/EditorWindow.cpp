/*
 * Shows a plug-in instance's editor in a desktop window and drives it the way a host and a user
 * would. The nested Window owns the editor and mirrors its size both ways: childBoundsChanged
 * makes the window follow the editor, and resized passes a window size on to the editor. Every
 * public method except isOpen dereferences `window` unchecked, so callers check isOpen first.
 * Capturing and clicking scale logical coordinates by the display's scale. letSettle repeats
 * captures until two in a row match.
 */
#include "EditorWindow.h"

#include "PointerClick.h"
#include "ScreenCapture.h"

#include <cstring>

// The top-level window: it follows the editor's own size changes and passes its own on.
class EditorWindow::Window : public juce::Component
{
public:
    // Takes ownership of the editor. It is added as a child before setSize, so the first resized
    // call already finds it and gives it the window's bounds.
    explicit Window (juce::AudioProcessorEditor* editorToShow) : editor (editorToShow)
    {
        setOpaque (true);
        addAndMakeVisible (editor.get());
        setSize (editor->getWidth(), editor->getHeight());
        setTopLeftPosition (40, 40);
        addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible (true);
    }

    ~Window() override
    {
        removeFromDesktop();
        editor.reset(); // before the plug-in instance, which the caller keeps
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    void resized() override
    {
        if (editor != nullptr)
            editor->setBounds (getLocalBounds());
    }

    // When the editor resizes itself, the window takes the same size. resized then sets the editor
    // to the bounds it already has, so the two handlers do not feed each other endlessly.
    void childBoundsChanged (juce::Component* child) override
    {
        if (child == editor.get())
            setSize (child->getWidth(), child->getHeight());
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

EditorWindow::EditorWindow (juce::AudioPluginInstance& instance)
{
    // createEditorIfNeeded may return null. Then `window` stays empty and isOpen reports false.
    if (auto* editor = instance.createEditorIfNeeded())
        window = std::make_unique<Window> (editor);
}

EditorWindow::~EditorWindow() = default;

bool EditorWindow::isOpen() const
{
    return window != nullptr;
}

void EditorWindow::requestSize (int width, int height)
{
    // The new size reaches the editor through Window::resized. The plug-in may then set another
    // size, which childBoundsChanged copies back to the window.
    window->setSize (width, height);
}

juce::Rectangle<int> EditorWindow::getEditorSize() const
{
    // Reports the size the editor actually took, which may differ from the last requestSize.
    return window->editor->getLocalBounds();
}

void EditorWindow::hideAndShow()
{
    window->setVisible (false);
    window->setVisible (true);
}

namespace
{
// The display's pixels per logical pixel where the window lies.
double displayScale (const juce::Component& window)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window.getScreenBounds());
    // With no display found for the window, logical pixels are treated as physical ones.
    return display != nullptr ? display->scale : 1.0;
}
} // namespace

juce::Image EditorWindow::captureFromScreen() const
{
    // For example, a 400x300 window at 40,40 on a display of scale 2 yields the area 80,80
    // 800x600.
    return captureScreenArea ((window->getScreenBounds().toDouble() * displayScale (*window)).toNearestInt());
}

bool EditorWindow::clickAt (juce::Point<int> editorPoint)
{
    const auto onScreen = window->editor->localPointToGlobal (editorPoint);
    // The point is turned into screen coordinates first, then scaled and rounded like the capture
    // area.
    return clickScreenPoint ((onScreen.toDouble() * displayScale (*window)).roundToInt());
}

namespace
{
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Images differing in size or pixel format count as different before any pixel is read.
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly), second (b, juce::Image::BitmapData::readOnly);
    // Only width times pixelStride bytes are compared per line, so padding at the end of a line,
    // if lineStride is larger, never counts.
    const auto rowBytes = (size_t) (first.width * first.pixelStride);

    for (int y = 0; y < first.height; ++y)
        if (std::memcmp (first.getLinePointer (y), second.getLinePointer (y), rowBytes) != 0)
            return false;

    return true;
}
} // namespace

void EditorWindow::letSettle (int minimumMs)
{
    // At most 40 further rounds of 250 ms after the minimum wait.
    constexpr int stillForMs = 250, longestMs = 10000;
    letTheMessageLoopRun (minimumMs);
    auto before = captureFromScreen();

    for (int waited = 0; waited < longestMs; waited += stillForMs)
    {
        letTheMessageLoopRun (stillForMs);
        auto now = captureFromScreen();

        // Two identical captures 250 ms apart end the wait. A window that keeps changing simply
        // runs out the ten seconds, with no error.
        if (samePixels (before, now))
            return;

        // Each capture is compared with the one just before it, not with the first.
        before = std::move (now);
    }
}

void letTheMessageLoopRun (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
