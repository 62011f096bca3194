// Skins that are broken or hostile: each gets its message and a false outcome, and nothing outside is read.
#include "support/SkinParserFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ZindelTesting;

namespace
{

// One malformed skin per case. The name also names the instantiated test.
struct CBadCase
{
    const char* name;
    const char* skin;
    // The start of the one error expected.
    const char* error;
};

class BadInput : public CSkinParserTest, public ::testing::WithParamInterface<CBadCase>
{
};

} // namespace

TEST_P(BadInput, IsReportedAndFails)
{
    const CBadCase& c = GetParam();
    Record({"K"});
    EXPECT_FALSE(Parse(c.skin));
    const auto errors = Messages(0);
    // Each case gives exactly one message, and that message must start with the case's prefix.
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(0u, errors[0].rfind(c.error, 0)) << errors[0];
    // No message may contain a '%' character, not even in the case whose element name holds
    // percent signs.
    EXPECT_EQ(std::string::npos, errors[0].find("%")) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        CBadCase{"NotXml", "hello", "Fatal error line 1: "}, CBadCase{"Empty", "", "Fatal error line 1: "},
        CBadCase{"Truncated", "<S>\n<K a='1'", "Fatal error line 2: "},
        CBadCase{"DeclarationInsideAText", "<S>\n<K>a<?xml version='1.0'?>b</K></S>", "Fatal error line 2: "},
        CBadCase{"DeclarationBetweenElements", "<S><K/>\n\n<?xml version='1.0'?><K/></S>",
                 "Fatal error line 3: "},
        CBadCase{"PercentSignsInTheReadersMessageAreText", "<S><K%d%s/></S>", "Fatal error line 1: "},
        CBadCase{"EntityExpansionIsBounded",
                 "<!DOCTYPE S [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
                 "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'>"
                 "<!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'><!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'>]>"
                 "<S><K v='&f;'/></S>",
                 "Fatal error line 1: "}),
    [](const auto& info) { return info.param.name; });

TEST_F(CSkinParserTest, DoctypesAndExternalEntitiesReadNothingOutsideTheFile)
{
    Record({"K"});
    Write("secret.dtd", "this is not a DTD");
    Write("secret.xml", "<K/>");
    // A DOCTYPE naming an external DTD, by URL or by a file beside the skin, parses without
    // reading that DTD and logs no message.
    EXPECT_TRUE(Parse("<!DOCTYPE S SYSTEM 'http://127.0.0.1:9/skin.dtd'><S/>"));
    EXPECT_TRUE(Parse("<!DOCTYPE S SYSTEM 'secret.dtd'><S/>"));
    EXPECT_EQ(0, log.GetMessageCount(0));
    // An external entity used in the content fails the parse before any K event, with one message
    // that mentions the external entity.
    EXPECT_FALSE(Parse("<!DOCTYPE S [<!ENTITY x SYSTEM 'secret.xml'>]><S>&x;</S>"));
    EXPECT_EQ((std::vector<std::string>{}), events);
    ASSERT_EQ(1, log.GetMessageCount(0));
    EXPECT_NE(std::string::npos, Messages(0)[0].find("external entity")) << Messages(0)[0];
}

TEST_F(CSkinParserTest, InclusionCyclesAndDeepChainsAreRefused)
{
    Record({"K"});
    Write("a.xml", "<A><INCLUDE file='b.xml'/></A>");
    Write("b.xml", "<B><INCLUDE file='a.xml'/><K/></B>");
    // A skin that includes itself is refused, and the message names skin.xml in the fixture's
    // folder.
    EXPECT_FALSE(Parse("<S><INCLUDE file='skin.xml'/></S>"));
    EXPECT_EQ((std::vector<std::string>{folder.Join("skin.xml") + ": recursive inclusion"}), Messages(0));

    log.Clear();
    EXPECT_FALSE(Parse("<S><INCLUDE file='a.xml'/></S>"));
    EXPECT_EQ((std::vector<std::string>{folder.Join("a.xml") + ": recursive inclusion"}), Messages(0));
    // The K in b.xml still reaches the recorded events after b.xml's inclusion back into a.xml is
    // refused, though the parse as a whole fails.
    EXPECT_EQ((std::vector<std::string>{"start K {}", "end K"}), events);

    log.Clear();
    // Forty chained files are written, each including the next.
    for (int i = 0; i < 40; ++i)
    {
        Write("chain" + std::to_string(i) + ".xml",
              "<C><INCLUDE file='chain" + std::to_string(i + 1) + ".xml'/></C>");
    }
    EXPECT_FALSE(Parse("<S><INCLUDE file='chain0.xml'/></S>"));
    // The message names chain31.xml, so nesting is refused long before the chain's end.
    EXPECT_EQ((std::vector<std::string>{folder.Join("chain31.xml") + ": too many nested inclusions"}),
              Messages(0));
}

TEST_F(CSkinParserTest, AnEarlyEndLeavesNothingForTheNextParse)
{
    // E's handler calls StartRecording(nullptr) inside a template instance that holds a local
    // variable. The skin then ends without its closing tags, so the parse fails midway.
    parser.RegisterStartHandler("E", new CFunctionStartHandler(
                                         [this](const auto&)
                                         {
                                             parser.StartRecording(nullptr);
                                             return true;
                                         }));
    Record({"K"});
    EXPECT_FALSE(Parse("<S><TEMPLATE id='T'><L><TEMPLATE_INNER_CONTENT/></L></TEMPLATE>"
                       "<T><P><LOCAL_VARIABLE id='x' value='1'/><E><K/>"));
    EXPECT_EQ((std::vector<std::string>{}), events);
    log.Clear();
    // In a fresh parse, $x$ stays literal and T is no longer a template. Nothing from the failed
    // parse survives: no template, no variable and no recording.
    EXPECT_TRUE(Parse("<S><K v='$x$'/><T/></S>"));
    EXPECT_EQ((std::vector<std::string>{"start K {v=$x$}", "end K"}), events);
}

TEST_F(CSkinParserTest, TwoParsersParseOnTwoThreadsAtOnce)
{
    // Template T is defined once and used 20 times, so each parse fires the K handler 20 times,
    // and ten parses per thread give 200.
    std::string skin = "<S><TEMPLATE id='T' a='1'><K v='$a$'/></TEMPLATE>";
    for (int i = 0; i < 20; ++i)
    {
        skin += "<T a='" + std::to_string(i) + "'/>";
    }
    skin += "</S>";
    Write("skin.xml", skin);
    const std::string path = folder.Join("skin.xml");
    const auto run = [&path](int& counted, bool& parsed)
    {
        // Each thread has its own parser and counter, and only the file is shared. Exactly 200 on
        // both threads shows that neither parser's counts reach the other.
        Zindel::SkinEngine::CSkinParser parser(nullptr);
        parser.RegisterStartHandler("K", new CFunctionStartHandler(
                                             [&counted](const auto&)
                                             {
                                                 ++counted;
                                                 return true;
                                             }));
        parsed = true;
        for (int i = 0; i < 10; ++i)
        {
            // parsed stays true only if all ten parses succeed.
            parsed = parser.ParseFile(path.c_str()) && parsed;
        }
    };
    int first = 0;
    int second = 0;
    bool firstParsed = false;
    bool secondParsed = false;
    std::thread one(run, std::ref(first), std::ref(firstParsed));
    std::thread two(run, std::ref(second), std::ref(secondParsed));
    one.join();
    two.join();
    EXPECT_TRUE(firstParsed);
    EXPECT_TRUE(secondParsed);
    EXPECT_EQ(200, first);
    EXPECT_EQ(200, second);
}
