#include "AudioStream.h"
#include "EditorWindow.h"
#include "HostApplication.h"
#include "HostOptions.h"
#include "PluginInstance.h"
#include "RunLoop.h"
#include "VstModule.h"
#include "XConnection.h"

#include <iostream>
#include <memory>

namespace
{
using namespace std::chrono_literals;

// The host with the plug-in set up and playing: the editor's window comes and goes, the run loop
// serves both the host's window and the plug-in.
class Session : private RunLoop::Host
{
public:
    Session (PluginInstance& pluginToShow, XConnection& xConnection) : plugin (pluginToShow), connection (xConnection) {}

    ~Session() override { editor.reset(); } // the view leaves the run loop before the loop goes

    // Opens the editor and lets it settle; prints its size and the window's under the given prefix.
    bool openEditor (const std::string& prefix)
    {
        editor = std::make_unique<EditorWindow> (plugin.controller(), connection.display(), runLoop);

        if (! editor->error().empty())
        {
            std::cerr << editor->error() << "\n";
            return false;
        }

        settle();
        printSizes (prefix);
        return true;
    }

    bool takeStep (const HostOptions::Step& step)
    {
        using Kind = HostOptions::Step::Kind;

        switch (step.kind)
        {
            case Kind::wait:
                runLoop.runFor (std::chrono::milliseconds (step.number));
                return true;

            case Kind::resize:
                editor->resizeAsUser (step.size);
                settle();
                printSizes ("resize " + step.size.text());
                return true;

            case Kind::reopen:
                for (int opening = 1; opening <= step.number; ++opening)
                {
                    editor.reset();
                    runLoop.runFor (100ms); // the host's window is gone before the next one comes

                    if (! openEditor ("reopen " + std::to_string (opening)))
                        return false;
                }

                return true;

            case Kind::screenshot:
                return saveScreenshot (step.path);
        }

        return false;
    }

    // What the plug-in has registered with the run loop, under the given prefix.
    void printRunLoopUse (const std::string& prefix) const
    {
        std::cout << prefix << " descriptors: " << runLoop.registeredDescriptors() << "\n"
                  << prefix << " timers: " << runLoop.registeredTimers() << "\n";
    }

    void closeEditor()
    {
        editor.reset();
        runLoop.runFor (100ms);
    }

private:
    int descriptor() const override { return connection.descriptor(); }

    void handleEvents() override
    {
        connection.dispatchEvents (
            [this] (const XEvent& event)
            {
                if (editor != nullptr)
                    editor->handle (event);
            });
    }

    bool hasIdleWork() const override { return editor != nullptr && editor->needsLayout(); }
    void doIdleWork() override { editor->layOut(); }

    // Runs the loop until the window shows and neither its size nor the view's has changed for a
    // while (five seconds at most): the plug-in may correct its size some time after the host set it.
    void settle()
    {
        constexpr auto stillFor = 300ms;
        auto sizes = std::make_pair (editor->viewSize(), editor->windowSize());
        auto stillSince = RunLoop::Clock::now();

        runLoop.runUntil (
            [&]
            {
                const auto now = std::make_pair (editor->viewSize(), editor->windowSize());

                if (now != sizes)
                {
                    sizes = now;
                    stillSince = RunLoop::Clock::now();
                }

                return editor->isShown() && RunLoop::Clock::now() - stillSince >= stillFor;
            },
            5s);
    }

    void printSizes (const std::string& prefix) const
    {
        std::cout << prefix << " editor size: " << editor->viewSize().text() << "\n"
                  << prefix << " window size: " << editor->windowSize().text() << "\n";
    }

    bool saveScreenshot (const std::string& path) const
    {
        const auto image = editor->capture();

        if (! writePng (image, path))
        {
            std::cerr << "cannot read the window or write " << path << "\n";
            return false;
        }

        std::cout << "screenshot: " << path << " (" << image.width << "x" << image.height << ")\n";
        return true;
    }

    PluginInstance& plugin;
    XConnection& connection;
    std::unique_ptr<EditorWindow> editor;
    RunLoop runLoop { *this };
};

int run (const HostOptions& options)
{
    XConnection connection;

    if (! connection.isOpen())
    {
        std::cerr << "cannot open the X display\n";
        return 1;
    }

    VstModule module (options.module);

    if (module.factory() == nullptr)
    {
        std::cerr << "cannot load module: " << module.error() << "\n";
        return 1;
    }

    const auto host = makeHostObject<HostApplication>();
    PluginInstance plugin (*module.factory(), host);

    if (! plugin.error().empty())
    {
        std::cerr << plugin.error() << "\n";
        return 1;
    }

    AudioStream audio (plugin.component(), plugin.processor(), options.sampleRate, options.blockSize);

    if (! audio.error().empty())
    {
        std::cerr << audio.error() << "\n";
        return 1;
    }

    Session session (plugin, connection);

    if (! session.openEditor ("opened"))
        return 1;

    session.printRunLoopUse ("opened");

    for (const auto& step : options.steps)
        if (! session.takeStep (step))
            return 1;

    session.closeEditor();
    session.printRunLoopUse ("closed");
    std::cout << "audio blocks: " << audio.blocksProcessed() << "\n" << std::flush;
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    std::string error;
    const auto options = HostOptions::parse ({ argv + 1, argv + argc }, error);

    if (! options)
    {
        std::cerr << error << "\n" << HostOptions::usage();
        return 2;
    }

    return run (*options);
}
