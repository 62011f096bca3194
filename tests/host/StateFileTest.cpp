// Tests of the state file's text: dictionaries written and read back, and malformed text refused with
// its line, leaving no CoreFoundation object behind.
#include "host/command/CStateFile.h"
#include "platform/CoreFoundation/CoreFoundation.h"
#include "support/CTempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Zindel::Host;
using testing::HasSubstr;

namespace
{

class StateFile : public testing::Test
{
protected:
    // The live-object count is taken before the test body, and every CCFObject in a test is a
    // local that is gone by TearDown, so any difference is a leak.
    void SetUp() override { m_objectsBefore = ZindelCFLiveObjectCount(); }
    void TearDown() override
    {
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_objectsBefore) << "CoreFoundation objects leaked";
    }

    static CCFObject MakeDictionary()
    {
        // The dictionary is created mutable with CFType callbacks, which is what lets Set cast it
        // back and have the dictionary retain the values it stores.
        return CCFObject(CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                                   &kCFTypeDictionaryValueCallBacks));
    }

    // Sets key to a value the caller created; the dictionary keeps its own reference.
    static void Set(const CCFObject& dictionary, const char* key, CFTypeRef owned)
    {
        // Wrapping the value releases its creation reference at the end of Set, leaving the
        // dictionary's retain as the only one. So Set must only be given freshly created objects,
        // such as those made by the helpers below.
        const CCFObject value(owned);
        CFDictionarySetValue(static_cast<CFMutableDictionaryRef>(const_cast<void*>(dictionary.Get())),
                             CFStringMakeConstant(key), value.Get());
    }

    static CFTypeRef Integer(SInt64 value)
    {
        // Integers are stored as 64-bit and reals as 64-bit floats. These are the two number kinds
        // the round trips below compare.
        return CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &value);
    }
    static CFTypeRef Real(double value)
    {
        return CFNumberCreate(kCFAllocatorDefault, kCFNumberFloat64Type, &value);
    }
    static CFTypeRef String(const char* text)
    {
        return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
    }
    static CFTypeRef Data(const std::string& bytes)
    {
        return CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bytes.data()),
                            static_cast<CFIndex>(bytes.size()));
    }

    static CFDictionaryRef AsDictionary(const CCFObject& object)
    {
        return static_cast<CFDictionaryRef>(object.Get());
    }

    long m_objectsBefore = 0;
};

// AllBytes holds all 256 byte values in order, including NUL and the bytes above 0x7F, so data
// must be encoded in a way that covers every one.
std::string AllBytes()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
    {
        bytes += static_cast<char>(i);
    }
    return bytes;
}

} // namespace

