/*
 * Implements a single-threaded poll loop serving the host's connection and the plug-in's
 * registered descriptors and timers. The register calls only record entries, and nothing runs
 * until runFor or runUntil drive rounds of runOnce. Each round polls the host's descriptor at
 * index 0 and the plug-in's after it, then calls callReadyHandlers and callDueTimers. Both first
 * collect what to call, since a handler may change the registrations, and check each entry against
 * the live lists before calling it.
 */
#include "RunLoop.h"

#include <algorithm>
#include <poll.h>

RunLoop::RunLoop (Host& hostToServe) : host (hostToServe)
{
}

Steinberg::tresult RunLoop::registerEventHandler (Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return Steinberg::kInvalidArgument;

    // A handler may own several descriptors, and unregisterEventHandler drops all of them at once.
    descriptors.push_back ({ handler, fd });
    return Steinberg::kResultOk;
}

Steinberg::tresult RunLoop::unregisterEventHandler (Steinberg::Linux::IEventHandler* handler)
{
    const auto before = descriptors.size();
    descriptors.erase (std::remove_if (descriptors.begin(), descriptors.end(), [handler] (const auto& d) { return d.handler == handler; }),
                       descriptors.end());
    return descriptors.size() < before ? Steinberg::kResultOk : Steinberg::kInvalidArgument;
}

Steinberg::tresult RunLoop::registerTimer (Steinberg::Linux::ITimerHandler* handler, Steinberg::Linux::TimerInterval milliseconds)
{
    if (handler == nullptr || milliseconds == 0)
        return Steinberg::kInvalidArgument;

    const std::chrono::milliseconds interval (milliseconds);
    // The first tick comes one interval after registration, not at once.
    timers.push_back ({ handler, interval, Clock::now() + interval });
    return Steinberg::kResultOk;
}

Steinberg::tresult RunLoop::unregisterTimer (Steinberg::Linux::ITimerHandler* handler)
{
    const auto before = timers.size();
    // This removes every timer of the handler and returns kInvalidArgument only when it had none.
    timers.erase (std::remove_if (timers.begin(), timers.end(), [handler] (const auto& t) { return t.handler == handler; }), timers.end());
    return timers.size() < before ? Steinberg::kResultOk : Steinberg::kInvalidArgument;
}

void RunLoop::runFor (Clock::duration duration)
{
    const auto deadline = Clock::now() + duration;

    while (Clock::now() < deadline)
        runOnce (deadline);
}

bool RunLoop::runUntil (const std::function<bool()>& condition, Clock::duration timeout)
{
    constexpr std::chrono::milliseconds checkEvery (20); // the condition may change with time alone
    const auto deadline = Clock::now() + timeout;

    // The condition is checked before the first round, so one that already holds returns true
    // without any waiting.
    while (! condition())
    {
        if (Clock::now() >= deadline)
            return false;

        runOnce (std::min (deadline, Clock::now() + checkEvery));
    }

    return true;
}

void RunLoop::runOnce (Clock::time_point deadline)
{
    host.handleEvents();

    // Pending idle work makes the wait zero, so poll only checks what is ready.
    auto wakeUp = host.hasIdleWork() ? Clock::now() : deadline;

    for (const auto& timer : timers)
        wakeUp = std::min (wakeUp, timer.due);

    std::vector<pollfd> watched { { host.descriptor(), POLLIN, 0 } };

    for (const auto& descriptor : descriptors)
        watched.push_back ({ descriptor.fd, POLLIN, 0 });

    // Rounding up keeps poll from waking just before a timer is due and spinning: 2.3 ms left
    // waits 3 ms, and a time already past waits 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds> (std::max (wakeUp - Clock::now(), Clock::duration::zero()));
    const auto readyCount = poll (watched.data(), watched.size(), static_cast<int> (wait.count()));

    if (readyCount > 0)
    {
        std::vector<Descriptor> ready;

        // watched holds the host's descriptor at index 0, so descriptor i sits at i + 1. The
        // host's own readiness is handled by handleEvents in the next round.
        for (size_t i = 0; i < descriptors.size(); ++i)
            if ((watched[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                ready.push_back (descriptors[i]);

        callReadyHandlers (ready);
    }

    callDueTimers();

    // poll returns 0 on timeout and -1 on error, and in both cases nothing was reported ready.
    if (readyCount <= 0 && host.hasIdleWork())
        host.doIdleWork();
}

// A handler may register and unregister descriptors while it runs (JUCE unregisters all of its
// own and registers them again whenever their set changes): each is called only if its
// descriptor is still registered to it.
void RunLoop::callReadyHandlers (const std::vector<Descriptor>& ready)
{
    for (const auto& descriptor : ready)
    {
        const bool stillRegistered = std::any_of (descriptors.begin(), descriptors.end(), [&descriptor] (const auto& d) {
            return d.handler == descriptor.handler && d.fd == descriptor.fd;
        });

        if (stillRegistered)
            descriptor.handler->onFDIsSet (descriptor.fd);
    }
}

void RunLoop::callDueTimers()
{
    const auto now = Clock::now();
    std::vector<Steinberg::Linux::ITimerHandler*> due;

    for (auto& timer : timers)
    {
        if (timer.due <= now)
        {
            due.push_back (timer.handler);
            // With an interval of 10 ms, due 100 and now 135, due becomes 110, which is still
            // past, so it moves to 145.
            timer.due += timer.interval;

            if (timer.due <= now) // a late timer skips the ticks it missed rather than firing them in a burst
                timer.due = now + timer.interval;
        }
    }

    // Calling only after the scan means a handler that registers or unregisters a timer cannot
    // change the vector while it is being iterated.
    for (auto* handler : due)
    {
        const bool stillRegistered = std::any_of (timers.begin(), timers.end(), [handler] (const auto& t) { return t.handler == handler; });

        if (stillRegistered)
            handler->onTimer();
    }
}
