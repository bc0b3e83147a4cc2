/*
 * Loads the first VST3 plug-in found in a module and gives the test host its operations on it:
 * printing its description, setting parameters by name, loading and saving state, and playing
 * audio through it in blocks. The `format` member finds and creates the instance, and
 * `description` keeps what was found. Every method besides the constructor dereferences `instance`
 * unchecked, so callers must check isLoaded first. In the raw state variants, loadState and
 * saveState convert between the plug-in's own component block and JUCE's XML wrapper. play leaves
 * the plug-in prepared, for an editor to open on it, while render also releases it.
 */
#include "PluginSession.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <iostream>

namespace
{
// Builds a layout of exactly one input bus and one output bus.
juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}

const char* supportedText (bool supported)
{
    return supported ? "supported" : "refused";
}

juce::String toString (const Steinberg::Vst::String128 text)
{
    // String128 holds UTF-16 units, which are read up to their terminating zero.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// Prints the program lists that a VST3 component publishes through its unit information, as a
// host's program menu reads them. JUCE's own hosting shows programs only behind a program
// parameter, which a module with a single program does not have.
struct ProgramListPrinter final : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override
    {
        Steinberg::Vst::IUnitInfo* unitInfo = nullptr;
        auto* component = client.getIComponentPtr();

        // queryInterface adds a reference on success, which the release at the end drops. The
        // early return has nothing to release.
        if (component == nullptr
            || component->queryInterface (Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**> (&unitInfo)) != Steinberg::kResultOk
            || unitInfo == nullptr)
        {
            std::cout << "program lists: none\n";
            return;
        }

        const auto numLists = unitInfo->getProgramListCount();
        std::cout << "program lists: " << numLists << "\n";

        for (Steinberg::int32 list = 0; list < numLists; ++list)
        {
            Steinberg::Vst::ProgramListInfo info {};

            // A list whose info cannot be read is skipped, leaving a gap in the printed list
            // numbers.
            if (unitInfo->getProgramListInfo (list, info) != Steinberg::kResultOk)
                continue;

            std::cout << "program list " << list << ": " << toString (info.name) << "\n"
                      << "program list " << list << " programs: " << info.programCount << "\n";

            for (Steinberg::int32 program = 0; program < info.programCount; ++program)
            {
                Steinberg::Vst::String128 name {};
                // A program whose name cannot be read still gets a line, with an empty name.
                const auto found = unitInfo->getProgramName (info.id, program, name) == Steinberg::kResultOk;
                std::cout << "program list " << list << " program " << program << ": " << (found ? toString (name) : juce::String()) << "\n";
            }
        }

        unitInfo->release();
    }
};
} // namespace

PluginSession::PluginSession (const juce::File& module, double sampleRate, int blockSize)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, module.getFullPathName());

    // loadError is set here or by createInstanceFromDescription, which may also leave `instance`
    // null.
    if (found.isEmpty())
    {
        loadError = "no VST3 plug-in found in " + module.getFullPathName();
        return;
    }

    // Only the first description found is used. Any further classes in the module are ignored.
    description = *found.getFirst();
    instance = format.createInstanceFromDescription (description, sampleRate, blockSize, loadError);
}

void PluginSession::printInfo() const
{
    // checkBusesLayoutSupported only asks, so the three layout lines leave the instance's own
    // layout as it was.
    const auto mono = juce::AudioChannelSet::mono(), stereo = juce::AudioChannelSet::stereo();

    std::cout << "name: " << description.name << "\n"
              << "manufacturer: " << description.manufacturerName << "\n"
              << "version: " << description.version << "\n"
              << "category: " << description.category << "\n"
              << "instrument: " << (description.isInstrument ? "yes" : "no") << "\n"
              << "inputs: " << instance->getTotalNumInputChannels() << "\n"
              << "outputs: " << instance->getTotalNumOutputChannels() << "\n"
              << "accepts midi: " << (instance->acceptsMidi() ? "yes" : "no") << "\n"
              << "tail seconds: " << instance->getTailLengthSeconds() << "\n"
              << "layout mono: " << supportedText (instance->checkBusesLayoutSupported (layoutOf (mono, mono))) << "\n"
              << "layout stereo: " << supportedText (instance->checkBusesLayoutSupported (layoutOf (stereo, stereo))) << "\n"
              << "layout stereo to mono: " << supportedText (instance->checkBusesLayoutSupported (layoutOf (stereo, mono))) << "\n";

    ProgramListPrinter programLists;
    instance->getExtensions (programLists);

    const auto& parameters = instance->getParameters();
    std::cout << "parameters: " << parameters.size() << "\n";

    for (auto* parameter : parameters)
        std::cout << "parameter " << parameter->getParameterIndex()
                  << "\t" << parameter->getName (256)
                  << "\tdefault=" << parameter->getDefaultValue()
                  << "\tvalue=" << parameter->getValue()
                  << "\ttext=" << parameter->getCurrentValueAsText()
                  << "\tlabel=" << parameter->getLabel() << "\n";
}

