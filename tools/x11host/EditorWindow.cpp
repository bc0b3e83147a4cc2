#include "EditorWindow.h"

namespace
{
WindowSize sizeOf (const Steinberg::ViewRect& rect)
{
    return { rect.getWidth(), rect.getHeight() };
}

Steinberg::ViewRect rectOf (WindowSize size)
{
    return { 0, 0, size.width, size.height };
}
} // namespace

EditorWindow::EditorWindow (Steinberg::Vst::IEditController& controller, ::Display* display, RunLoop& runLoop)
    : window (display), frame (makeHostObject<PlugFrame> (runLoop, [this] (auto* v, auto* size) { return resizeView (v, size); }))
{
    if (! open (controller))
        view = nullptr;
}

EditorWindow::~EditorWindow()
{
    if (view == nullptr)
        return;

    if (attached)
        view->removed();

    view->setFrame (nullptr);
}

bool EditorWindow::open (Steinberg::Vst::IEditController& controller)
{
    view = Steinberg::owned (controller.createView (Steinberg::Vst::ViewType::kEditor));

    if (view == nullptr || view->isPlatformTypeSupported (Steinberg::kPlatformTypeX11EmbedWindowID) != Steinberg::kResultTrue)
    {
        openError = "the plug-in has no editor for an X11 window";
        return false;
    }

    view->setFrame (frame);
    attached = view->attached (reinterpret_cast<void*> (window.id()), Steinberg::kPlatformTypeX11EmbedWindowID) == Steinberg::kResultOk;

    if (! attached)
    {
        openError = "the editor does not attach to the window";
        return false;
    }

    // The toolkit's first layout: the window takes the size the view asks for, and shows.
    window.resize (viewSize());
    window.map();
    return true;
}

WindowSize EditorWindow::viewSize() const
{
    Steinberg::ViewRect rect;
    return view != nullptr && view->getSize (&rect) == Steinberg::kResultOk ? sizeOf (rect) : WindowSize();
}

void EditorWindow::resizeAsUser (WindowSize size)
{
    auto rect = rectOf (size);

    if (view->canResize() != Steinberg::kResultTrue || view->checkSizeConstraint (&rect) != Steinberg::kResultTrue)
        rect = rectOf (viewSize());

    window.resize (sizeOf (rect));
}

void EditorWindow::layOut()
{
    window.layOut();

    if (view == nullptr || viewSize() == window.size())
        return;

    auto rect = rectOf (window.size());
    view->onSize (&rect);
}

// The window takes the size the view asks for, and the view is told at once, in the same call, as
// the VST3 interface asks of a host (and as Ardour does, whatever the view's size already is).
Steinberg::tresult EditorWindow::resizeView (Steinberg::IPlugView* resizedView, Steinberg::ViewRect* newSize)
{
    if (resizedView != view || newSize == nullptr)
        return Steinberg::kInvalidArgument;

    window.resize (sizeOf (*newSize));
    return view->onSize (newSize);
}