TEST_F(StateFile, EveryKindOfEntrySurvivesTheTextAndBack)
{
    // Each case fills a fresh dictionary. An empty fill checks that a dictionary with no entries
    // also round-trips.
    const struct
    {
        const char* what;
        std::function<void(const CCFObject&)> fill;
    } cases[] = {
        {"integers", [](const CCFObject& d) { Set(d, "version", Integer(-9007199254740993LL)); }},
        {"reals",
         [](const CCFObject& d)
         {
             // 0.1 has no exact binary value and -1e-300 needs a very small exponent, so both need
             // the text to keep full precision to compare equal.
             Set(d, "version", Real(0.1));
             Set(d, "name", Real(-1e-300));
         }},
        {"strings with quotes, escapes and UTF-8",
         [](const CCFObject& d)
         {
             // The literal is split because a \x escape keeps consuming hex digits, and the "e"
             // that follows is a hex digit. The string also holds quotes, a backslash, a newline
             // and a tab, all of which must be escaped in the text.
             Set(d, "name",
                 String("Gr\xC3\xB6\xC3\x9F"
                        "e \"x\" \\n\n\t end"));
         }},
        {"an empty string", [](const CCFObject& d) { Set(d, "name", String("")); }},
        {"every byte", [](const CCFObject& d) { Set(d, "parameters", Data(AllBytes())); }},
        {"empty data", [](const CCFObject& d) { Set(d, "TVN_PluginState", Data("")); }},
        {"all known keys at once",
         [](const CCFObject& d)
         {
             Set(d, "version", Integer(0));
             Set(d, "name", String("Half"));
             Set(d, "parameters", Data(std::string("\0\1\2", 3)));
             Set(d, "TVN_PluginState", Data(std::string("<Preset/>\0", 10)));
         }},
        {"nothing", [](const CCFObject&) {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CCFObject original = MakeDictionary();
        c.fill(original);
        std::vector<std::string> leftOut;
        const std::string text = CStateFile::ToText(AsDictionary(original), leftOut);
        // Every kind used in these cases can be written, so nothing is reported as left out.
        EXPECT_TRUE(leftOut.empty());

        // One printable line per entry after the header.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                  1 + CFDictionaryGetCount(AsDictionary(original)));
        // Only printable ASCII and newlines may appear, so tabs, control characters and non-ASCII
        // bytes must all be written as escapes.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                                [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); }))
            << text;

        std::string error;
        const CCFObject restored = CStateFile::FromText(text, error);
        ASSERT_TRUE(restored) << error << "\n" << text;
        EXPECT_TRUE(CFEqual(original.Get(), restored.Get())) << text;
    }
}

TEST_F(StateFile, CommentsBlankLinesAndCarriageReturnsAreAccepted)
{
    // The header ends in CR LF, a line of spaces and a tab counts as blank, and fields may be
    // separated by tabs. The escape \x62 gives "b", so the name reads "abc". The commented-out
    // line is never parsed, and the last line has no newline.
    const std::string text = std::string(CStateFile::kHeader) +
                             "\r\n# saved by hand\r\n\r\n   \t\n  \"name\"\t string  \"a\\x62c\"  \r\n"
                             "# \"version\" int nonsense\n\"version\" int 0";
    std::string error;
    const CCFObject state = CStateFile::FromText(text, error);
    ASSERT_TRUE(state) << error;
    const CCFObject expected = MakeDictionary();
    Set(expected, "name", String("abc"));
    Set(expected, "version", Integer(0));
    EXPECT_TRUE(CFEqual(state.Get(), expected.Get()));
}

TEST_F(StateFile, EntriesTheTextCannotHoldAreToldAndTheRestIsWritten)
{
    const CCFObject state = MakeDictionary();
    Set(state, "version", Integer(0));
    // An array is a kind the text cannot hold. ToText names it in leftOut rather than failing the
    // whole write.
    Set(state, "name", CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks));
    Set(state, "gain", Real(0.5));
    Set(state, "other", Integer(1));

    std::vector<std::string> leftOut;
    const std::string text = CStateFile::ToText(AsDictionary(state), leftOut);
    // The message quotes the key, so a caller can report which entry was lost.
    EXPECT_EQ(leftOut, (std::vector<std::string>{"\"name\": a value of a kind the state file cannot hold"}));
    // Every other entry is written, whatever its key, and reads back equal.
    std::string error;
    const CCFObject back = CStateFile::FromText(text, error);
    ASSERT_TRUE(back) << error;
    // Three of the four entries come back, including "gain" and "other", which the state file
    // writes whatever their key.
    EXPECT_EQ(CFDictionaryGetCount(AsDictionary(back)), 3);
    for (const char* key : {"version", "gain", "other"})
    {
        SCOPED_TRACE(key);
        EXPECT_TRUE(CFEqual(CFDictionaryGetValue(AsDictionary(back), CFStringMakeConstant(key)),
                            CFDictionaryGetValue(AsDictionary(state), CFStringMakeConstant(key))));
    }
}

TEST_F(StateFile, MalformedTextIsRefusedWithItsLine)
{
    const std::string header = std::string(CStateFile::kHeader) + "\n";
    const struct
    {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "empty, not a state file"},
        {"halvex-host state 2\n", "line 1: not a state file (it must start with \"halvex-host state 1\")"},
        {"\n" + header, "line 1: not a state file"},
        {header + "version int 0\n", "line 2: the key must be in double quotes"},
        {header + "\"version int 0\n", "line 2: the key has no closing quote"},
        {header + "\"version\"\n", "line 2: the entry has no type"},
        {header + "\"version\" number 0\n", "line 2: unknown type \"number\" (int, real, string or data)"},
        {header + "\"version\" int\n", "line 2: \"\" is not an integer"},
        {header + "\"version\" int 1.5\n", "line 2: \"1.5\" is not an integer"},
        {header + "\"version\" int 99999999999999999999\n",
         "line 2: \"99999999999999999999\" is not an integer"},
        {header + "\"version\" real inf\n", "line 2: \"inf\" is not a finite number"},
        {header + "\"version\" real nan\n", "line 2: \"nan\" is not a finite number"},
        {header + "\"version\" real 1e999\n", "line 2: \"1e999\" is not a finite number"},
        {header + "\"version\" int 0 1\n", "line 2: unexpected text after the value"},
        {header + "\"version\" int 0\n\"version\" int 1\n", "line 3: the key \"version\" appears twice"},
        {header + "\"name\" string Half\n", "line 2: the string must be in double quotes"},
        {header + "\"name\" string \"Half\n", "line 2: the string has no closing quote"},
        {header + "\"name\" string \"Ha\\qlf\"\n", "line 2: the string has an unknown escape \\q"},
        {header + "\"name\" string \"Half\\\"\n", "line 2: the string has no closing quote"},
        {header + "\"name\" string \"\\xZ0\"\n", "line 2: the string has \\x without two hex digits"},
        {header + "\"name\" string \"\\x4\"\n", "line 2: the string has \\x without two hex digits"},
        {header + "\"name\" string \"a\tb\"\n", "line 2: the string holds a control character"},
        {header + "\"name\" string \"\\xFF\"\n",
         "line 2: the string is not UTF-8 text without NUL characters"},
        {header + "\"name\" string \"a\\x00b\"\n", "line 2: the string is not UTF-8 text"},
        {header + "\"\\xC3\" int 0\n", "line 2: the key is not UTF-8 text"},
        {header + "\"data\" data 00ff\n", "line 2: the data must be in double quotes"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string error;
        // Failure gives an empty CCFObject and a message. HasSubstr allows the message to carry
        // more text than the case lists.
        EXPECT_FALSE(CStateFile::FromText(c.text, error));
        EXPECT_THAT(error, HasSubstr(c.message));
    }
}

TEST_F(StateFile, SaveWritesTheWholeFileAndLoadReadsItBack)
{
    CTempFolder folder;
    ASSERT_FALSE(folder.GetPath().empty());
    const CCFObject state = MakeDictionary();
    Set(state, "version", Integer(0));
    Set(state, "parameters", Data(AllBytes()));
    std::vector<std::string> leftOut;
    std::string error;
    // Save writes the whole dictionary to the path, and Load reads it back equal, including every
    // byte value in the data.
    ASSERT_TRUE(CStateFile::Save(AsDictionary(state), folder.Join("a.state"), leftOut, error)) << error;
    const CCFObject loaded = CStateFile::Load(folder.Join("a.state"), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_TRUE(CFEqual(state.Get(), loaded.Get()));

    EXPECT_FALSE(CStateFile::Load(folder.Join("missing.state"), error));
    EXPECT_THAT(error, HasSubstr("cannot open \"" + folder.Join("missing.state") + "\""));
    // A path inside a folder that does not exist cannot be created, so Save fails with a message
    // rather than writing part of a file.
    EXPECT_FALSE(CStateFile::Save(AsDictionary(state), folder.Join("missing/a.state"), leftOut, error));
    EXPECT_THAT(error, HasSubstr("cannot create"));
    std::ofstream(folder.Join("bad.state")) << CStateFile::kHeader << "\n\"name\" int x\n";
    EXPECT_FALSE(CStateFile::Load(folder.Join("bad.state"), error));
    // Load puts the quoted path before the line message, and the whole message is compared
    // exactly.
    EXPECT_EQ(error, "\"" + folder.Join("bad.state") + "\", line 2: \"x\" is not an integer");
}
