/*
 * Tests that a processor's saved state can be restored and that restoring refuses bad blocks. A
 * saved block passes through getStateInformation and setStateInformation. Each block holds a
 * four-byte tag and a four-byte length, written low byte first at offset 4, followed by the XML
 * text. The checks cover these cases: parameters and tree properties come back; the root tag is
 * matched without regard to case; non-finite values fall back to the default; a length larger than
 * the data is cut to the bytes actually passed; and a malformed block leaves a fresh processor's
 * defaults untouched. A last test checks the processor's fixed identity and which bus layouts it
 * accepts.
 */
#include "plugin/SorvaneAudioProcessor.h"
#include "support/StateBlock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Adapts makeStateBlock to juce::String text, so a block holds exactly the characters given.
juce::MemoryBlock stateBlockFor (const juce::String& xmlText)
{
    return makeStateBlock (xmlText.toStdString());
}

// Both the root tag and the mix text are the caller's to choose. Decay stays 0.25 and version
// stays 0.9, so each test can tell restored values from the defaults.
juce::String stateXml (const juce::String& rootTag, const juce::String& mixValue)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + rootTag + " presetName=\"Saved\" version=\"0.9\">"
           "<PARAM id=\"mix\" value=\"" + mixValue + "\"/><PARAM id=\"decay\" value=\"0.25\"/></" + rootTag + ">";
}

