// The skin parser: dispatch by name, the root check, messages, recording, variables and its public state.
#include "support/SkinParserFixture.h"

#include "core/attributes/CNamedAttributes.h"
#include "core/serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace ZindelTesting;
using Zindel::Containers::IConstNamedAttributes;
using Zindel::SkinEngine::CSkinParser;

namespace
{

using CEvents = std::vector<std::string>;

// Counts its destructions, so a test can see that the parser destroyed it.
class CCountedStartHandler : public Zindel::SkinEngine::TStartHandler
{
public:
    // The handler keeps only a pointer to the caller's counter, so the counter must outlive every
    // handler built on it.
    explicit CCountedStartHandler(int& destroyed) : m_destroyed(&destroyed) {}
    // Each destruction adds one to the shared counter, so a test can read how many handlers the
    // parser has freed at each step.
    ~CCountedStartHandler() override { ++*m_destroyed; }
    bool Execute(const IConstNamedAttributes&) override { return true; }

private:
    int* m_destroyed;
};

// Each case gives the root name passed to SetRootElement, the document to parse, the expected
// result of Parse, and the exact lists of recorded events and messages.
struct CDispatchCase
{
    // The name generator returns this text as the test's name, so it must keep to the letters,
    // digits and underscores that gtest accepts.
    const char* name;
    // An empty root name turns the root check off, as the case NoRootNameChecksNothing expects.
    const char* root;
    const char* skin;
    bool result;
    // Events are expected in arrival order, with each element's attributes listed by name: width,
    // other, v in the source appear as other, v, width.
    CEvents events;
    // The messages are compared as one whole list, so an extra or missing message fails the case
    // just as a wrong text does.
    CMessages messages;
};

class SkinParserDispatch : public CSkinParserTest, public ::testing::WithParamInterface<CDispatchCase>
{
};

} // namespace

TEST_P(SkinParserDispatch, HandsElementsToHandlersByExactName)
{
    const CDispatchCase& c = GetParam();
    // The recorders for these three names succeed. BAD is registered with false, so reaching it
    // makes Parse return false while the parse goes on.
    Record({"SKIN", "PANEL", "KNOB"});
    Record({"BAD"}, false);
    // The root is set after the handlers are registered and before Parse, so each case checks its
    // own root name.
    parser.SetRootElement(c.root);
    EXPECT_EQ(c.result, Parse(c.skin));
    EXPECT_EQ(c.events, events);
    EXPECT_EQ(c.messages, Messages());
}

// In the variable case, v is defined as '$w$' while w does not exist yet, and it keeps that text.
// So '$v$' becomes '$w$' and is not replaced a second time, '$w$px' becomes '10px', and the
// unknown '$nope$' stays as written. In the wrong-root case, MODEL itself yields no events but its
// KNOB still arrives.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinParserDispatch,
    ::testing::Values(CDispatchCase{"UnknownTagIsSkippedAndItsChildrenStillArrive",
                                    "SKIN",
                                    "<SKIN><FOO a='1'><KNOB size='3'/></FOO></SKIN>",
                                    true,
                                    {"start SKIN {}", "start KNOB {size=3}", "end KNOB", "end SKIN"},
                                    {{2, "Skipping 'FOO': unknown tag"}}},
                      CDispatchCase{"NamesCompareWithCase",
                                    "",
                                    "<SKIN><knob/></SKIN>",
                                    true,
                                    {"start SKIN {}", "end SKIN"},
                                    {{2, "Skipping 'knob': unknown tag"}}},
                      CDispatchCase{"FalseHandlerFailsTheParseButDoesNotStopIt",
                                    "SKIN",
                                    "<SKIN><BAD/><KNOB/></SKIN>",
                                    false,
                                    {"start SKIN {}", "start BAD {}", "end BAD", "start KNOB {}", "end KNOB",
                                     "end SKIN"},
                                    {}},
                      CDispatchCase{"WrongRootIsRefusedButItsChildrenArrive",
                                    "SKIN",
                                    "<MODEL><KNOB/></MODEL>",
                                    false,
                                    {"start KNOB {}", "end KNOB"},
                                    {{0, "Invalid file: root element must be 'SKIN'"}}},
                      CDispatchCase{"RootNameInsideTheFileIsReserved",
                                    "SKIN",
                                    "<SKIN><SKIN><KNOB/></SKIN></SKIN>",
                                    false,
                                    {"start SKIN {}", "start KNOB {}", "end KNOB", "end SKIN"},
                                    {{0, "Invalid file: 'SKIN' is reserved for root element"}}},
                      CDispatchCase{"NoRootNameChecksNothing",
                                    "",
                                    "<PANEL><SKIN/></PANEL>",
                                    true,
                                    {"start PANEL {}", "start SKIN {}", "end SKIN", "end PANEL"},
                                    {}},
                      CDispatchCase{"VariableReferencesAreReplacedOnce",
                                    "",
                                    "<SKIN><VARIABLE id='v' value='$w$'/><VARIABLE id='w' value='10'/>"
                                    "<KNOB width='$w$px' other='$nope$px' v='$v$'/></SKIN>",
                                    true,
                                    {"start SKIN {}", "start KNOB {other=$nope$px, v=$w$, width=10px}",
                                     "end KNOB", "end SKIN"},
                                    {}}),
    [](const auto& info) { return info.param.name; });

