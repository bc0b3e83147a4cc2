#include "TestHost.h"
#include "offline-engine/ReverbTime.h"
#include "support/TemporaryFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Every algorithm chosen as a host chooses it: by the "algorithm" parameter's normalised value,
// by its text, and by a restored state. Each must sound, and with its own reverb time.

namespace
{
constexpr double renderSampleRate = 48000.0;
constexpr int impulseAt = 48000; // after a second of silence, in which the first fades run out

struct Choice
{
    const char* name;
    const char* normalised; // index / 3
};

const Choice hall { "Hall", "0" }, room { "Room", "0.333333" }, plate { "Plate", "0.666667" }, air { "Air", "1" };

// Wet only, no damping, "decay" at its middle, widest cuts: the tail decays in the tuning's
// default decay time.
juce::StringArray neutralSettings()
{
    return { "--set", "mix=1", "--set", "decay=0.5", "--set", "dampingIntensity=0",
             "--set", "highCut=1", "--set", "lowCut=0" };
}

void writeImpulse (const juce::File& file, double seconds)
{
    juce::AudioBuffer<float> buffer (2, (int) (renderSampleRate * seconds));
    buffer.clear();
    buffer.setSample (0, impulseAt, 1.0f);
    buffer.setSample (1, impulseAt, 1.0f);

    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), renderSampleRate, 2, 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

juce::AudioBuffer<float> readResponse (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));

    if (reader == nullptr)
        return {};

    const auto length = (int) reader->lengthInSamples - impulseAt;
    juce::AudioBuffer<float> response (2, length);
    reader->read (&response, 0, length, impulseAt, true, true);
    return response;
}

class AlgorithmRender
{
public:
    // Renders the impulse through the module with the given extra arguments and returns the
    // response from the impulse on.
    juce::AudioBuffer<float> render (juce::StringArray arguments, double seconds)
    {
        writeImpulse (input, seconds);
        arguments.addArray ({ "--in", input.getFullPathName(), "--out", output.getFullPathName(), "--block", "512" });
        const auto result = runTestHost ("render", arguments);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        EXPECT_EQ (result.valueOf ("finite"), "yes");
        return readResponse (output);
    }

    TemporaryFolder temporary;
    const juce::File input = temporary.file ("impulse.wav");
    const juce::File output = temporary.file ("out.wav");
    const juce::String state = temporary.file ("state.bin").getFullPathName();
};

bool sounds (const juce::AudioBuffer<float>& response)
{
    return response.getNumSamples() > 0 && response.getRMSLevel (0, 0, response.getNumSamples()) > 1.0e-3f
           && response.getRMSLevel (1, 0, response.getNumSamples()) > 1.0e-3f;
}

TEST (ModuleAlgorithms, EachChoiceByValueOrTextSounds)
{
    AlgorithmRender renderer;

    for (const auto& choice : { hall, room, plate, air })
    {
        auto byValue = neutralSettings();
        byValue.addArray ({ "--set", juce::String ("algorithm=") + choice.normalised });
        EXPECT_TRUE (sounds (renderer.render (byValue, 2.0))) << choice.name << " by value";

        auto byText = neutralSettings();
        byText.addArray ({ "--text", juce::String ("algorithm=") + choice.name });
        EXPECT_TRUE (sounds (renderer.render (byText, 2.0))) << choice.name << " by text";
    }
}

TEST (ModuleAlgorithms, ChoiceByTextAndByRestoredStateGiveTheAlgorithmsReverbTime)
{
    struct Case
    {
        Choice choice;
        double seconds; // the tuning's default decay time
    };

    AlgorithmRender renderer;

    for (const auto& c : { Case { hall, 3.0 }, Case { room, 1.0 }, Case { air, 0.3 } })
    {
        const auto window = c.seconds * 2.0 + 1.5;

        auto chosen = neutralSettings();
        chosen.addArray ({ "--text", juce::String ("algorithm=") + c.choice.name, "--state-out", renderer.state });
        const auto direct = measureDecayTimes (renderer.render (chosen, window), renderSampleRate);
        EXPECT_NEAR (direct.t30, c.seconds, c.seconds * 0.15) << c.choice.name << " by text";

        const auto restored = measureDecayTimes (renderer.render ({ "--state-in", renderer.state }, window), renderSampleRate);
        EXPECT_NEAR (restored.t30, c.seconds, c.seconds * 0.15) << c.choice.name << " by restored state";
    }
}
} // namespace
