#pragma once

#include "HostObject.h"
#include "RunLoop.h"

#include <pluginterfaces/gui/iplugview.h>

#include <functional>

// What the host gives the plug-in's view as its frame: the resize requests of the view, passed on
// to the window that holds it, and, on the same object as Linux hosts offer it, the host's run
// loop.
class PlugFrame : public HostObject<Steinberg::IPlugFrame, Steinberg::Linux::IRunLoop>
{
public:
    using ResizeHandler = std::function<Steinberg::tresult (Steinberg::IPlugView*, Steinberg::ViewRect*)>;

    PlugFrame (RunLoop& loop, ResizeHandler onResizeView) : runLoop (loop), resizeHandler (std::move (onResizeView)) {}

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override
    {
        return resizeHandler (view, newSize);
    }

    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) override
    {
        return runLoop.registerEventHandler (handler, fd);
    }

    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override
    {
        return runLoop.unregisterEventHandler (handler);
    }

    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler, Steinberg::Linux::TimerInterval milliseconds) override
    {
        return runLoop.registerTimer (handler, milliseconds);
    }

    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override
    {
        return runLoop.unregisterTimer (handler);
    }

private:
    RunLoop& runLoop;
    ResizeHandler resizeHandler;
};