// The parser owns the handlers given to it. Registering a second KNOB handler destroys the first
// (count 1), a null name is refused and the new handler is destroyed (count 2), and ResetHandlers
// destroys the one left (count 3).
TEST_F(CSkinParserTest, RegisteringAgainDestroysThePreviousCommandAndANullNameDestroysTheNewOne)
{
    int destroyed = 0;
    EXPECT_TRUE(parser.RegisterStartHandler("KNOB", new CCountedStartHandler(destroyed)));
    EXPECT_EQ(0, destroyed);
    EXPECT_TRUE(parser.RegisterStartHandler("KNOB", new CCountedStartHandler(destroyed)));
    EXPECT_EQ(1, destroyed);
    // The handler is destroyed even though the registration fails, so a caller must not use it
    // after a false return.
    EXPECT_FALSE(parser.RegisterStartHandler(nullptr, new CCountedStartHandler(destroyed)));
    EXPECT_EQ(2, destroyed);
    parser.ResetHandlers();
    EXPECT_EQ(3, destroyed);
}

TEST_F(CSkinParserTest, ResetHandlersKeepsThePreprocessorElements)
{
    // KNOB is registered before the reset, so it must be unknown afterwards.
    Record({"KNOB"});
    // The reset drops registered handlers only: VARIABLE still defines 'a', and the nested PANEL
    // receives a=1.
    parser.ResetHandlers();
    Record({"PANEL"});
    EXPECT_TRUE(Parse("<PANEL><VARIABLE id='a' value='1'/><KNOB/><PANEL a='$a$'/></PANEL>"));
    EXPECT_EQ((CEvents{"start PANEL {}", "start PANEL {a=1}", "end PANEL", "end PANEL"}), events);
    EXPECT_EQ((CMessages{{2, "Skipping 'KNOB': unknown tag"}}), Messages());
}

// The check of the root name also applies inside an included file. The SKIN root of inc.xml is
// refused and reported, yet its KNOB still reaches the handler, so only the outer SKIN yields
// start and end events.
TEST_F(CSkinParserTest, IncludedFileMustNotStartWithTheRootName)
{
    Record({"SKIN", "KNOB"});
    parser.SetRootElement("SKIN");
    Write("inc.xml", "<SKIN><KNOB/></SKIN>");
    EXPECT_FALSE(Parse("<SKIN><INCLUDE file='inc.xml'/></SKIN>"));
    EXPECT_EQ((CEvents{"start SKIN {}", "start KNOB {}", "end KNOB", "end SKIN"}), events);
    EXPECT_EQ((CMessages{{0, "Invalid file: 'SKIN' is reserved for root element"}}), Messages());
}

