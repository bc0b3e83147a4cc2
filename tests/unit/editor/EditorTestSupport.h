#pragma once

#include "editor/SorvaneAudioProcessorEditor.h"
#include "plugin/SorvaneAudioProcessor.h"

#include <memory>

// What the editor window's tests share.
namespace editortest
{
// Sets "algorithm" as a host does.
inline void chooseAlgorithm (SorvaneAudioProcessor& processor, int algorithm)
{
    auto* parameter = processor.getValueTreeState().getParameter ("algorithm");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (algorithm)));
}

// The processor's own editor, as a host opens it.
inline std::unique_ptr<SorvaneAudioProcessorEditor> openEditor (SorvaneAudioProcessor& processor)
{
    return std::unique_ptr<SorvaneAudioProcessorEditor> (dynamic_cast<SorvaneAudioProcessorEditor*> (processor.createEditor()));
}

// Lets the message thread run the editor's timers for a while.
inline void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace editortest
