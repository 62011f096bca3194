// Skins that would make the preprocessor recurse without end or work for ever: bodies of templates and
// REPEAT nested deep, plays nested in plays, huge REPEAT counts, templates that grow, includes that fan
// out, many parameters and large files. What could recurse runs on a normal stack and on a 512 KB thread
// stack.
#include "support/LargeStack.h"
#include "support/SkinParserFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace ZindelTesting;

namespace
{

constexpr size_t kMainStack = 8 * 1024 * 1024;
// The stack of a secondary thread, on which a skin may be parsed.
constexpr size_t kThreadStack = 512 * 1024;

const std::string kBudgetError = "': templates, REPEAT and included files made more than 1000000 elements "
                                 "in one parse; nothing more is played or included";

std::string Times(const std::string& part, int count)
{
    std::string text;
    text.reserve(part.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        text += part;
    }
    return text;
}

// N elements K nested in each other.
std::string Nested(int levels, const std::string& inside = "")
{
    return Times("<K>", levels) + inside + Times("</K>", levels);
}

// Templates T0 .. Tn, each playing the one before it `plays` times; T0 is one K.
std::string ChainedTemplates(int n, int plays)
{
    std::string skin = "<TEMPLATE id='T0'><K/></TEMPLATE>";
    for (int i = 1; i <= n; ++i)
    {
        skin += "<TEMPLATE id='T" + std::to_string(i) + "'>" +
                Times("<T" + std::to_string(i - 1) + "/>", plays) + "</TEMPLATE>";
    }
    return skin + "<T" + std::to_string(n) + "/>";
}

// A parse after which the budget was spent: these elements follow in the file.
const std::string kAfterTheBudget = "<Z/><REPEAT count='3'><K/></REPEAT>";

// Parses on a thread with a stack of the given size; handlers count starts and ends by name.
class CLimitsTest : public CSkinParserTest
{
protected:
    void Count(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            const std::string element(name);
            parser.RegisterStartHandler(name, new CFunctionStartHandler(
                                                  [this, element](const auto&)
                                                  {
                                                      ++starts[element];
                                                      return true;
                                                  }));
            parser.RegisterEndHandler(name, new CFunctionEndHandler(
                                                [this, element]
                                                {
                                                    ++ends[element];
                                                    return true;
                                                }));
        }
    }

    // The skin "<S>body</S>" parsed on the thread; the counts and the log start empty.
    bool ParseOnStack(const std::string& body)
    {
        Write("skin.xml", "<S>" + body + "</S>");
        starts.clear();
        ends.clear();
        log.Clear();
        bool parsed = false;
        const std::string path = folder.Join("skin.xml");
        EXPECT_TRUE(TestSupport::RunOnLargeStack(stack, [&] { parsed = parser.ParseFile(path.c_str()); }));
        // Whatever happened, every element that started ended.
        EXPECT_EQ(starts, ends);
        return parsed;
    }

    // One error says the budget is spent; the file's own Z after it still arrived, the REPEAT after it
    // played nothing.
    void ExpectStoppedAtTheBudget()
    {
        const auto errors = Messages(0);
        ASSERT_EQ(1u, errors.size());
        EXPECT_EQ(0u, errors[0].rfind("Line 1, '", 0)) << errors[0];
        EXPECT_NE(std::string::npos, errors[0].find(kBudgetError)) << errors[0];
        EXPECT_GE(starts["K"], 300000);
        EXPECT_LE(starts["K"], 1000001);
        EXPECT_EQ(1, starts["Z"]);
    }

    size_t stack = kMainStack;
    std::map<std::string, long> starts;
    std::map<std::string, long> ends;
};

class PreprocessorLimits : public CLimitsTest, public ::testing::WithParamInterface<size_t>
{
protected:
    PreprocessorLimits() { stack = GetParam(); }
};

using PreprocessorLimitsOnTheMainStack = CLimitsTest;

} // namespace

