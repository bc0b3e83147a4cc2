#include "editor/SorvaneAudioProcessorEditor.h"
#include "plugin/SorvaneAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <ctime>

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

namespace juce
{
// The blocking step of JUCE's own message loop (MessageManager::runDispatchLoop), which waits for
// the next event. runDispatchLoopUntil polls every millisecond instead, and that polling would
// cost more than the editor it measures.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// The editor's costs on the message thread: opening it, and keeping it open.
namespace
{
// Runs the message loop as a host's does, blocking between events.
void runMessageLoopFor (double seconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + 1000.0 * seconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

// Opening: the editor built and painted whole for the first time at its default size.
void EditorConstructionAndFirstPaint (benchmark::State& state)
{
    SorvaneAudioProcessor processor;
    juce::Image image (juce::Image::ARGB, 920, 439, true);

    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (image.getPixelAt (460, 220));

        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

BENCHMARK (EditorConstructionAndFirstPaint)->Unit (benchmark::kMillisecond);

double processCpuSeconds()
{
    return static_cast<double> (std::clock()) / CLOCKS_PER_SEC;
}

// A window of the editor's size that paints one colour and runs no timer: what JUCE's own window
// costs while it is open, the reference an idle editor is set against.
struct BareWindow final : juce::Component
{
    BareWindow() { setSize (920, 439); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
};

enum class OpenWindow
{
    idleEditor,   // the meters steady
    wavingEditor, // one colour wave after another: the algorithm changes every 0.6 s, a wave lasting about 0.5 s
    bareWindow
};

// Keeping it open: the CPU time of the whole process, as a share of one core, while a real window
// stays open for ten seconds; beside it the process's share over five seconds before the window
// opened. The CPU column is the message thread's alone. It needs a display with a window manager:
// run it through scripts/with-display.sh.
void OpenWindowCpuShare (benchmark::State& state)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        state.SkipWithError ("needs a display with a window manager: run it through scripts/with-display.sh");
        return;
    }

   #if JUCE_LINUX
    // A window manager as small as evilwm defines none of the desktop's window-type atoms, whose
    // absence JUCE 7.0.5 reports as an X error; only a JUCE application installs the handler that
    // lets such errors pass, and Xlib's own ends the process.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
   #endif

    const auto subject = static_cast<OpenWindow> (state.range (0));
    constexpr double seconds = 10.0;

    SorvaneAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> block (2, 512);
    juce::Random random (1);
    for (int i = 0; i < 512; ++i)
        block.setSample (0, i, 0.3f * (random.nextFloat() - 0.5f));
    juce::MidiBuffer midi;
    processor.processBlock (block, midi); // the meters then hold these levels

    // The same loop without a window: what the process costs anyway.
    const double cpuWithoutWindow = processCpuSeconds();
    runMessageLoopFor (seconds / 2.0);
    state.counters["without_window_core_percent"] = 100.0 * (processCpuSeconds() - cpuWithoutWindow) / (seconds / 2.0);

    std::unique_ptr<SorvaneAudioProcessorEditor> editor;
    std::unique_ptr<juce::Component> window;

    if (subject == OpenWindow::bareWindow)
        window = std::make_unique<BareWindow>();
    else
        editor.reset (dynamic_cast<SorvaneAudioProcessorEditor*> (processor.createEditor()));

    juce::Component& shown = editor != nullptr ? *editor : *window;
    shown.setTopLeftPosition (20, 20);
    shown.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    shown.setVisible (true);
    runMessageLoopFor (1.0);

    for (auto _ : state)
    {
        const double cpuBefore = processCpuSeconds();
        int algorithm = 0;

        for (double elapsed = 0.0; elapsed < seconds; elapsed += 0.6)
        {
            if (subject == OpenWindow::wavingEditor)
                editor->colourManager.setAlgorithm (algorithm = (algorithm + 1) % 4);

            runMessageLoopFor (0.6);
        }

        state.counters["core_percent"] = 100.0 * (processCpuSeconds() - cpuBefore) / seconds;
    }

    shown.removeFromDesktop();
}

BENCHMARK (OpenWindowCpuShare)->DenseRange (0, 2)->Iterations (1)->Unit (benchmark::kSecond)->UseRealTime();
} // namespace
