// The preprocessor's own elements: variables, local variables, repetition, inclusion, scripts.
#include "support/SkinParserFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

using namespace ZindelTesting;

namespace
{

using CEvents = std::vector<std::string>;
using CFiles = std::vector<std::pair<std::string, std::string>>;

// One parametrized case: the test writes its files, wraps the skin in a root S element, records
// only K, P, A, B and V, and compares the parse result, the events and the messages found inside
// the root.
struct CPreprocessorCase
{
    // Becomes the case's gtest name through the instantiation's name generator, so each must be
    // unique and made only of letters, digits and underscores.
    const char* name;
    // The body of the root element S.
    const char* skin;
    // The value Parse must return; a failed parse can still play events, as
    // InvalidVariableFormulaKeepsTheVariable and RepeatWithAnInvalidCountPlaysNothing show.
    bool result;
    // Only recorded elements appear, as "start NAME {attributes}" and "end NAME"; VARIABLE,
    // REPEAT, INCLUDE and the other preprocessor elements add none of their own.
    CEvents events;
    // In these cases each message numbered 0 comes with a failed parse and each numbered 1 with a
    // successful one.
    CMessages messages;
    // Pairs of a path relative to the fixture's folder and its content, written before the parse;
    // the default lets cases without inclusion leave it out.
    CFiles files = {};
};

class Preprocessor : public CSkinParserTest, public ::testing::WithParamInterface<CPreprocessorCase>
{
};

// The cases trace the formula rules: '3/2' gives 1.5, '6/2' gives 3 and '2^40' is written as a
// float. A REPEAT count of '-5' becomes 0 with only a warning, while counts '1/0', '2^40' and
// '99999999999' fail the parse, because no int holds them.
std::vector<CPreprocessorCase> MakePreprocessorCases()
{
    return {
        // Variables.
        {"VariableWithoutIdIsRefused",
         "<VARIABLE value='1'/><VARIABLE id='' value='1'/>",
         false,
         {},
         {{0, "mandatory id for VARIABLE attribute empty or missing"},
          {0, "mandatory id for VARIABLE attribute empty or missing"}}},
        {"VariableRedefinitionWarnsAndReplaces",
         "<VARIABLE id='a' value='1'/><VARIABLE id='a' value='2'/><K v='$a$'/>",
         true,
         {"start K {v=2}", "end K"},
         {{1, "a variable already in use. New definition will overwrite previous one."}}},
        {"VariableOverrideIsSilent",
         "<VARIABLE id='a' value='1'/><VARIABLE id='a' override='true'/><K v='[$a$]'/>",
         true,
         {"start K {v=[]}", "end K"},
         {}},
        {"VariableFormulaWritesIntegersAsIntegersAndFloatsWithElevenDigits",
         "<VARIABLE id='a' formula='3/2'/><VARIABLE id='b' formula='6/2'/><VARIABLE id='c' formula='1/3' "
         "value='ignored'/><K v='$a$ $b$ $c$'/>",
         true,
         {"start K {v=1.5 3 0.33333334327}", "end K"},
         {}},
        {"VariableFormulaOutsideTheIntRangeIsWrittenAsAFloat",
         "<VARIABLE id='a' formula='2^40'/><VARIABLE id='b' formula='-1/0'/><K v='$a$ $b$'/>",
         true,
         {"start K {v=1.0995116278e+12 -inf}", "end K"},
         {}},
        {"InvalidVariableFormulaKeepsTheVariable",
         "<VARIABLE id='a' value='1'/><VARIABLE id='a' override='true' formula='1+'/><K v='$a$'/>",
         false,
         {"start K {v=1}", "end K"},
         {{0, "a:'1+' is an invalid formula."}}},
        {"LocalVariableEndsWithItsEnclosingElement",
         "<P><LOCAL_VARIABLE id='x' value='1'/><K v='$x$'/></P><K v='$x$'/>",
         true,
         {"start P {}", "start K {v=1}", "end K", "end P", "start K {v=$x$}", "end K"},
         {}},
        {"LocalVariableOverAGlobalOneKeepsTheNewValue",
         "<VARIABLE id='x' value='1'/><P><LOCAL_VARIABLE id='x' value='2' override='true'/></P><K v='$x$'/>",
         true,
         {"start P {}", "end P", "start K {v=2}", "end K"},
         {}},
        {"LocalVariableWithoutIdIsRefused",
         "<LOCAL_VARIABLE value='1'/>",
         false,
         {},
         {{0, "mandatory id for VARIABLE attribute empty or missing"}}},
        // Repetition.
        {"RepeatCountsFromStart",
         "<REPEAT count='3' start='1'><K label='item $index$'/></REPEAT>",
         true,
         {"start K {label=item 1}", "end K", "start K {label=item 2}", "end K", "start K {label=item 3}",
          "end K"},
         {}},
        {"RepeatIndexListOverridesCount",
         "<REPEAT index_list='a;b' index_name='k' count='5'><K v='$k$'/></REPEAT>",
         true,
         {"start K {v=a}", "end K", "start K {v=b}", "end K"},
         {{1, "REPEAT: index_list attribute overrides count attribute"}}},
        {"RepeatIndexListKeepsEmptyPieces",
         "<REPEAT index_list=';a;'><K v='[$index$]'/></REPEAT>",
         true,
         {"start K {v=[]}", "end K", "start K {v=[a]}", "end K", "start K {v=[]}", "end K"},
         {}},
        {"RepeatCountMayBeAFormula",
         "<REPEAT count='2*2'><K/></REPEAT>",
         true,
         {"start K {}", "end K", "start K {}", "end K", "start K {}", "end K", "start K {}", "end K"},
         {}},
        {"RepeatCountMayBeAVariable",
         "<VARIABLE id='n' value='2'/><REPEAT count='$n$'><K/></REPEAT>",
         true,
         {"start K {}", "end K", "start K {}", "end K"},
         {}},
        {"NestedRepeatsSeeBothIndexes",
         "<REPEAT count='2' index_name='i'><REPEAT count='2' index_name='j'><K "
         "v='$i$$j$'/></REPEAT></REPEAT>",
         true,
         {"start K {v=00}", "end K", "start K {v=01}", "end K", "start K {v=10}", "end K", "start K {v=11}",
          "end K"},
         {}},
        {"RepeatWithAnInvalidCountPlaysNothing",
         "<REPEAT count='abc'><K/></REPEAT><K/>",
         false,
         {"start K {}", "end K"},
         {{0, "Line 1:'abc' is an invalid formula."}}},
        {"RepeatCountThatNoIntHoldsIsInvalid",
         "<REPEAT count='1/0'><K/></REPEAT><REPEAT count='2^40'><K/></REPEAT><REPEAT "
         "count='99999999999'><K/></REPEAT>",
         false,
         {},
         {{0, "Line 1:'1/0' is an invalid formula."},
          {0, "Line 1:'2^40' is an invalid formula."},
          {0, "Line 1:'99999999999' is an invalid formula."}}},
        {"RepeatWithANegativeCountPlaysNothing",
         "<REPEAT count='-5'><K/></REPEAT>",
         true,
         {},
         {{1, "Line 1: REPEAT count -5 is outside 0 to 65536; 0 is used"}}},
        {"LocalVariableInARepeatEndsWithEachRepetition",
         "<REPEAT count='2'><LOCAL_VARIABLE id='x' value='$index$'/><K v='$x$'/></REPEAT><K v='$x$'/>",
         true,
         {"start K {v=0}", "end K", "start K {v=1}", "end K", "start K {v=$x$}", "end K"},
         {}},
        // Inclusion.
        {"IncludeResolvesAgainstTheRootFolderAlsoFromASubfolder",
         "<INCLUDE file='parts/a.xml'/>",
         true,
         {"start A {}", "start B {}", "end B", "start B {}", "end B", "end A"},
         {},
         {{"parts/a.xml", "<A><INCLUDE file='b.xml'/><INCLUDE file='/b.xml'/></A>"}, {"b.xml", "<B/>"}}},
        {"IncludeWithoutFileFails", "<INCLUDE/>", false, {}, {{0, ": file does not exist"}}},
        {"IncludeOnceReadsAFileOnceAndIncludeReadsItAgain",
         "<INCLUDE_ONCE file='b.xml'/><INCLUDE_ONCE file='b.xml'/><INCLUDE file='b.xml'/>",
         true,
         {"start B {}", "end B", "start B {}", "end B"},
         {},
         {{"b.xml", "<B/>"}}},
        {"IncludedFilesShareVariables",
         "<INCLUDE file='v.xml'/><K v='$a$'/>",
         true,
         {"start V {}", "end V", "start K {v=1}", "end K"},
         {},
         {{"v.xml", "<V><VARIABLE id='a' value='1'/></V>"}}},
        // Scripts and definitions of reserved names.
        {"ScriptIsNotSupported",
         "<SCRIPT src='a.js'/>",
         true,
         {},
         {{1, "SCRIPT: current engine does not supports scripts."}}},
        {"ScriptWithoutSourceIsRefused",
         "<SCRIPT/>",
         false,
         {},
         {{0, "SCRIPT: missing mandatory src attribute."}}},
        {"ReservedNamesCannotBeDefined",
         "<DEFINE><INCLUDE base_type='K'/><K base_type='P'/></DEFINE><INCLUDE/>",
         false,
         {},
         {{0,
           "INCLUDE: you cannot redefine reserved elements. Please choose another name for your definition"},
          {0, "K: you cannot redefine reserved elements. Please choose another name for your definition"},
          {0, ": file does not exist"}}},
    };
}

} // namespace

