#pragma once

#include "ParentWindow.h"
#include "PlugFrame.h"

#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <string>

// The plug-in's editor in a window of the host's own, opened as a GTK host (Ardour) opens it: the
// view is made and given its frame, the host's window for it (an XEmbed socket) is made at 1 x 1
// and the view attached to it, and only then is the window sized from the view and shown. The
// host lays its window out in its layout pass, when no event waits: the socket first, then the
// view, which is told the window's size (onSize) whenever the two differ. A resize request of the
// view resizes the window and tells the view the new size at once. Closing removes the view from
// the window and releases both.
class EditorWindow
{
public:
    EditorWindow (Steinberg::Vst::IEditController&, ::Display*, RunLoop&);
    ~EditorWindow();

    EditorWindow (const EditorWindow&) = delete;
    EditorWindow& operator= (const EditorWindow&) = delete;

    // Empty when the editor is open; else what failed.
    const std::string& error() const { return openError; }

    bool isShown() const { return window.isMapped(); }

    // The view's own size (IPlugView::getSize) and the host window's size.
    WindowSize viewSize() const;
    WindowSize windowSize() const { return window.size(); }

    // As the user drags the window's corner to that size: the view corrects the size
    // (checkSizeConstraint), the window takes the corrected size, and the view follows the window.
    void resizeAsUser (WindowSize);

    // Takes one of the host's X events.
    void handle (const XEvent& event) { window.handle (event); }

    // The host's layout pass, when one is due.
    bool needsLayout() const { return window.needsLayout(); }
    void layOut();

    RgbImage capture() const { return window.capture(); }

private:
    bool open (Steinberg::Vst::IEditController&);
    Steinberg::tresult resizeView (Steinberg::IPlugView*, Steinberg::ViewRect*);

    ParentWindow window;
    Steinberg::IPtr<PlugFrame> frame;
    Steinberg::IPtr<Steinberg::IPlugView> view;
    bool attached = false;
    std::string openError;
};