// Matches exact names of up to 256 characters. When names repeat, the first match wins.
juce::AudioProcessorParameter* PluginSession::findParameter (const juce::String& name) const
{
    for (auto* parameter : instance->getParameters())
        if (parameter->getName (256) == name)
            return parameter;

    return nullptr;
}

bool PluginSession::applyParameters (const std::vector<HostOptions::ParameterSetting>& settings)
{
    for (const auto& setting : settings)
    {
        auto* parameter = findParameter (setting.name);

        if (parameter == nullptr)
        {
            std::cerr << "no parameter named " << setting.name << "\n";
            return false;
        }

        // Text is converted by the plug-in. A number is passed on as parsed, unclamped, and text
        // that is not a number parses as 0.
        const auto normalised = setting.isText ? parameter->getValueForText (setting.value)
                                               : setting.value.getFloatValue();
        parameter->setValueNotifyingHost (normalised);
    }

    return true;
}

bool PluginSession::loadState (const juce::File& file, bool raw)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
    {
        std::cerr << "cannot read " << file.getFullPathName() << "\n";
        return false;
    }

    if (raw)
    {
        // Wrap the plug-in's own block the way JUCE's VST3 host stores component state.
        juce::XmlElement hostState ("VST3PluginState");
        // The raw block goes in as base64 text of an IComponent child, then the XML is packed into
        // JUCE's binary XML form, which setStateInformation reads.
        hostState.createNewChildElement ("IComponent")->addTextElement (data.toBase64Encoding());
        data.reset();
        juce::AudioProcessor::copyXmlToBinary (hostState, data);
    }

    // Whatever setStateInformation makes of the data, true is returned once the file has been
    // read.
    instance->setStateInformation (data.getData(), (int) data.getSize());
    return true;
}

bool PluginSession::saveState (const juce::File& file, bool raw)
{
    juce::MemoryBlock data;
    instance->getStateInformation (data);

    if (raw)
    {
        // The reverse of loadState's wrapping: unpack the binary XML, take the IComponent text and
        // decode it from base64.
        const auto hostState = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
        const auto* component = hostState != nullptr ? hostState->getChildByName ("IComponent") : nullptr;

        data.reset();

        // Data that is not XML, lacks IComponent, or holds bad base64 writes no file.
        if (component == nullptr || ! data.fromBase64Encoding (component->getAllSubText()))
        {
            std::cerr << "the module returned no component state\n";
            return false;
        }
    }

    return file.replaceWithData (data.getData(), data.getSize());
}

bool PluginSession::play (juce::AudioBuffer<float>& audio, double sampleRate, const std::vector<int>& blockSizes)
{
    // One channel gives mono, any other count stereo. The parser only allows 1 or 2.
    const auto channels = audio.getNumChannels() == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

    if (! instance->setBusesLayout (layoutOf (channels, channels)))
    {
        std::cerr << "the module refused the " << audio.getNumChannels() << "-channel layout\n";
        return false;
    }

    // blockSizes must not be empty, which the parser ensures. Preparing for the largest size means
    // every block fits.
    const auto largestBlock = *std::max_element (blockSizes.begin(), blockSizes.end());
    instance->prepareToPlay (sampleRate, largestBlock);

    // Allocated once at the largest size. The setSize calls below keep that allocation, since
    // avoidReallocating is true.
    juce::AudioBuffer<float> block (audio.getNumChannels(), largestBlock);
    juce::MidiBuffer midi;
    size_t nextSize = 0;

    for (int start = 0; start < audio.getNumSamples();)
    {
        // Sizes cycle, and the last block is cut short. For example, 1000 samples with {512, 100}
        // run as blocks of 512, 100 and 388.
        const auto length = juce::jmin (blockSizes[nextSize], audio.getNumSamples() - start);
        nextSize = (nextSize + 1) % blockSizes.size();

        block.setSize (audio.getNumChannels(), length, false, false, true);

        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            block.copyFrom (channel, 0, audio, channel, start, length);

        // Each block is processed in place and copied back, so `audio` ends up holding the output.
        // The MIDI buffer is always empty.
        instance->processBlock (block, midi);

        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            audio.copyFrom (channel, start, block, channel, 0, length);

        start += length;
    }

    return true;
}

bool PluginSession::render (juce::AudioBuffer<float>& audio, double sampleRate, const std::vector<int>& blockSizes)
{
    if (! play (audio, sampleRate, blockSizes))
        return false;

    // Only render releases the plug-in. play alone leaves it prepared.
    instance->releaseResources();
    return true;
}
