#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <functional>
#include <vector>

// The host's one event loop, as a Linux VST3 host offers it to a plug-in (IRunLoop): it waits on
// the host's own descriptor (its X connection) and on every descriptor the plug-in registered,
// calls the plug-in's handler of each descriptor that became readable and each timer that is due,
// and lets the host handle its own events and do its idle work. There is no other message loop in
// the process: the plug-in's user interface runs only when this loop calls it.
class RunLoop
{
public:
    using Clock = std::chrono::steady_clock;

    // The host's own part of the loop.
    class Host
    {
    public:
        virtual ~Host() = default;

        // The host's own connection, and the handling of whatever has arrived on it. The handling
        // comes before every wait, since a connection such as Xlib's may hold events it has
        // already read, which poll no longer sees.
        virtual int descriptor() const = 0;
        virtual void handleEvents() = 0;

        // Work of lower priority than any event, as a toolkit's layout pass (GTK's resize idle):
        // done only in a round where nothing of the host's or the plug-in's was ready.
        virtual bool hasIdleWork() const = 0;
        virtual void doIdleWork() = 0;
    };

    explicit RunLoop (Host&);

    Steinberg::tresult registerEventHandler (Steinberg::Linux::IEventHandler*, Steinberg::Linux::FileDescriptor);
    Steinberg::tresult unregisterEventHandler (Steinberg::Linux::IEventHandler*);
    Steinberg::tresult registerTimer (Steinberg::Linux::ITimerHandler*, Steinberg::Linux::TimerInterval milliseconds);
    Steinberg::tresult unregisterTimer (Steinberg::Linux::ITimerHandler*);

    void runFor (Clock::duration);

    // Runs until the condition holds (checked after every round of events) or the time is up;
    // returns whether it holds.
    bool runUntil (const std::function<bool()>& condition, Clock::duration timeout);

    // How many descriptors and timers the plug-in has registered now.
    size_t registeredDescriptors() const { return descriptors.size(); }
    size_t registeredTimers() const { return timers.size(); }

private:
    struct Descriptor
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };

    struct Timer
    {
        Steinberg::Linux::ITimerHandler* handler;
        Clock::duration interval;
        Clock::time_point due;
    };

    // One round: the host's own events, a wait until something is ready, the time is up or a timer
    // is due, then the plug-in's handlers of what became ready and its timers that are due; the
    // host's idle work if nothing was ready.
    void runOnce (Clock::time_point deadline);
    void callReadyHandlers (const std::vector<Descriptor>& ready);
    void callDueTimers();

    Host& host;
    std::vector<Descriptor> descriptors;
    std::vector<Timer> timers;
};