TEST_P(PreprocessorLimits, BodiesAndPlaysNestedDeepPlayWithoutRecursion)
{
    const int deep = 60000;
    const struct
    {
        const char* what;
        std::string body;
        long k;
        long l;
    } cases[] = {
        {"a template body", "<TEMPLATE id='T'>" + Nested(deep) + "</TEMPLATE><T/>", deep, 0},
        {"a REPEAT body", "<REPEAT count='2'>" + Nested(deep) + "</REPEAT>", 2 * deep, 0},
        {"a template body with its mark at the bottom",
         "<TEMPLATE id='T'>" + Nested(deep, "<TEMPLATE_INNER_CONTENT/>") + "</TEMPLATE><T><L/></T>", deep, 1},
        {"instantiations nested in the file",
         "<TEMPLATE id='T'><K><TEMPLATE_INNER_CONTENT/></K></TEMPLATE>" + Times("<T>", deep) + "<L/>" +
             Times("</T>", deep),
         deep, 1},
        {"a template body instantiating a template deep inside",
         "<TEMPLATE id='U'><L/></TEMPLATE><TEMPLATE id='T'>" + Nested(deep, "<U/>") + "</TEMPLATE><T/>", deep,
         1},
        {"the same nesting outside any template", Nested(deep), deep, 0},
        {"templates playing each other in a chain", ChainedTemplates(20000, 1), 1, 0},
        // Each REPEAT records the REPEATs inside it again: the work grows as the square of the nesting.
        {"REPEAT in REPEAT", Times("<REPEAT count='1'>", 500) + "<K/>" + Times("</REPEAT>", 500), 1, 0},
    };
    Count({"K", "L"});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ParseOnStack(c.body));
        EXPECT_EQ(c.k, starts["K"]);
        EXPECT_EQ(c.l, starts["L"]);
        EXPECT_EQ((std::vector<std::string>{}), Messages(0));
    }
}

TEST_P(PreprocessorLimits, RepeatCountsAreClampedWithAWarningOrRefusedAsInvalid)
{
    const struct
    {
        const char* count;
        bool result;
        long k;
        CMessages messages;
    } cases[] = {
        {"2000000000",
         true,
         65536,
         {{1, "Line 1: REPEAT count 2000000000 is outside 0 to 65536; 65536 is used"}}},
        {"-5", true, 0, {{1, "Line 1: REPEAT count -5 is outside 0 to 65536; 0 is used"}}},
        {"2-7", true, 0, {{1, "Line 1: REPEAT count -5 is outside 0 to 65536; 0 is used"}}},
        {"1e300", false, 0, {{0, "Line 1:'1e300' is an invalid formula."}}},
        {"10^300", false, 0, {{0, "Line 1:'10^300' is an invalid formula."}}},
        {"log(0-1)", false, 0, {{0, "Line 1:'log(0-1)' is an invalid formula."}}},
    };
    Count({"K"});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(c.result, ParseOnStack(std::string("<REPEAT count='") + c.count + "'><K/></REPEAT>"));
        EXPECT_EQ(c.k, starts["K"]);
        EXPECT_EQ(c.messages, MessagesInsideRoot());
    }
}

TEST_P(PreprocessorLimits, TemplatesThatGrowStopAtTheBudgetOfMadeElements)
{
    Count({"K", "Z"});
    // 2^31 plays of K.
    EXPECT_FALSE(ParseOnStack(ChainedTemplates(30, 2) + kAfterTheBudget));
    ExpectStoppedAtTheBudget();
}

// Growth the stack does not see: on the normal stack only.
TEST_F(PreprocessorLimitsOnTheMainStack, IncludesThatFanOutStopAtTheBudgetOfMadeElements)
{
    Write("leaf.xml", "<F>" + Times("<K/>", 1000) + "</F>");
    Write("fan.xml", "<F>" + Times("<INCLUDE file='leaf.xml'/>", 2000) + "</F>");
    Count({"K", "Z"});
    EXPECT_FALSE(ParseOnStack("<INCLUDE file='fan.xml'/>" + kAfterTheBudget));
    ExpectStoppedAtTheBudget();
}

