// Content recorded at load and played later by a parser of its own, as a collection plays its items: it
// parses as the same content parsed at load, includes and every preprocessor element, on a normal stack
// and on a 512 KB thread stack.
#include "core/serialization/CMemDataObject.h"
#include "support/LargeStack.h"
#include "support/SkinParserFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ZindelTesting;

namespace
{

using CEvents = std::vector<std::string>;

constexpr size_t kReplayMainStack = 8 * 1024 * 1024;
constexpr size_t kReplayThreadStack = 512 * 1024;

// A parse whose element C records its content and the parser's public state, as a collection does.
class CReplayTest : public CSkinParserTest
{
protected:
    CReplayTest()
    {
        parser.RegisterStartHandler("C",
                                    new CFunctionStartHandler(
                                        [this](const auto&)
                                        {
                                            state = std::make_unique<Zindel::Serialization::CMemDataObject>();
                                            parser.GetPublicState().Serialize(*state);
                                            parser.StartRecording(nullptr);
                                            return true;
                                        }));
        parser.RegisterEndHandler("C", new CFunctionEndHandler(
                                           [this]
                                           {
                                               content = parser.StopRecording(nullptr);
                                               return true;
                                           }));
    }

    // Plays the content recorded last with index = the text given, in a new parser outside any parse, on
    // a thread with the test's stack; the events and messages of the play replace those of the fixture.
    bool Replay(const char* index)
    {
        EXPECT_NE(nullptr, content);
        EXPECT_NE(nullptr, state);
        if (!content || !state)
        {
            return false;
        }
        events.clear();
        log.Clear();
        played = 0;
        bool result = false;
        const auto play = [&]
        {
            Zindel::SkinEngine::CSkinParser replay(&log);
            replay.GetPublicState().DeSerialize(*state);
            for (const char* name : {"K", "L"})
            {
                const std::string element(name);
                replay.RegisterStartHandler(name, new CFunctionStartHandler(
                                                      [this, element](const auto& attributes)
                                                      {
                                                          ++played;
                                                          if (keepEvents)
                                                          {
                                                              events.push_back("start " + element + " " +
                                                                               FormatAttributes(attributes));
                                                          }
                                                          return true;
                                                      }));
                replay.RegisterEndHandler(name, new CFunctionEndHandler(
                                                    [this, element]
                                                    {
                                                        if (keepEvents)
                                                        {
                                                            events.push_back("end " + element);
                                                        }
                                                        return true;
                                                    }));
            }
            Zindel::Containers::CNamedAttributes attributes;
            attributes.SetValue("index", index);
            result = replay.PlayContent(*content, attributes);
        };
        EXPECT_TRUE(TestSupport::RunOnLargeStack(stack, play));
        return result;
    }

    // Parses the skin at load, on a thread with the test's stack.
    bool Load(const std::string& skin)
    {
        bool result = false;
        EXPECT_TRUE(TestSupport::RunOnLargeStack(stack, [&] { result = Parse(skin); }));
        return result;
    }

    std::unique_ptr<Zindel::Serialization::CMemDataObject> state;
    std::unique_ptr<Zindel::SkinEngine::IParsedTemplate> content;
    // Starts of elements the replay handed to its handlers, kept as events unless keepEvents is false.
    long played = 0;
    bool keepEvents = true;
    size_t stack = kReplayMainStack;
};

class ReplayedContent : public CReplayTest, public ::testing::WithParamInterface<size_t>
{
protected:
    ReplayedContent() { stack = GetParam(); }
};

using ReplayedContentOnTheMainStack = CReplayTest;

// Every preprocessor element, and files included from a folder below the root.
const char* const kItem =
    "<INCLUDE file='parts/item.xml'/>"
    "<INCLUDE_ONCE file='parts/once.xml'/><INCLUDE_ONCE file='parts/once.xml'/>"
    "<VARIABLE id='v' value='v$index$'/><K v='$v$'/>"
    "<L><LOCAL_VARIABLE id='w' value='w$index$'/><K w='$w$'/></L><K w='$w$'/>"
    "<REPEAT count='2' index_name='r'><K r='$index$.$r$'/></REPEAT>"
    "<TEMPLATE id='T' a='1'><L><K a='$a$'/><TEMPLATE_INNER_CONTENT/></L></TEMPLATE>"
    "<T a='$index$'><K/></T>"
    "<DEFINE><BIG base_type='K' size='9'/></DEFINE><BIG/><UNDEFINE><BIG/></UNDEFINE><BIG/>"
    "<SCRIPT src='x'/>";

const CEvents kItemEvents = {"start K {from=item, i=$v$}",
                             "end K",
                             "start K {from=once}",
                             "end K",
                             "start K {v=v7}",
                             "end K",
                             "start L {}",
                             "start K {w=w7}",
                             "end K",
                             "end L",
                             "start K {w=$w$}",
                             "end K",
                             "start K {r=7.0}",
                             "end K",
                             "start K {r=7.1}",
                             "end K",
                             "start L {}",
                             "start K {a=7}",
                             "end K",
                             "start K {}",
                             "end K",
                             "end L",
                             "start K {base_type=K, size=9}",
                             "end K"};

const CMessages kItemMessages = {{2, "Skipping 'BIG': unknown tag"},
                                 {1, "SCRIPT: current engine does not supports scripts."}};

} // namespace