// Reads the parameter's atomic value, which a restore updates directly.
float rawValue (SorvaneAudioProcessor& processor, const char* id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

TEST (ProcessorState, SavedStateRestoresEveryValueAndProperty)
{
    SorvaneAudioProcessor source;
    source.getValueTreeState().getParameter ("mix")->setValueNotifyingHost (0.75f);
    source.getValueTreeState().state.setProperty ("presetName", "Cathedral", nullptr);

    juce::MemoryBlock saved;
    source.getStateInformation (saved);
    // Eight header bytes plus some text.
    ASSERT_GT (saved.getSize(), 9u);
    // The restore checks this tag, as the wrong-magic case below shows.
    EXPECT_EQ (std::memcmp (saved.getData(), "VC2!", 4), 0);

    SorvaneAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_FLOAT_EQ (rawValue (restored, "mix"), 0.75f);
    EXPECT_EQ (restored.getValueTreeState().state["presetName"].toString(), "Cathedral");
    // The saved version property comes through along with the parameters.
    EXPECT_EQ (restored.getValueTreeState().state["version"].toString(), "1.0.1");
}

TEST (ProcessorState, RootTagIsComparedWithoutRegardToCaseAndKeepsItsOwnType)
{
    SorvaneAudioProcessor processor;
    // The lowercase root tag is still accepted.
    const auto block = stateBlockFor (stateXml ("parameters", "0.5"));
    processor.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FLOAT_EQ (rawValue (processor, "mix"), 0.5f);
    EXPECT_FLOAT_EQ (rawValue (processor, "decay"), 0.25f);
    // The document's own version is kept rather than replaced by the processor's.
    EXPECT_EQ (processor.getValueTreeState().state["version"].toString(), "0.9");
    // The tree keeps its own type name, not the document's spelling.
    EXPECT_EQ (processor.getValueTreeState().state.getType().toString(), "Parameters");
}

TEST (ProcessorState, NonFiniteValuesFallBackToTheDefault)
{
    // Each text gives a non-finite float; "1e999" overflows to infinity.
    for (const auto* text : { "nan", "inf", "-inf", "1e999" })
    {
        SorvaneAudioProcessor processor;
        // Mix is moved off its default first, so the check shows that the value falls back to the
        // default, not to the previous value.
        processor.getValueTreeState().getParameter ("mix")->setValueNotifyingHost (0.9f);
        const auto block = stateBlockFor (stateXml ("Parameters", text));
        processor.setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_FLOAT_EQ (rawValue (processor, "mix"), 0.333f) << text;
        EXPECT_FLOAT_EQ (rawValue (processor, "decay"), 0.25f) << text;
    }
}

TEST (ProcessorState, LengthBeyondTheDataCutsTheText)
{
    SorvaneAudioProcessor processor;
    auto block = stateBlockFor (stateXml ("Parameters", "0.6"));
    // Written low byte first, this is 0x7fffffff, the largest positive 32-bit int.
    const juce::uint8 largestLength[] { 0xff, 0xff, 0xff, 0x7f };
    std::memcpy (static_cast<char*> (block.getData()) + 4, largestLength, 4);
    // Dropping the last byte removes the closing tag's final '>'. The restore still reads the text
    // it was actually given and gets mix 0.6.
    processor.setStateInformation (block.getData(), (int) block.getSize() - 1);
    EXPECT_FLOAT_EQ (rawValue (processor, "mix"), 0.6f);
}

TEST (ProcessorState, RefusedBlocksLeaveTheStateAsItWas)
{
    // Each refused case is a copy of this one good block with one thing spoiled.
    const auto valid = stateBlockFor (stateXml ("Parameters", "0.6"));

    const auto withLength = [&valid] (juce::uint32 length)
    {
        auto block = valid;
        // Low byte first, matching the layout the restore reads at offset 4.
        const juce::uint8 bytes[] { (juce::uint8) length, (juce::uint8) (length >> 8), (juce::uint8) (length >> 16), (juce::uint8) (length >> 24) };
        std::memcpy (static_cast<char*> (block.getData()) + 4, bytes, 4);
        return block;
    };

    // 10000 nested elements, none of them closed.
    juce::String deepXml = "<Parameters>";
    for (int i = 0; i < 10000; ++i)
        deepXml << "<a>";

    // 2 << 20 gives an attribute of 2,097,152 characters.
    juce::String bigXml = "<Parameters note=\"" + juce::String::repeatedString ("x", 2 << 20) + "\"/>";

    auto wrongMagic = valid;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    struct Case { const char* name; juce::MemoryBlock block; };
    // Every case must be refused. 0x80000010 would be negative as a signed 32-bit value.
    const Case cases[] {
        { "empty", {} },
        { "eight bytes", juce::MemoryBlock (valid.getData(), 8) },
        { "wrong magic", wrongMagic },
        { "length zero", withLength (0) },
        { "length with the top bit set", withLength (0x80000010u) },
        { "not XML", stateBlockFor ("this is not xml") },
        { "cut inside the root's opening tag", stateBlockFor ("<?xml version=\"1.0\"?> <Parameters version=\"2\" presetName") },
        { "another root tag", stateBlockFor (stateXml ("Preset", "0.6")) },
        { "deep nesting", stateBlockFor (deepXml) },
        { "oversize", stateBlockFor (bigXml) },
        { "document type", stateBlockFor ("<!DOCTYPE Parameters [<!ENTITY a \"0.6\">]><Parameters><PARAM id=\"mix\" value=\"&a;\"/></Parameters>") },
    };

    for (const auto& c : cases)
    {
        // A fresh processor per case, so a partly applied restore cannot carry over into the next
        // case.
        SorvaneAudioProcessor processor;
        processor.setStateInformation (c.block.getData(), (int) c.block.getSize());
        // 0.333 and "1.0.1" are a new processor's defaults.
        EXPECT_FLOAT_EQ (rawValue (processor, "mix"), 0.333f) << c.name;
        EXPECT_EQ (processor.getValueTreeState().state["version"].toString(), "1.0.1") << c.name;
    }
}

TEST (ProcessorIdentity, NameLayoutsAndProgramStubs)
{
    SorvaneAudioProcessor processor;
    // The expected name follows the compile-time edition flag.
    EXPECT_EQ (processor.getName(), EditionConfig::isCompact ? "Brisolet" : "Sorvane");
    EXPECT_EQ (processor.getTailLengthSeconds(), 40.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());

    using Set = juce::AudioChannelSet;
    struct Case { Set input, output; bool supported; };
    // Only matching mono-to-mono or stereo-to-stereo layouts are accepted.
    const Case cases[] {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " to " << c.output.getDescription();
    }
}
} // namespace