// A formula's text is compiled once per parse and spends one element per 2 characters: 3000 plays of one
// 4001-character sum (a variable's, a REPEAT count's) spend 2001, and would spend six times the budget if
// each play compiled it; 3000 texts as long that differ (by the index, padded) spend it after 500.
TEST_F(PreprocessorLimitsOnTheMainStack, FormulasAreCompiledOncePerTextAndPaidForFromTheBudget)
{
    Count({"K", "Z"});
    std::vector<std::string> values;
    parser.RegisterStartHandler("V", new CFunctionStartHandler(
                                         [&values](const auto& attributes)
                                         {
                                             values.push_back(attributes.GetValue("v"));
                                             return true;
                                         }));
    const std::string sum = "1" + Times("+1", 2000);
    EXPECT_TRUE(ParseOnStack("<REPEAT count='3000'><VARIABLE id='s' override='true' formula='" + sum +
                             "'/></REPEAT><REPEAT count='3000'><REPEAT count='" + sum +
                             "-2001'><K/></REPEAT></REPEAT>" + "<REPEAT count='" + sum +
                             "'><K/></REPEAT><V v='$s$'/>"));
    EXPECT_EQ((std::vector<std::string>{"2001"}), values);
    EXPECT_EQ(2001, starts["K"]);
    EXPECT_TRUE(Messages(0).empty());

    const std::string padding(4000, ' ');
    EXPECT_FALSE(ParseOnStack("<REPEAT count='3000'><VARIABLE id='s' override='true' formula='$index$" +
                              padding + "'/></REPEAT>" + kAfterTheBudget));
    const auto errors = Messages(0);
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos,
              errors[0].find("'formula': templates, REPEAT, included files and formulas (one element per 2 "
                             "characters compiled) made more than 1000000 elements in one parse"))
        << errors[0];
    EXPECT_EQ(1, starts["Z"]);
    EXPECT_EQ(0, starts["K"]);
}

TEST_P(PreprocessorLimits, ATemplateWithThreeHundredParametersPlaysEachOfThem)
{
    std::string defaults;
    std::string references;
    for (int i = 0; i < 300; ++i)
    {
        defaults += " p" + std::to_string(i) + "='" + std::to_string(i) + "'";
        references += "$p" + std::to_string(i) + "$,";
    }
    std::vector<std::string> seen;
    parser.RegisterStartHandler("K", new CFunctionStartHandler(
                                         [&seen](const auto& attributes)
                                         {
                                             seen.push_back(attributes.GetValue("v"));
                                             return true;
                                         }));
    EXPECT_TRUE(ParseOnStack("<TEMPLATE id='T'" + defaults + "><K v='" + references +
                             "'/></TEMPLATE><T p150='x'" + defaults.substr(defaults.find(" p151")) + "/>"));
    std::string expected;
    for (int i = 0; i < 300; ++i)
    {
        expected += (i == 150 ? std::string("x") : std::to_string(i)) + ",";
    }
    EXPECT_EQ((std::vector<std::string>{expected}), seen);
}

TEST_F(PreprocessorLimitsOnTheMainStack, ATenMegabyteSkinLoads)
{
    Count({"K"});
    // 200,000 elements of 50 bytes each, then one attribute of 1 MB.
    const std::string element = "<K a='" + std::string(38, 'x') + "'/>\n";
    EXPECT_TRUE(ParseOnStack(Times(element, 200000) + "<K b='" + std::string(1 << 20, 'y') + "'/>"));
    EXPECT_EQ(200001, starts["K"]);
    EXPECT_EQ((std::vector<std::string>{}), Messages(0));
}

INSTANTIATE_TEST_SUITE_P(Stacks, PreprocessorLimits, ::testing::Values(kMainStack, kThreadStack),
                         [](const auto& info) { return info.param == kMainStack ? "Main" : "Thread512K"; });