TEST_P(ReplayedContent, PlaysLaterAsContentParsedAtLoad)
{
    Write("parts/item.xml", "<K from='item' i='$v$'/>");
    Write("parts/once.xml", "<K from='once'/>");
    // At load, the same content with the index written in.
    std::string atLoad = kItem;
    for (size_t at = atLoad.find("$index$"); at != std::string::npos; at = atLoad.find("$index$"))
    {
        atLoad.replace(at, 7, "7");
    }
    Record({"K", "L"});
    EXPECT_TRUE(Load("<S>" + atLoad + "</S>"));
    EXPECT_EQ(kItemEvents, EventsInsideRoot());
    EXPECT_EQ(kItemMessages, MessagesInsideRoot());

    EXPECT_TRUE(Load(std::string("<S><C>") + kItem + "</C></S>"));
    EXPECT_TRUE(Replay("7"));
    EXPECT_EQ(kItemEvents, events);
    EXPECT_EQ(kItemMessages, Messages());
    // Each play starts afresh: the variables, definitions and templates of one item are not the next's.
    EXPECT_TRUE(Replay("7"));
    EXPECT_EQ(kItemEvents, events);
}

TEST_P(ReplayedContent, AnIncludeOfAFileBeingParsedAtTheRecordingIsRecursive)
{
    Write("parts/list.xml", "<P><C><INCLUDE file='skin.xml'/><K/></C></P>");
    EXPECT_TRUE(Load("<S><C><INCLUDE file='skin.xml'/><K/></C></S>"));
    EXPECT_FALSE(Replay("0"));
    EXPECT_EQ((CMessages{{0, folder.Join("skin.xml") + ": recursive inclusion"}}), Messages());
    EXPECT_EQ((CEvents{"start K {}", "end K"}), events);

    // Recorded in a file that skin.xml includes: skin.xml is being parsed too.
    EXPECT_TRUE(Load("<S><INCLUDE file='parts/list.xml'/></S>"));
    EXPECT_FALSE(Replay("0"));
    EXPECT_EQ((CMessages{{0, folder.Join("skin.xml") + ": recursive inclusion"}}), Messages());
}

TEST_P(ReplayedContent, ContentNestedDeepPlaysWithoutRecursion)
{
    std::string deep;
    for (int i = 0; i < 60000; ++i)
    {
        deep += "<L>";
    }
    deep += "<K/>";
    for (int i = 0; i < 60000; ++i)
    {
        deep += "</L>";
    }
    EXPECT_TRUE(Load("<S><C>" + deep + "</C></S>"));
    EXPECT_TRUE(Replay("0"));
    EXPECT_EQ(120002u, events.size());
}

// Growth the stack does not see: on the normal stack only.
TEST_F(ReplayedContentOnTheMainStack, GrowthStopsAtTheBudgetOfAParse)
{
    EXPECT_TRUE(Load("<S><C><REPEAT count='65536'><REPEAT count='65536'><K/></REPEAT></REPEAT></C></S>"));
    keepEvents = false;
    EXPECT_FALSE(Replay("0"));
    EXPECT_LE(played, 1000001);
    ASSERT_EQ(1u, Messages(0).size());
    EXPECT_NE(std::string::npos, Messages(0)[0].find("more than 1000000 elements")) << Messages(0)[0];
}

INSTANTIATE_TEST_SUITE_P(Stacks, ReplayedContent, ::testing::Values(kReplayMainStack, kReplayThreadStack),
                         [](const auto& info)
                         { return info.param == kReplayMainStack ? "Main" : "Thread512K"; });