TEST_F(CSkinParserTest, ReaderErrorsNameTheInnermostFileRelativeToTheRootFolder)
{
    Record({"SKIN"});
    Write("parts/knobs.xml", "<KNOBS>\n\n\n\n\n\n\n\n\n\n\n<a></b>\n</KNOBS>");
    EXPECT_FALSE(Parse("<SKIN><INCLUDE file='parts/knobs.xml'/></SKIN>"));
    const auto errors = Messages(0);
    ASSERT_EQ(1u, errors.size());
    // Calling rfind with position 0 can only match at index 0, so this checks that the message
    // begins with the prefix.
    EXPECT_EQ(0u, errors[0].rfind("Fatal error line 12: ", 0)) << errors[0];
    const std::string suffix = " (parts/knobs.xml)";
    // This checks that the message ends with the path of the included file, relative to the folder
    // of skin.xml.
    EXPECT_EQ(errors[0].size() - suffix.size(), errors[0].rfind(suffix)) << errors[0];
    // The including file goes on after the failed inclusion.
    EXPECT_EQ((CEvents{"start SKIN {}", "end SKIN"}), events);
}

TEST_F(CSkinParserTest, MissingFileIsReportedWithItsPath)
{
    // The message repeats the path exactly as it was passed, here the joined path.
    const std::string path = folder.Join("absent.xml");
    EXPECT_FALSE(parser.ParseFile(path.c_str()));
    EXPECT_EQ((CMessages{{0, path + ": file does not exist"}}), Messages());
}

// A folder opens as a file, but its read throws from the stream: it is an error of the parse, not an
// exception out of it.
TEST_F(CSkinParserTest, AFolderIsReportedAsAFileThatCannotBeRead)
{
    const std::string path = folder.Join("skins.xml");
    // A directory now exists under the file name, so the open succeeds and only the read fails.
    std::filesystem::create_directory(path);
    EXPECT_FALSE(parser.ParseFile(path.c_str()));
    EXPECT_EQ((CMessages{{0, path + ": file cannot be read"}}), Messages());
}

TEST_F(CSkinParserTest, RecordingReturnsExactlyTheExpandedChildren)
{
    std::unique_ptr<Zindel::SkinEngine::IParsedTemplate> recorded;
    int context = 0;
    void* handedBack = nullptr;
    parser.RegisterStartHandler("E", new CFunctionStartHandler(
                                         [&](const auto&)
                                         {
                                             // A second StartRecording, given nullptr, does not
                                             // replace the context given to the first call:
                                             // handedBack ends equal to &context.
                                             parser.StartRecording(&context);
                                             parser.StartRecording(nullptr);
                                             return true;
                                         }));
    parser.RegisterEndHandler("E", new CFunctionEndHandler(
                                       [&]
                                       {
                                           // StopRecording hands back ownership of the recording
                                           // and writes the context given to StartRecording
                                           // through its pointer argument.
                                           recorded = parser.StopRecording(&handedBack);
                                           return true;
                                       }));
    Record({"KNOB", "LAYER"});
    // BIG is a DEFINE with base_type KNOB and T is a TEMPLATE holding LAYER. The '$x$' after E
    // stays literal, which shows that the recorded VARIABLE was kept but not run.
    EXPECT_TRUE(Parse("<SKIN><DEFINE><BIG base_type='KNOB' size='9'/></DEFINE>"
                      "<TEMPLATE id='T'><LAYER/></TEMPLATE>"
                      "<E><BIG/><T/><VARIABLE id='x' value='1'/></E><KNOB v='$x$'/></SKIN>"));
    // Nothing inside E reached a handler, and its VARIABLE did not run.
    EXPECT_EQ((CEvents{"start KNOB {v=$x$}", "end KNOB"}), events);
    EXPECT_EQ(&context, handedBack);
    ASSERT_NE(nullptr, recorded);

    // Played back, the recording holds E's children, expanded, and not E itself.
    events.clear();
    // The player records what a playback of the recording sends to it, in the same text form as
    // the fixture's events.
    struct CPlayer : Zindel::SkinEngine::IParserElementHandler
    {
        CEvents played;
        bool StartElement(const char* name, Zindel::Containers::INamedAttributes& attributes) override
        {
            played.push_back(std::string("start ") + name + " " + FormatAttributes(attributes));
            return true;
        }
        bool EndElement(const char* name) override
        {
            played.push_back(std::string("end ") + name);
            return true;
        }
    } player;
    // The recording is played with no attributes. The test expects CreateInstance to return
    // nullptr here.
    EXPECT_EQ(nullptr, recorded->CreateInstance(Zindel::Containers::CNamedAttributes(), player));
    EXPECT_EQ((CEvents{"start KNOB {base_type=KNOB, size=9}", "end KNOB", "start LAYER {}", "end LAYER",
                       "start VARIABLE {id=x, value=1}", "end VARIABLE"}),
              player.played);
}

