#include "TestHost.h"
#include "offline-engine/ReverbTime.h"
#include "support/TemporaryFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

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

// Unit impulses on both channels at the given samples, silence elsewhere.
void writeImpulses (const juce::File& file, double seconds, const std::vector<int>& positions)
{
    juce::AudioBuffer<float> buffer (2, (int) (renderSampleRate * seconds));
    buffer.clear();

    for (const auto position : positions)
    {
        buffer.setSample (0, position, 1.0f);
        buffer.setSample (1, position, 1.0f);
    }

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
    // Renders an impulse (or impulses at the given samples) through the module with the given
    // extra arguments and returns the output from the usual impulse's place on.
    juce::AudioBuffer<float> render (juce::StringArray arguments, double seconds, TestModule module = TestModule::sorvane,
                                     const std::vector<int>& impulses = { impulseAt })
    {
        writeImpulses (input, seconds, impulses);
        arguments.addArray ({ "--in", input.getFullPathName(), "--out", output.getFullPathName(), "--block", "512" });
        const auto result = runTestHost ("render", arguments, module);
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
// The compact edition runs the full edition's Room: the same decay times, and the same modulation
// at the full edition's default rate and width.
TEST (ModuleAlgorithms, TheCompactEditionDecaysAsTheFullEditionsRoom)
{
    AlgorithmRender renderer;

    for (const auto& [decay, seconds] : { std::pair { "0", 0.5 }, std::pair { "0.5", 1.0 }, std::pair { "1", 2.5 } })
    {
        auto settings = neutralSettings();
        settings.addArray ({ "--set", juce::String ("decay=") + decay });
        const auto window = seconds * 2.0 + 1.0;

        const auto compact = measureDecayTimes (renderer.render (settings, window, TestModule::brisolet), renderSampleRate);
        settings.addArray ({ "--text", "algorithm=Room" });
        const auto full = measureDecayTimes (renderer.render (settings, window), renderSampleRate);

        EXPECT_NEAR (compact.t30, seconds, seconds * 0.15) << "decay " << decay;
        EXPECT_NEAR (compact.t30, full.t30, full.t30 * 0.1) << "decay " << decay;
    }
}

// A modulated tail answers two impulses half a modulation period apart differently, where an
// unmodulated one answers both alike. Measured after the full edition's width has glided in from
// the start.
TEST (ModuleAlgorithms, TheCompactEditionIsModulatedAsTheFullEditionsRoomAtItsDefaults)
{
    AlgorithmRender renderer;
    constexpr int first = 6 * (int) renderSampleRate, second = 9 * (int) renderSampleRate; // 1.5 periods apart at 0.5 Hz

    const auto residualDb = [&renderer] (juce::StringArray settings, TestModule module)
    {
        settings.addArray ({ "--set", "mix=1", "--set", "predelayMs=0" });
        const auto response = renderer.render (settings, 11.0, module, { first, second });
        const auto length = (int) renderSampleRate;
        double energy = 0.0, difference = 0.0;

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < length; ++i)
            {
                const double a = response.getSample (channel, first - impulseAt + i);
                const double b = response.getSample (channel, second - impulseAt + i);
                energy += a * a;
                difference += (a - b) * (a - b);
            }
        }

        return 10.0 * std::log10 (difference / energy);
    };

    const auto compact = residualDb ({}, TestModule::brisolet);
    const auto full = residualDb ({ "--text", "algorithm=Room" }, TestModule::sorvane);
    const auto unmodulated = residualDb ({ "--text", "algorithm=Room", "--set", "modulationWidth=0" }, TestModule::sorvane);

    EXPECT_NEAR (compact, full, 3.0);
    EXPECT_GT (compact, unmodulated + 30.0);
}
} // namespace
