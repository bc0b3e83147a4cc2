#include "AlgorithmLooks.h"
#include "support/GuiHarness.h"

#include "editor/SorvaneAudioProcessorEditor.h"
#include "plugin/SorvaneAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
void chooseAlgorithm (SorvaneAudioProcessor& processor, int algorithm)
{
    auto* parameter = processor.getValueTreeState().getParameter ("algorithm");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (algorithm)));
}

class EditorWindow : public ::testing::TestWithParam<std::size_t>
{
protected:
    SorvaneAudioProcessor processor;
};

TEST_P (EditorWindow, Snapshot)
{
    chooseAlgorithm (processor, static_cast<int> (GetParam()));
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    gui::saveSnapshot (gui::render (*editor), juce::String ("editor-") + algorithmlooks::names[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P (EachAlgorithm, EditorWindow, ::testing::Values (0u, 1u, 2u, 3u), algorithmlooks::testName);
} // namespace
