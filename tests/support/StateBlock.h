#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string_view>

// The framework's binary state block ("VC2!", the text's length, the text, a zero byte) around
// any bytes, valid or not.
inline juce::MemoryBlock makeStateBlock (std::string_view text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return block;
}

// The state that the processor saves when a host asks for it.
inline juce::MemoryBlock savedState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
