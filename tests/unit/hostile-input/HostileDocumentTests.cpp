#include "plugin/SorvaneAudioProcessor.h"
#include "plugin/UntrustedXml.h"
#include "support/StateBlock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>

namespace
{
// Runs the work on a thread of its own and tells whether it ended in time. A hang leaves that
// thread behind, but the test fails at once instead of stalling the whole run. The thread is
// detached only then: MinGW's threads under Wine now and then lose a thread detached while it
// starts, which would look like a hang.
template <typename Work>
bool finishesWithin (std::chrono::seconds limit, Work work)
{
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread worker ([done, work]() mutable { work(); done->set_value(); });
    const auto inTime = finished.wait_for (limit) == std::future_status::ready;

    if (inTime)
        worker.join();
    else
        worker.detach();

    return inTime;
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
        // An overlong form in a name: JUCE's string code lost a character of it at every save.
        "<Parameters><P\xc0\xad" "AM id=\"predelayMs\" value=\"5\"/><PARAM id=\"mix\" value=\"0.9\"/></Parameters>",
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

// Well-formed UTF-8 only: JUCE's own check lets overlong forms through.
TEST (HostileDocuments, OnlyWellFormedUtf8IsRead)
{
    const std::pair<std::string, bool> sequences[] {
        { "\xc3\xa9", true },                                   // é
        { "\xe2\x88\x9e", true },                               // ∞
        { "\xed\x9f\xbf", true },                               // U+D7FF, below the surrogates
        { "\xf0\x9f\x98\x80", true },                           // U+1F600
        { "\xf4\x8f\xbf\xbf", true },                           // U+10FFFF, the last code point
        { "\xc0\xad", false },                                  // overlong forms
        { "\xc1\xbf", false },
        { "\xe0\x80\xaf", false },
        { "\xf0\x8f\xbf\xbf", false },
        { "\xed\xa0\x80", false },                              // a surrogate
        { "\xf4\x90\x80\x80", false },                          // beyond U+10FFFF
        { "\xf8\x88\x80\x80\x80", false },
        { "\x80", false },                                      // a stray continuation byte
        { "\xe2\x88", false },                                  // cut short
        { "\xe2\x28\xa1", false },                              // a continuation byte missing
    };

    for (const auto& [sequence, wellFormed] : sequences)
    {
        const auto text = "<a b=\"" + sequence + "\"/>";
        EXPECT_EQ (UntrustedXml::isWellFormedUtf8 (text.data(), text.size()), wellFormed) << ::testing::PrintToString (sequence);
        EXPECT_EQ (UntrustedXml::parseUtf8 (text.data(), text.size()) != nullptr, wellFormed) << ::testing::PrintToString (sequence);
    }

    const std::string withByteOrderMark = "\xef\xbb\xbf" + validState;
    EXPECT_NE (UntrustedXml::parseUtf8 (withByteOrderMark.data(), withByteOrderMark.size()), nullptr);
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
