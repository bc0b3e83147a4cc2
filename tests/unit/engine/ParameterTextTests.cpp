/*
 * Checks how parameter values are turned into text and how typed text is read back. It covers the
 * free formatting and parsing helpers, the handler's decay and size texts that follow the selected
 * algorithm's tuning table, the ranges, defaults and labels from initiateParameters, and
 * independence from the process and global stream locales. A parse failure is expected to print
 * exactly one diagnostic line to std::cerr. StandardErrorCapture collects that output so tests can
 * compare it with invalidArgumentLine or outOfRangeLine. The fixture builds the engine's parameter
 * set, and select() moves the algorithm choice through its normalised host value.
 */
#include "engine/algorithms/AlgorithmTuning.h"
#include "engine/parameters/NumberText.h"
#include "engine/parameters/ParameterSet.h"
#include "engine/parameters/SorvaneParameterHandler.h"
#include "engine/parameters/ValueTexts.h"
#include "offline-engine/StubProcessor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>

namespace
{
// The algorithms by their index in the "algorithm" choice. The enumeration has a name of its own:
// a file compiled in the same batch may see the engine's Algorithm.
enum AlgorithmChoiceIndex
{
    // These values must match the order of the choices the fixture registers, because select()
    // maps the index onto the normalised range by dividing by 3.
    hall = 0,
    room = 1,
    plate = 2,
    air = 3
};

const juce::String infinitySign = juce::String::fromUTF8 ("\xe2\x88\x9e");

// Collects what is written to std::cerr while it lives.
class StandardErrorCapture
{
public:
    // captured is declared before previous, so it is built first and its buffer exists when cerr
    // is redirected. The destructor body restores cerr before captured is destroyed.
    StandardErrorCapture() : previous (std::cerr.rdbuf (captured.rdbuf())) {}
    ~StandardErrorCapture() { std::cerr.rdbuf (previous); }

    std::string text() const { return captured.str(); }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};

// Compared exactly, newline included, so a single failed parse must print exactly one line.
const std::string invalidArgumentLine = "Invalid input: invalid stof argument\n";
const std::string outOfRangeLine = "Invalid input: stof argument out of range\n";

// A handler with the full parameter set, as the engine builds it.
class ParameterTextTest : public ::testing::Test
{
protected:
    // No prepareSmoothers call here: these tests read texts and ranges and never poll.
    ParameterTextTest()
    {
        handler.addChoiceParameter ("algorithm", { "Hall", "Room", "Plate", "Air" }, {}, 0.0f);
        initiateParameters (handler);
    }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        return *handler.valueTreeState->getParameter (id);
    }

    void select (int algorithm)
    {
        // A four-item choice maps index 0 to 3 onto 0, 1/3, 2/3 and 1. The ASSERT returns from
        // select only, not from the calling test.
        parameter ("algorithm").setValueNotifyingHost ((float) algorithm / 3.0f);
        ASSERT_EQ (handler.getParameterValue ("algorithm"), (float) algorithm);
    }

    std::vector<std::string> floatParameterIds() const
    {
        // Drops the first id, which is the algorithm choice registered before the float
        // parameters.
        return { handler.parameterIds().begin() + 1, handler.parameterIds().end() };
    }

    template <typename Check>
    void forEachFloatParameterInEachAlgorithm (Check check)
    {
        // Algorithm-dependent texts are checked against each of the four tuning tables.
        for (const auto algorithm : { hall, room, plate, air })
        {
            select (algorithm);

            for (const auto& id : floatParameterIds())
                check (algorithm, id, parameter (id));
        }
    }

    StubProcessor processor;
    SorvaneParameterHandler handler { processor };
};

TEST (PercentText, ShowsOneDecimalOfAHundredTimesTheValue)
{
    struct Case { float value; const char* text; };
    // One decimal of 100 times the value: 0.333 shows 33.3 and 0.001 shows 0.1.
    for (const auto& c : { Case { 0.333f, "33.3" }, Case { 0.001f, "0.1" }, Case { 0.0f, "0.0" }, Case { 1.0f, "100.0" },
                           Case { 0.33f, "33.0" }, Case { 0.5f, "50.0" }, Case { 0.0005f, "0.1" } })
        EXPECT_EQ (percentStringFromValue (c.value, 0), c.text) << c.value;
}

