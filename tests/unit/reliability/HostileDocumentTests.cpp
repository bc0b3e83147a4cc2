#include "plugin/SorvaneAudioProcessor.h"
#include "plugin/UntrustedXml.h"
#include "support/StateBlock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
// Runs the work on a thread of its own and tells whether it ended in time. A hang leaves that
// thread behind, but the test fails at once instead of stalling the whole run.
template <typename Work>
bool finishesWithin (std::chrono::seconds limit, Work work)
{
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread ([done, work]() mutable { work(); done->set_value(); }).detach();
    return finished.wait_for (limit) == std::future_status::ready;
}

const std::string validState = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters presetName=\"x\" version=\"0.9\">"
                               "<PARAM id=\"mix\" value=\"0.9\"/></Parameters>";

// Documents that made JUCE's parser or text code hang or read past the end of the text: a
// processing instruction inside an element that text follows, and broken UTF-8 in a state
// block. Each is refused whole, in good time, and the state stays as it was.
TEST (HostileDocuments, AreRefusedWithoutHangingOrOverrunning)
{
    const std::string hostile[] {
        "<Parameters><PARAM id=\"mix\" value=\"0.9\"/><?x?>text</Parameters>",
        "<?xml version=\"1.0\"?><Parameters><?x?>\n text<PARAM id=\"mix\" value=\"0.9\"/></Parameters>",
        "<?xml version=\"1.0\"?>\xc4=<Parameters><PARAM id=\"mix\" value=\"0.9\"/></Parameters>",
        validState.substr (0, validState.size() - 2) + "\xf0",
        validState + "\xe2\x82",
    };

    for (const auto& text : hostile)
    {
        // A hung restore goes on using the processor, so it is left alive then.
        auto processor = std::make_unique<SorvaneAudioProcessor>();
        const auto before = processor->getValueTreeState().copyState().toXmlString();
        const auto block = makeStateBlock (text);

        if (! finishesWithin (std::chrono::seconds (10), [target = processor.get(), block] { target->setStateInformation (block.getData(), (int) block.getSize()); }))
        {
            ADD_FAILURE() << "restoring hangs: " << text;
            processor.release();
            continue;
        }

        EXPECT_EQ (processor->getValueTreeState().copyState().toXmlString(), before) << text;
    }
}

// An attribute given twice reaches the state tree twice under one name, and the parameter and a
// later save then disagree about the value.
TEST (HostileDocuments, AnAttributeGivenTwiceIsRefused)
{
    EXPECT_EQ (UntrustedXml::parse ("<Parameters><PARAM id=\"mix\" value=\"0.2\" value=\"0.7\"/></Parameters>"), nullptr);
    EXPECT_EQ (UntrustedXml::parse ("<Parameters version=\"1\" version=\"2\"><PARAM id=\"mix\"/></Parameters>"), nullptr);
    EXPECT_NE (UntrustedXml::parse ("<Parameters><PARAM id=\"mix\" value=\"0.2\"/><PARAM id=\"decay\" value=\"0.7\"/></Parameters>"), nullptr);
}

TEST (HostileDocuments, TheXmlDeclarationAloneIsAllowedAtTheStart)
{
    EXPECT_NE (UntrustedXml::parse (juce::String (validState)), nullptr);
    EXPECT_NE (UntrustedXml::parse (" \r\n" + juce::String (validState)), nullptr);
    EXPECT_EQ (UntrustedXml::parse ("<Parameters/><?x?>"), nullptr);
}
} // namespace