// Runs once per case from MakePreprocessorCases, each on a fresh fixture, so no case's files or
// variables reach another.
TEST_P(Preprocessor, RunsItsElements)
{
    const CPreprocessorCase& c = GetParam();
    for (const auto& [path, content] : c.files)
    {
        // Files go in before Parse, since INCLUDE and INCLUDE_ONCE read them during the parse.
        Write(path, content);
    }
    // The root S itself is not recorded; P, A, B and V are recorded so the cases can show where
    // local variables end and what included files add.
    Record({"K", "P", "A", "B", "V"});
    // Each case gives only the root's body, so the same S wrapper surrounds every skin.
    EXPECT_EQ(c.result, Parse(std::string("<S>") + c.skin + "</S>"));
    EXPECT_EQ(c.events, EventsInsideRoot());
    EXPECT_EQ(c.messages, MessagesInsideRoot());
}

// The lambda names each instance after the case, giving names such as
// Cases/Preprocessor.RunsItsElements/VariableWithoutIdIsRefused.
INSTANTIATE_TEST_SUITE_P(Cases, Preprocessor, ::testing::ValuesIn(MakePreprocessorCases()),
                         [](const auto& info) { return info.param.name; });

// A formula written under a decimal-comma locale must still give "1.5" and not "1,5".
TEST_F(CSkinParserTest, VariableFormulasAreWrittenInTheCLocaleWhateverTheProcessLocale)
{
    // A null locale argument only queries the current setting; the returned text may be
    // overwritten by the next setlocale call, so it is copied into kept first.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string kept = previous ? previous : "C";
    // When the locale is not installed, the call fails and changes nothing, so the test can skip
    // without restoring anything.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    {
        GTEST_SKIP() << "no decimal-comma locale";
    }
    Record({"K"});
    const bool parsed = Parse("<S><VARIABLE id='a' formula='3/2'/><K v='$a$'/></S>");
    // The locale is restored right after the parse, before any check, so the tests that follow in
    // the process see the original setting.
    std::setlocale(LC_NUMERIC, kept.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_EQ((CEvents{"start K {v=1.5}", "end K"}), events);
}
