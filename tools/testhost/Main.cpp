#include "EditorWindow.h"
#include "FactoryClasses.h"
#include "HostOptions.h"
#include "PluginSession.h"
#include "TestSignals.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <iostream>
#include <map>

namespace
{
bool readInput (const HostOptions& options, juce::AudioBuffer<float>& audio, double& sampleRate)
{
    if (options.inputFile == juce::File())
    {
        sampleRate = options.sampleRate;
        audio.setSize (options.channels, (int) std::lround (options.seconds * sampleRate));
        return fillTestSignal (options.signal, audio, sampleRate);
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (options.inputFile));

    if (reader == nullptr)
        return false;

    sampleRate = reader->sampleRate;
    audio.setSize (options.channels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, (int) reader->lengthInSamples, 0, true, options.channels > 1);
    return true;
}

bool writeOutput (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());

    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));

    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns the stream now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

float toDb (float gain)
{
    return gain > 0.0f ? 20.0f * std::log10 (gain) : -999.0f;
}

void printSummary (const juce::AudioBuffer<float>& audio)
{
    bool finite = true;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            finite = finite && std::isfinite (audio.getSample (channel, i));

    std::cout << "frames: " << audio.getNumSamples() << "\n"
              << "finite: " << (finite ? "yes" : "no") << "\n";

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        std::cout << "channel " << channel
                  << " rms dBFS: " << toDb (audio.getRMSLevel (channel, 0, audio.getNumSamples()))
                  << " peak dBFS: " << toDb (audio.getMagnitude (channel, 0, audio.getNumSamples())) << "\n";
}

juce::String sizeText (juce::Rectangle<int> size)
{
    return juce::String (size.getWidth()) + "x" + juce::String (size.getHeight());
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return image.isValid() && out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

// Every parameter's name with its value as text.
std::map<juce::String, juce::String> parameterTexts (juce::AudioPluginInstance& plugin)
{
    std::map<juce::String, juce::String> texts;

    for (auto* parameter : plugin.getParameters())
        texts[parameter->getName (256)] = parameter->getCurrentValueAsText();

    return texts;
}

// Opens the editor in a real window (closing and opening it again first if asked), asks for each
// window size in turn, clicks each point, hides and shows the window if asked, and saves what the
// display shows. After each step the window settles: it shows and paints, and timers run.
int showEditor (PluginSession& session, const HostOptions& options)
{
    constexpr int settleMs = 1000;

    for (int opening = 0; opening < options.reopenings; ++opening)
    {
        EditorWindow window (session.plugin());
        letTheMessageLoopRun (settleMs / 4);
        std::cout << "opened and closed: " << (window.isOpen() ? "yes" : "no") << "\n";
    }

    EditorWindow window (session.plugin());

    if (! window.isOpen())
    {
        std::cerr << "the module opened no editor\n";
        return 1;
    }

    window.letSettle (settleMs);
    std::cout << "editor size: " << sizeText (window.getEditorSize()) << "\n";

    for (const auto& request : options.resizeRequests)
    {
        window.requestSize (request.getWidth(), request.getHeight());
        window.letSettle (settleMs);
        std::cout << "resize " << sizeText (request) << ": " << sizeText (window.getEditorSize()) << "\n";
    }

    // Each click, and what it changed: the parameters whose values differ afterwards.
    for (const auto& click : options.clicks)
    {
        const auto before = parameterTexts (session.plugin());

        if (! window.clickAt (click))
        {
            std::cerr << "cannot click on the display\n";
            return 1;
        }

        window.letSettle (settleMs);
        const auto after = parameterTexts (session.plugin());
        std::cout << "click " << click.getX() << "," << click.getY() << ":";

        for (const auto& [name, text] : after)
            if (before.at (name) != text)
                std::cout << " " << name << "=" << text;

        std::cout << "\n";
    }

    if (options.hideAndShow)
    {
        window.hideAndShow();
        window.letSettle (settleMs);
    }

    const auto screenshot = window.captureFromScreen();

    if (! writePng (screenshot, options.screenshot))
    {
        std::cerr << "cannot read the display or write " << options.screenshot.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "screenshot: " << options.screenshot.getFullPathName() << " (" << screenshot.getWidth() << "x"
              << screenshot.getHeight() << ")\n";
    return 0;
}

int run (const HostOptions& options)
{
    PluginSession session (options.module, options.sampleRate, options.blockSizes.front());

    if (! session.isLoaded())
    {
        std::cerr << "cannot load module: " << session.error() << "\n";
        return 1;
    }

    if (options.stateIn != juce::File() && ! session.loadState (options.stateIn, false))
        return 1;

    if (options.rawStateIn != juce::File() && ! session.loadState (options.rawStateIn, true))
        return 1;

    if (! session.applyParameters (options.parameters))
        return 1;

    if (options.command == "info")
    {
        session.printInfo();

        if (! printFactoryClasses (options.module))
            return 1;
    }
    else
    {
        juce::AudioBuffer<float> audio;
        double sampleRate = options.sampleRate;

        if (! readInput (options, audio, sampleRate))
        {
            std::cerr << "cannot read the input or unknown signal\n";
            return 1;
        }

        if (options.command == "editor")
        {
            // A DAW has prepared a plug-in, and mostly played through it, before the user sees its
            // window: the input plays first, and the plug-in stays prepared while the window is open.
            if (! session.play (audio, sampleRate, options.blockSizes))
            {
                std::cerr << "playing the input failed\n";
                return 1;
            }

            if (const auto status = showEditor (session, options); status != 0)
                return status;
        }
        else
        {
            if (! session.render (audio, sampleRate, options.blockSizes) || ! writeOutput (options.outputFile, audio, sampleRate))
            {
                std::cerr << "render failed\n";
                return 1;
            }

            printSummary (audio);
        }
    }

    if (options.stateOut != juce::File() && ! session.saveState (options.stateOut, false))
        return 1;

    if (options.rawStateOut != juce::File() && ! session.saveState (options.rawStateOut, true))
        return 1;

    std::cout << std::flush;
    return 0;
}
} // namespace

// A JUCEApplication rather than a plain main(): JUCE then sets up its message loop and, on
// Linux, its X11 error handlers, which a module's editor needs on a bare X server.
class TestHostApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "sorvane-testhost"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        juce::String error;
        const auto options = HostOptions::parse (getCommandLineParameterArray(), error);

        if (! options)
        {
            std::cerr << error << "\n" << HostOptions::usage();
            setApplicationReturnValue (2);
        }
        else
        {
            setApplicationReturnValue (run (*options));
        }

        quit();
    }

    void shutdown() override {}
};

// Not START_JUCE_APPLICATION: the JUCE modules linked here are built once for every program of
// the build, the plug-ins included, and so not as for a console program. On Windows such a JUCE
// reads the wide command line itself, which keeps every character of the arguments (the
// arguments of main() are in the ANSI code page); elsewhere it takes those of main().
int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return new TestHostApplication(); };
   #if JUCE_WINDOWS
    juce::ignoreUnused (argc, argv);
    return juce::JUCEApplicationBase::main();
   #else
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
   #endif
}