TEST_F(CSkinParserTest, StopRecordingWithoutRecordingGivesNothing)
{
    int context = 0;
    void* handedBack = &context;
    // With no recording running, StopRecording returns nothing and also clears the caller's
    // context pointer, which started out non-null.
    EXPECT_EQ(nullptr, parser.StopRecording(&handedBack));
    EXPECT_EQ(nullptr, handedBack);
}

TEST_F(CSkinParserTest, CurrentFileAndElementNameFollowTheReader)
{
    std::vector<std::string> seen;
    parser.RegisterStartHandler("KNOB", new CFunctionStartHandler(
                                            [&](const auto&)
                                            {
                                                // Inside a template instance, the element name
                                                // reported is the instance's name 'T', not the KNOB
                                                // it expands to, and the file is the one holding the
                                                // instance.
                                                seen.push_back(std::string(parser.GetCurrentElementName()) +
                                                               " in " + parser.GetCurrentFile());
                                                return true;
                                            }));
    Write("parts/inc.xml", "<KNOB/>");
    EXPECT_TRUE(Parse("<SKIN><TEMPLATE id='T'><KNOB/></TEMPLATE><T/><INCLUDE file='parts/inc.xml'/></SKIN>"));
    EXPECT_EQ((std::vector<std::string>{"T in " + folder.Join("skin.xml"),
                                        "KNOB in " + folder.Join("parts/inc.xml")}),
              seen);
    // Once the parse has ended, the current file is back to an empty string.
    EXPECT_STREQ("", parser.GetCurrentFile());
}

TEST_F(CSkinParserTest, PublicStateStoresTheRootFolderAndTheCurrentFile)
{
    Zindel::Serialization::CMemDataObject stored;
    parser.RegisterStartHandler(
        "KNOB",
        new CFunctionStartHandler([&](const auto&) { return parser.GetPublicState().Serialize(stored); }));
    EXPECT_TRUE(Parse("<SKIN><KNOB/></SKIN>"));

    // The new parser gets its root folder and current file only from the restored state.
    CSkinParser other(nullptr);
    ASSERT_TRUE(other.GetPublicState().DeSerialize(stored));
    EXPECT_STREQ(folder.Join("skin.xml").c_str(), other.GetCurrentFile());
    // Relative file attributes of a replay resolve against the restored root folder.
    Zindel::Containers::CNamedAttributes attributes;
    attributes.SetValue("image", "a.png");
    // The returned array belongs to the caller and is freed by the unique_ptr with delete[]. The
    // relative 'a.png' is joined to the restored root folder.
    const std::unique_ptr<char[]> path(other.GetFilePathAttribute(attributes, "image"));
    EXPECT_STREQ(folder.Join("a.png").c_str(), path.get());

    // Absent keys empty the fields and fail the read.
    const Zindel::Serialization::CMemDataObject empty;
    // A read that finds no keys returns false and empties the current file rather than keeping the
    // restored one.
    EXPECT_FALSE(other.GetPublicState().DeSerialize(empty));
    EXPECT_STREQ("", other.GetCurrentFile());
}