TEST (PercentText, TypedPercentIsAHundredthOfItsLeadingNumber)
{
    StandardErrorCapture errors;
    struct Case { const char* text; float value; };
    // The leading number divided by 100: leading spaces are skipped and " %" is ignored. Only
    // "abc" fails, so the shared capture must hold exactly one line.
    for (const auto& c : { Case { "33.3", 0.333f }, Case { "3.5", 0.035f }, Case { "  50 %", 0.5f }, Case { "abc", 0.0f } })
        EXPECT_FLOAT_EQ (percentValueFromString (c.text), c.value) << c.text;

    EXPECT_EQ (errors.text(), invalidArgumentLine);
}

TEST (BalanceText, TiltAndCharacterShowTheTruncatedDistanceFromTheMiddle)
{
    struct Case { float value; const char* tilt; const char* character; };
    // Twice the distance from 0.5 as a whole percent, truncated. 0.3f lies slightly above 0.3, so
    // its distance times 200 falls just short of 40 and shows 39, while 0.6f shows 20. NaN shows
    // the same word as the middle.
    const Case cases[] {
        { 0.0f, "100% drk", "100% dgtl" }, { 0.25f, "50% drk", "50% dgtl" }, { 0.3f, "39% drk", "39% dgtl" },
        { 0.4f, "19% drk", "19% dgtl" },   { 0.5f, "none", "balanced" },      { 0.6f, "20% brt", "20% vntg" },
        { 0.7f, "39% brt", "39% vntg" },   { 1.0f, "100% brt", "100% vntg" }, { NAN, "none", "balanced" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (tiltStringFromValue (c.value, 0), c.tilt) << c.value;
        EXPECT_EQ (characterStringFromValue (c.value, 0), c.character) << c.value;
    }
}

TEST (StringToFloat, ReadsTheLeadingNumberAsStofDoes)
{
    struct Case { const char* text; float value; };
    // Reads like std::stof: leading whitespace, sign, a bare leading dot, hex and hex floats. The
    // number stops before an exponent without digits ("1e" gives 1). "0x" and "0xg" read as 0.
    // "0e-99" is an exact zero, so it is not a range error. None of these may print anything.
    const Case cases[] {
        { "3.5 sec", 3.5f }, { "  \t-2e1x", -20.0f }, { "+4", 4.0f }, { ".5", 0.5f }, { "-.5", -0.5f }, { "1e", 1.0f },
        { "0x10", 16.0f },   { "-0x1p3", -8.0f },     { "0x", 0.0f }, { "0xg", 0.0f }, { "3.4e38", 3.4e38f }, { "0e-99", 0.0f },
    };

    for (const auto& c : cases)
    {
        StandardErrorCapture errors;
        EXPECT_EQ (stringToFloat (c.text), c.value) << c.text;
        EXPECT_EQ (errors.text(), "") << c.text;
    }
}

TEST (StringToFloat, TextWithoutAFiniteFloatGivesZeroAndOneDiagnosticLine)
{
    struct Case { const char* text; const std::string& diagnostic; };
    // Each gives 0 and one line. Texts with no leading number, the nan and inf words, and a
    // doubled or detached sign are invalid. Magnitudes past the float maximum and tiny ones such
    // as 1e-40 and 1e-50 are reported as out of range.
    const Case cases[] {
        { "abc", invalidArgumentLine },   { "", invalidArgumentLine },      { "   ", invalidArgumentLine },
        { "\xe2\x88\x9e", invalidArgumentLine }, { "+-3", invalidArgumentLine }, { "- 3", invalidArgumentLine },
        { ".", invalidArgumentLine },     { "nan", invalidArgumentLine },   { "NaN", invalidArgumentLine },
        { "inf", invalidArgumentLine },   { "-Infinity", invalidArgumentLine }, { "1e50", outOfRangeLine },
        { "-1e50", outOfRangeLine },      { "3.5e38", outOfRangeLine },     { "1e-50", outOfRangeLine },
        { "1e-40", outOfRangeLine },      { "0x1p200", outOfRangeLine },
    };

    for (const auto& c : cases)
    {
        StandardErrorCapture errors;
        EXPECT_EQ (stringToFloat (juce::String::fromUTF8 (c.text)), 0.0f) << c.text;
        EXPECT_EQ (errors.text(), c.diagnostic) << c.text;
    }
}

TEST (FiniteValueFromString, KeepsTheFrameworkParseForFiniteNumbers)
{
    // For finite results the value must equal the framework's own getFloatValue, whatever that
    // makes of "abc" or "12,5".
    for (const auto* text : { "20", "  1.5e3 Hz", "-3", "abc", "1e-50", "0x10", "12,5", "3.4e38" })
        EXPECT_EQ (finiteValueFromString (text), juce::String (text).getFloatValue()) << text;
}

TEST (FiniteValueFromString, NumbersAFloatCannotHoldReadAsZero)
{
    // Infinite, NaN and overflowing texts read as 0 instead of the framework's result.
    for (const auto* text : { "inf", "-inf", "nan", "1e50", "-1e39" })
        EXPECT_EQ (finiteValueFromString (text), 0.0f) << text;
}

TEST_F (ParameterTextTest, DecayTextFollowsTheSelectedAlgorithm)
{
    struct Case { int algorithm; float value; const char* text; };
    // Hall and plate switch from two decimals to one at 2 seconds (1.95 then 2.0, 1.97 then 2.1),
    // and at 1.0 they show a text of their own. Room and air keep two decimals throughout and end
    // at a finite time.
    const Case cases[] {
        { hall, 0.0f, "1.20 sec" }, { hall, 0.41f, "1.95 sec" }, { hall, 0.42f, "2.0 sec" }, { hall, 0.5f, "3.0 sec" },
        { hall, 0.75f, "12.0 sec" }, { hall, 0.999f, "39.8 sec" }, { hall, 1.0f, "\xe2\x88\x9e" },
        { plate, 0.0f, "0.80 sec" }, { plate, 0.46f, "1.97 sec" }, { plate, 0.47f, "2.1 sec" }, { plate, 0.5f, "2.5 sec" },
        { plate, 1.0f, "\xe2\x88\x9e" },
        { room, 0.0f, "0.50 sec" }, { room, 0.5f, "1.00 sec" }, { room, 0.9f, "2.12 sec" }, { room, 1.0f, "2.50 sec" },
        { air, 0.0f, "0.20 sec" }, { air, 0.5f, "0.30 sec" }, { air, 0.99f, "1.45 sec" }, { air, 1.0f, "1.50 sec" },
    };

    for (const auto& c : cases)
    {
        select (c.algorithm);
        EXPECT_EQ (handler.decayStringFromValue (c.value, 0), juce::String::fromUTF8 (c.text)) << c.algorithm << " " << c.value;
        // The decay text also records which algorithm it formatted for.
        EXPECT_EQ (handler.textConversionAlgorithm.load(), (float) c.algorithm);
    }
}

TEST_F (ParameterTextTest, TypedDecayTimeGivesTheValueOfThatTime)
{
    struct Case { int algorithm; const char* text; float value; const std::string& diagnostic; };
    const std::string none;
    // Times outside the table clamp: hall "40" and "1000" give 1, "1" below the 1.20 minimum gives
    // 0, and room "-5" gives 0 without a diagnostic. The text hall and plate show at 1.0 reads
    // back to 1 there. Room and air cannot parse it and give 0 with an invalid line.
    const Case cases[] {
        { hall, "3.0 sec", 0.5f, none }, { hall, "40", 1.0f, none }, { hall, "1", 0.0f, none }, { hall, "1.2", 0.0f, none },
        { hall, "12.05", 0.75f, none }, { hall, "1000", 1.0f, none }, { hall, "\xe2\x88\x9e", 1.0f, none },
        { plate, "\xe2\x88\x9e", 1.0f, none }, { plate, "2.5", 0.5f, none },
        { room, "1", 0.5f, none }, { room, "3", 1.0f, none }, { room, "-5", 0.0f, none },
        { room, "\xe2\x88\x9e", 0.0f, invalidArgumentLine }, { air, "\xe2\x88\x9e", 0.0f, invalidArgumentLine },
        { air, "0.3", 0.5f, none }, { hall, "abc", 0.0f, invalidArgumentLine }, { hall, "1e50", 0.0f, outOfRangeLine },
        { plate, "inf", 0.0f, invalidArgumentLine },
    };

    for (const auto& c : cases)
    {
        select (c.algorithm);
        StandardErrorCapture errors;
        EXPECT_NEAR (handler.decayValueFromString (juce::String::fromUTF8 (c.text)), c.value, 1.0e-4f) << c.algorithm << " " << c.text;
        EXPECT_EQ (errors.text(), c.diagnostic) << c.algorithm << " " << c.text;
    }
}

TEST_F (ParameterTextTest, SizeTextShowsTheMetresOfTheSelectedAlgorithm)
{
    struct Case { int algorithm; float value; const char* text; };
    // Hall shows whole metres. Room and air show one decimal below 5 m and whole metres from there
    // (4.9 then 5). Plate always shows one decimal.
    const Case cases[] {
        { hall, 0.0f, "10" }, { hall, 0.5f, "30" }, { hall, 1.0f, "50" },
        { room, 0.0f, "2.0" }, { room, 0.16f, "4.9" }, { room, 0.17f, "5" }, { room, 1.0f, "20" },
        { plate, 0.0f, "1.0" }, { plate, 0.5f, "2.0" }, { plate, 1.0f, "3.0" },
        { air, 0.0f, "3.0" }, { air, 0.38f, "4.9" }, { air, 0.5f, "6" }, { air, 1.0f, "8" },
    };

    for (const auto& c : cases)
    {
        select (c.algorithm);
        EXPECT_EQ (handler.sizeStringFromValue (c.value, 0), c.text) << c.algorithm << " " << c.value;
    }
}

TEST_F (ParameterTextTest, TypedSizeIsSnappedIntoTheRangeByTheFramework)
{
    struct Case { int algorithm; const char* text; float value; };
    const Case cases[] {
        { hall, "30", 0.5f }, { hall, "100", 1.0f }, { room, "5", 0.17f }, { room, "abc", 0.0f },
        { plate, "2", 0.5f }, { air, "8 m", 1.0f }, { air, "-1e50", 0.0f },
    };

    // getValueForText returns a normalised value. convertFrom0to1 then clamps it and snaps it to
    // the 0.01 interval, so room "5" lands on 0.17 and "abc" or "-1e50" lands on 0. The capture
    // only silences the diagnostics here.
    auto& size = parameter ("size");
    StandardErrorCapture errors;

    for (const auto& c : cases)
    {
        select (c.algorithm);
        EXPECT_FLOAT_EQ (size.convertFrom0to1 (size.getValueForText (c.text)), c.value) << c.algorithm << " " << c.text;
    }
}

TEST_F (ParameterTextTest, TextWithoutANumberSetsAPercentParameterToItsMinimum)
{
    struct Case { const char* id; float minimum; };
    // The failed parse reads as 0, which the range clamps to its start, so duckingAmount lands on
    // 0.1 rather than 0.
    for (const auto& c : { Case { "mix", 0.0f }, Case { "duckingAmount", 0.1f }, Case { "duckingSpeed", 0.0f },
                           Case { "modulationWidth", 0.0f }, Case { "diffusion", 0.0f }, Case { "dampingIntensity", 0.0f } })
    {
        auto& p = parameter (c.id);
        StandardErrorCapture errors;
        EXPECT_FLOAT_EQ (p.convertFrom0to1 (p.getValueForText ("abc")), c.minimum) << c.id;
        EXPECT_EQ (errors.text(), invalidArgumentLine) << c.id;
    }
}

TEST_F (ParameterTextTest, DefaultsShowTheirOwnTexts)
{
    struct Case { const char* id; const char* text; };
    // Defaults come out through each parameter's own text function, for example 0.5 on decay
    // showing 3.0 sec with hall selected.
    const Case cases[] {
        { "mix", "33.3" }, { "decay", "3.0 sec" }, { "tilt", "none" }, { "duckingAmount", "100.0" },
        { "duckingSpeed", "50.0" }, { "modulationWidth", "33.0" }, { "size", "30" }, { "diffusion", "50.0" },
        { "character", "balanced" }, { "dampingIntensity", "50.0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parameter (c.id).getCurrentValueAsText(), c.text) << c.id;
}

TEST_F (ParameterTextTest, FloatParametersHaveTheirRangesDefaultsAndLabels)
{
    struct Case { const char* id; float start, end, interval, skew, defaultValue; };
    const Case cases[] {
        { "mix", 0, 1, 0.001f, 1, 0.333f },
        { "predelayMs", 0, 250, 1, 0.438948f, 20 },
        { "decay", 0, 1, 0.001f, 1, 0.5f },
        { "highCut", 20, 22000, 10, 0.466859f, 10000 },
        { "lowCut", 20, 2000, 10, 0.489143f, 20 },
        { "tilt", 0, 1, 0.001f, 1, 0.5f },
        { "duckingAmount", 0.1f, 1, 0.001f, 1, 1 },
        { "duckingSpeed", 0, 1, 0.001f, 1, 0.5f },
        { "modulationFrequency", 0, 8, 0.01f, 0.333333f, 0.5f },
        { "modulationWidth", 0, 1, 0.001f, 1, 0.33f },
        { "size", 0, 1, 0.01f, 1, 0.5f },
        { "diffusion", 0, 1, 0.001f, 1, 0.5f },
        { "dampingFreq_hall", 20, 22000, 10, 0.405622f, 4000 },
        { "dampingFreq_room_er", 20, 22000, 10, 0.998688f, 11000 },
        { "dampingFreq_room_tl", 20, 22000, 10, 0.466859f, 5000 },
        { "dampingFreq_ambience", 20, 22000, 10, 0.877902f, 10000 },
        { "dampingFreq_plate", 20, 22000, 10, 0.346884f, 3000 },
        { "character", 0, 1, 0.01f, 1, 0.5f },
        { "dampingIntensity", 0, 1, 0.001f, 1, 0.5f },
    };

    // The cases are matched to the registration order index by index, so their order must follow
    // initiateParameters.
    ASSERT_EQ (floatParameterIds().size(), std::size (cases));

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        EXPECT_EQ (floatParameterIds()[i], c.id);
        auto& p = parameter (c.id);
        const auto& range = p.getNormalisableRange();
        EXPECT_EQ (range.start, c.start) << c.id;
        EXPECT_EQ (range.end, c.end) << c.id;
        EXPECT_EQ (range.interval, c.interval) << c.id;
        EXPECT_NEAR (range.skew, c.skew, 1.0e-6f) << c.id;
        EXPECT_FALSE (range.symmetricSkew) << c.id;
        EXPECT_FLOAT_EQ (p.convertFrom0to1 (p.getDefaultValue()), c.defaultValue) << c.id;
        // Each float parameter's label is its own id.
        EXPECT_EQ (p.getLabel(), c.id);
        EXPECT_EQ (p.getCategory(), juce::AudioProcessorParameter::genericParameter) << c.id;
    }
}

TEST_F (ParameterTextTest, EveryParameterAtEitherEndShowsATextThatReadsBackToThatEnd)
{
    StandardErrorCapture errors;

    // At both ends of every parameter in every algorithm, the text must contain no nan or inf and
    // must parse to a value in 0 to 1. All of this must print nothing to cerr.
    forEachFloatParameterInEachAlgorithm ([] (int algorithm, const std::string& id, juce::RangedAudioParameter& p)
    {
        // Their texts are words, which the framework's parse does not read back.
        const auto readsBack = id != "tilt" && id != "character";

        for (const auto end : { 0.0f, 1.0f })
        {
            const auto text = p.getText (end, 0);
            const auto value = p.getValueForText (text);
            SCOPED_TRACE (id + " at " + std::to_string (end) + " in algorithm " + std::to_string (algorithm) + ": "
                          + text.toStdString());
            EXPECT_FALSE (text.containsIgnoreCase ("nan") || text.containsIgnoreCase ("inf"));
            EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << value;

            if (readsBack)
            {
                EXPECT_NEAR (value, end, 1.0e-3f);
            }
        }
    });

    EXPECT_EQ (errors.text(), "");
}

TEST_F (ParameterTextTest, TypedNonFiniteNumberReadsLikeZeroInEveryParameter)
{
    StandardErrorCapture errors;

    forEachFloatParameterInEachAlgorithm ([] (int algorithm, const std::string& id, juce::RangedAudioParameter& p)
    {
        // Compared with the parse of "0" rather than with 0, because a range's zero need not sit
        // at normalised 0.
        const auto zero = p.getValueForText ("0");

        for (const auto* text : { "nan", "-nan", "inf", "-inf", "infinity", "1e50", "-1e50" })
            EXPECT_EQ (p.getValueForText (text), zero) << id << " " << text << " in algorithm " << algorithm;
    });
}

// Formats and parses through the text functions that depend on the number notation.
void expectNotationOfTheCLocale()
{
    const AlgorithmTuning tuning;
    StandardErrorCapture errors;
    EXPECT_EQ (percentStringFromValue (0.333f, 0), "33.3");
    EXPECT_EQ (formatFixed (1234567.5f, 2), "1234567.50");
    EXPECT_EQ (decayTimeText (0.5f, tuning.table (AlgorithmId::hall), true), "3.0 sec");
    EXPECT_EQ (sizeText (0.16f, tuning.table (AlgorithmId::room)), "4.9");
    EXPECT_EQ (stringToFloat ("3.5"), 3.5f);
    EXPECT_EQ (stringToFloat ("3,5"), 3.0f);
    EXPECT_FLOAT_EQ (percentValueFromString ("33.3"), 0.333f);
    EXPECT_EQ (errors.text(), "");
}

TEST (ParameterTextLocale, GermanProcessLocaleChangesNeitherTextsNorParsing)
{
    // The name is copied into a string because the next setlocale call may overwrite the buffer
    // that the returned pointer refers to.
    const std::string previousCLocale = std::setlocale (LC_ALL, nullptr);

    // A failed setlocale leaves the locale unchanged, so skipping here needs no restore.
    if (std::setlocale (LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed on this machine";

    // The global C++ locale is switched as well. The checks use EXPECT, so both restores still run
    // when an expectation fails.
    const auto previousLocale = std::locale::global (std::locale ("de_DE.UTF-8"));
    expectNotationOfTheCLocale();
    std::locale::global (previousLocale);
    std::setlocale (LC_ALL, previousCLocale.c_str());
}

// A C++ locale with a decimal comma, which needs no installed locale.
struct DecimalComma : std::numpunct<char>
{
    // Comma decimal, dot thousands separator, groups of three: a locale-aware stream would write
    // 1234567.5 as 1.234.567,5.
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

TEST (ParameterTextLocale, GlobalStreamLocaleWithADecimalCommaChangesNeitherTextsNorParsing)
{
    // The locale takes ownership of the facet created with default refs, so no delete is needed.
    const auto previousLocale = std::locale::global (std::locale (std::locale::classic(), new DecimalComma));
    expectNotationOfTheCLocale();
    std::locale::global (previousLocale);
}

TEST (DecayTimeText, TableWithoutDecayTimesGivesFiniteResults)
{
    // With an empty tuning table, times, sizes and typed values are expected to come out finite,
    // as zeros.
    const TuningTable noTable;
    StandardErrorCapture errors;
    EXPECT_EQ (decayTimeText (0.5f, noTable, false), "0.00 sec");
    EXPECT_EQ (decayValueFromTimeText ("1", noTable, false), 0.0f);
    EXPECT_EQ (sizeText (0.5f, noTable), "0.0");
    EXPECT_EQ (sizeValueFromText ("1", noTable), 0.0f);
}
} // namespace
