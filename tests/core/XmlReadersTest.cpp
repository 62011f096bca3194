// Tests of what the XML readers refuse or mend: texts that are not UTF-8, nesting the parser would
// follow too deep, declarations, counts larger than their documents, and texts the writers must mend.
#include "core/attributes/CNamedAttributes.h"
#include "core/attributes/CNamedAttributesSerializer.h"
#include "core/containers/TDynamicVector.h"
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/TVectorSerializer.h"
#include "core/serialization/XmlChecks.h"

#include "support/CTempFolder.h"
#include "support/StreamText.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Zindel::Serialization;
using namespace TestSupport;
using FloatVector = Zindel::Core::TDynamicVector<float, Zindel::Core::CStepGrowthStrategy,
                                                 Zindel::Core::TEqualOperatorCopier>;

std::string Repeat(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        text += part;
    }
    return text;
}

constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

TEST(XmlReaders, TextsThatAreNotWellFormedUtf8AreRefusedBeforeParsing)
{
    const std::string body = "<Preset><progName>";
    const struct
    {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        {"ends inside a four-byte sequence", kHeader + body + "\xF3", false},
        {"ends inside a two-byte sequence", kHeader + body + "\xC3", false},
        {"ends inside a three-byte sequence", body + "\xE2\x82", false},
        {"a Latin-1 byte", body + "caf\xE9</progName></Preset>", false},
        {"a raw 0xFF", body + "\xFF</progName></Preset>", false},
        {"an overlong sequence", body + "\xC0\xBC</progName></Preset>", false},
        {"a surrogate", body + "\xED\xA0\x80</progName></Preset>", false},
        {"beyond U+10FFFF", body + "\xF4\x90\x80\x80</progName></Preset>", false},
        {"U+FFFE", body + "\xEF\xBF\xBE</progName></Preset>", false},
        {"a byte order mark inside", body + "\xEF\xBB\xBF</progName></Preset>", false},
        {"well-formed UTF-8", body + "caf\xC3\xA9 \xF0\x9F\x8E\xB5</progName></Preset>", true},
        {"a leading byte order mark", "\xEF\xBB\xBF" + body + "x</progName></Preset>", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CXmlDataObject xml("Preset", 0);
        EXPECT_EQ(Load(xml, c.text), c.loads);
        EXPECT_EQ(xml.HasValue("progName"), c.loads);
        EXPECT_EQ(IsXmlDocumentText(c.text), c.loads);
    }
}

// A nesting of `depth` elements wrapped in one construct of the parser.
struct CConstructCase
{
    const char* what;
    // Text placed once before the nesting, and text inside each level.
    std::string before;
    std::string open;
    std::string close;
};

const CConstructCase kConstructs[] = {
    {"plain elements", "", "<a>", "</a>"},
    {"an unknown <? node ending at the first >", "<?x>", "<a>", "</a>"},
    {"unknown <? nodes inside each level", "", "<a><?pi x='>'?>", "</a>"},
    {"a declaration", "<?xml version=\"1.0\" encoding=\"utf-8\" ?>", "<a>", "</a>"},
    {"a declaration whose quoted value holds >", "<?xml version=\"1>0\" ?>", "<a>", "</a>"},
    {"a declaration with an unquoted value", "<?xml version=1.0 ?>", "<a>", "</a>"},
    {"a declaration with other words", "<?xml-stylesheet href='a' ?>", "<a>", "</a>"},
    {"a doctype", "<!DOCTYPE a SYSTEM \"a.dtd\">", "<a>", "</a>"},
    {"comments holding tags", "", "<a><!-- <b> <c> -->", "</a>"},
    {"comments holding dashes and >", "", "<a><!-- -> -- > --->", "</a>"},
    {"CDATA holding tags", "", "<a><![CDATA[<b><c>]]>", "</a>"},
    {"quoted attribute values holding >", "", "<a x='>' y=\"<b>\">", "</a>"},
    {"unquoted attribute values", "", "<a x=1 y=2>", "</a>"},
    {"empty elements between", "", "<a><b/><c x='1'/>", "</a>"},
    {"texts with references", "", "<a>t&amp;&#65;&#x42;&unknown;", "</a>"},
    {"a reference that spans a tag", "", "<a>&#x<b>x1;", "</a>"},
    {"a reference in a value that spans its quote", "", "<a v=\"&#x\" w=\"x1;\">", "</a>"},
};

class XmlDepthGuard : public ::testing::TestWithParam<CConstructCase>
{
protected:
    std::string Document(int depth, bool closed) const
    {
        const CConstructCase& c = GetParam();
        return c.before + Repeat(c.open, depth) + (closed ? Repeat(c.close, depth) : "");
    }
};

// The guard counts what the parser nests, so the limit holds exactly, whatever the construct.
TEST_P(XmlDepthGuard, CountsWhatTheParserNestsUpToTheLimitAndRefusesBeyond)
{
    for (const int levels : {kMaxXmlDepth - 1, kMaxXmlDepth, kMaxXmlDepth + 1})
    {
        SCOPED_TRACE(levels);
        const std::string text = Document(levels, true);
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        const int depth = TreeDepth(document);
        EXPECT_GE(depth, levels);
        EXPECT_EQ(XmlParseDepth(text), depth);
        CXmlDataObject xml("a", 0);
        EXPECT_EQ(Load(xml, text), depth <= kMaxXmlDepth);
    }
    // Far beyond, unclosed: refused before the parser could overflow its stack.
    CXmlDataObject xml("a", 0);
    EXPECT_FALSE(Load(xml, Document(40000, false)));
}

INSTANTIATE_TEST_SUITE_P(Constructs, XmlDepthGuard, ::testing::ValuesIn(kConstructs),
                         [](const ::testing::TestParamInfo<CConstructCase>& info)
                         { return "Case" + std::to_string(info.index); });

// Texts the parser stops in: the guard may count more than the tree holds, never less.
TEST(XmlDepthGuard, NeverCountsLessThanTheParserBuiltBeforeAnError)
{
    const std::string texts[] = {
        "<a><b><c x=\"1\" x=\"2\"><d><e>", "<a><b>&#xZ;<c><d>",  "<a><b></c><d><e>",
        "<a><?xml version=\"1><b><c>",     "<a x=\"1\"y><b><c>", "<a><b x=y\"><c><d>",
        "<a>\xEF\xBB\xBF<b><c>",           "<a><b><!-- <c> --",  "text <a><b><c>",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        EXPECT_GE(XmlParseDepth(text), TreeDepth(document));
    }
}

TEST(XmlReaders, ADeclarationIsWrittenAsTheWritersOwnWhateverWasRead)
{
    const std::string texts[] = {
        "<?xml version=\"1.0\" encoding=\"&quot; &lt;b&gt;\" ?><r><v>1</v></r>",
        "<?xml version='&apos;' standalone=\"yes\" ?><r><v>1</v></r>",
        "\n  <?xml version=\"&lt;\" ?><r><v>1</v></r>",
        "<r><v>1</v></r>",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        CXmlDataObject xml("r", 0);
        ASSERT_TRUE(Load(xml, text));
        const std::string saved = ToText(xml);
        EXPECT_EQ(saved, std::string(kHeader) + "<r><v>1</v></r>");
        CXmlDataObject again("r", 0);
        EXPECT_TRUE(Load(again, saved));
    }
}

// Character references can name what the writers would have to mend; the reader mends it the same way,
// so a text read, written and read again stays what was first read. Every other character reads as itself.
TEST(XmlReaders, ReferencesToCharactersTheWritersMendReadMendedAndRoundTripUnchanged)
{
    const struct
    {
        const char* reference;
        const char* read;
    } cases[] = {
        {"&#xFFFE;", "\xC3\xAF\xC2\xBF\xC2\xBE"},
        {"&#xD800;", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"&#65534;", "\xC3\xAF\xC2\xBF\xC2\xBE"},
        {"a&#xFEFF;b", "a\xEF\xBB\xBF"
                       "b"},
        {"&#xFEFF;", "\xEF\xBB\xBF"},
        {"&#xE9;&#xFFFD;&#x1F3B5;", "\xC3\xA9\xEF\xBF\xBD\xF0\x9F\x8E\xB5"},
        // What the writers wrote for U+FEFF before they wrote its reference.
        {"\xC3\xAF\xC2\xBB\xC2\xBF", "\xC3\xAF\xC2\xBB\xC2\xBF"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reference);
        CXmlDataObject xml("r", 0);
        ASSERT_TRUE(Load(xml, std::string("<r><v>") + c.reference + "</v></r>"));
        const std::string read = ReadText(xml, "v");
        EXPECT_EQ(read, c.read);
        CXmlDataObject copy("r", 0);
        ASSERT_TRUE(copy.WriteString("v", read.c_str()));
        CXmlDataObject again("r", 0);
        ASSERT_TRUE(Load(again, ToText(copy)));
        EXPECT_EQ(ReadText(again, "v"), read);
    }
}

// Documents as the writers saved them before they wrote U+FEFF as a reference and blank texts as CDATA
// sections (the system's files in mode 0, indented): each reads as it did then, and so does what a save
// now makes of it.
TEST(XmlReaders, DocumentsTheEarlierWritersSavedReadAsTheyDid)
{
    // U+FEFF and U+FFFE as those writers mended them.
    const std::string mark = "\xC3\xAF\xC2\xBB\xC2\xBF";
    const std::string nonCharacter = "\xC3\xAF\xC2\xBF\xC2\xBE";
    const struct
    {
        int mode;
        std::string text;
        const char* blank;
    } cases[] = {
        {0,
         std::string(kHeader) + "\n<Preset>\n    <version>2</version>\n    <progName>a" + mark +
             "b</progName>\n    <blank>  </blank>\n    <escaped>Us&lt;&amp;&gt;&quot;er&apos;</escaped>\n"
             "    <nonCharacter>" +
             nonCharacter + "</nonCharacter>\n    <o>\n        <w>" + mark + "</w>\n    </o>\n</Preset>\n",
         ""},
        {1,
         std::string(kHeader) + "<Preset><INTEGER name=\"version\">2</INTEGER><STRING name=\"progName\">a" +
             mark +
             "b</STRING><STRING name=\"blank\">  </STRING><STRING "
             "name=\"escaped\">Us&lt;&amp;&gt;&quot;er&apos;"
             "</STRING><STRING name=\"nonCharacter\">" +
             nonCharacter + "</STRING><OBJECT name=\"o\"><STRING name=\"w\">" + mark +
             "</STRING></OBJECT></Preset>",
         ""},
        {2,
         std::string(kHeader) + "<Preset version=\"2\" progName=\"a" + mark +
             "b\" blank=\"  \" escaped='Us&lt;&amp;&gt;&quot;er&apos;' nonCharacter=\"" + nonCharacter +
             "\"><o w=\"" + mark + "\" /></Preset>",
         "  "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        const std::string expected =
            "a" + mark + "b, " + c.blank + ", Us<&>\"er', " + nonCharacter + ", " + mark;
        const auto seen = [](const CXmlDataObject& xml)
        {
            std::string nested = "<no object>";
            CReader reader(
                [&nested](const IReadDataStream& object)
                {
                    nested = ReadText(object, "w");
                    return true;
                });
            xml.ReadObject("o", reader);
            return ReadText(xml, "progName") + ", " + ReadText(xml, "blank") + ", " +
                   ReadText(xml, "escaped") + ", " + ReadText(xml, "nonCharacter") + ", " + nested;
        };
        CXmlDataObject xml("Preset", c.mode);
        ASSERT_TRUE(Load(xml, c.text)) << xml.GetLoadError();
        EXPECT_EQ(seen(xml), expected);
        CXmlDataObject again("Preset", c.mode);
        ASSERT_TRUE(Load(again, ToText(xml)));
        EXPECT_EQ(seen(again), expected);
    }
}

// What a damaged or hand-edited file may hold where a value's text goes: references to characters XML
// does not allow (U+0000 among them, which an empty reference names), references the parser reads in
// its own way, escapes, white space and markup around a text.
struct SRoundTripValue
{
    const char* text;
    // Markup cannot stand in an attribute's value, and "<" stands there as a plain character.
    bool inElements;
    bool inAttributes;
};

constexpr SRoundTripValue kRoundTripValues[] = {
    {"&#;&#xFEFF;", true, true},
    {"&#;", true, true},
    {"&#x;", true, true},
    {"ab&#0;&#xFFFE;cd", true, true},
    {"&#x0;&#xD800;", true, true},
    {"x&#;<!-- c -->", true, false},
    {"&#x1;&#x8;&#xB;&#xC;&#x1F;&#x7F;", true, true},
    {" &#9;&#10;&#13; ", true, true},
    {"&#xD800;&#xDFFF;&#xFFFE;&#xFFFF;", true, true},
    {"&#x110000;&#x1FFFFF;&#x200000;&#4294967361;", true, true},
    {"&#a#65;&#xx41;&#x00000041;", true, true},
    {"&amp;#x41;&amp;#;&amp;", true, true},
    {"&lt;&gt;&quot;&apos;&foo;", true, true},
    {"caf\xC3\xA9 \xF0\x9F\x8E\xB5", true, true},
    {"<![CDATA[&#0; <b>]]>", true, false},
    {"<![CDATA[ ]]>", true, false},
    {"t<x/>u", true, false},
    {"&#xFEFF;", true, true},
    {" &#xFEFF;a&#xFEFF; ", true, true},
    {"&#xFFFD;\xEF\xBF\xBD&#x1F3B5;&#x10FFFF;", true, true},
    {"a<?pi x?>b", true, false},
    {"<?pi x?>b", true, false},
    {"a<?xml x?>b<?pi?>", false, true},
};

// The documents: a few whole ones, and each value as a plain value and inside an object, laid out for the
// naming mode.
std::vector<std::string> RoundTripDocuments(int mode)
{
    // The fuzzer's find, processing instructions between values, and a byte order mark before values holding
    // the same character.
    std::vector<std::string> documents = {"<r>&#;&#xFEFF;</r>",
                                          "<r><?pi?><v>a</v><?pi x?><o><?pi?><w/></o></r>",
                                          "\xEF\xBB\xBF<r v='&#xFEFF;'><v>&#xFEFF;</v></r>"};
    for (const SRoundTripValue& value : kRoundTripValues)
    {
        const std::string x = value.text;
        if (mode == 0 && value.inElements)
        {
            documents.push_back("<r><v>" + x + "</v><o><w>" + x + "</w></o></r>");
        }
        else if (mode == 1 && value.inElements)
        {
            documents.push_back("<r><STRING name=\"v\">" + x +
                                "</STRING><OBJECT name=\"o\"><STRING name=\"w\">" + x +
                                "</STRING></OBJECT></r>");
        }
        else if (mode == 2 && value.inAttributes)
        {
            documents.push_back("<r v=\"" + x + "\"><o w='" + x + "'/></r>");
        }
    }
    return documents;
}

// Everything a reader of the documents above sees.
std::string SeenByRoundTripReaders(const CXmlDataObject& xml)
{
    std::string nested = "<no object>";
    CReader reader(
        [&](const IReadDataStream& object)
        {
            nested = ReadText(object, "w") + " of " + std::to_string(object.CountValues());
            return true;
        });
    xml.ReadObject("o", reader);
    return ReadText(xml, "v") + " of " + std::to_string(xml.CountValues()) + ", " + nested;
}

class XmlRoundTrip : public ::testing::Test
{
protected:
    // How a document is loaded and saved: from and to a text, or a file.
    struct SWay
    {
        const char* what;
        std::function<bool(CXmlDataObject&, const std::string&)> load;
        std::function<std::string(const CXmlDataObject&)> save;
    };

    std::vector<SWay> Ways() const
    {
        const std::string path = m_folder.Join("document.xml");
        return {
            {"text", [](CXmlDataObject& xml, const std::string& text) { return Load(xml, text); },
             [](const CXmlDataObject& xml) { return ToText(xml); }},
            {"file",
             [path](CXmlDataObject& xml, const std::string& text)
             {
                 std::ofstream(path, std::ios::binary) << text;
                 return xml.LoadFromFile(path.c_str());
             },
             [path](const CXmlDataObject& xml)
             {
                 if (!xml.SaveToFile(path.c_str()))
                 {
                     return std::string("<failed>");
                 }
                 return FileText(path);
             }},
        };
    }

    CTempFolder m_folder;
};

// Whatever loads saves a document that loads again, reads the same and saves the same: a damaged file
// loads as it did before, and what is saved from it stays loadable.
TEST_F(XmlRoundTrip, WhatLoadsSavesADocumentThatLoadsAndReadsTheSame)
{
    for (const SWay& way : Ways())
    {
        for (int mode = 0; mode <= 2; ++mode)
        {
            for (const std::string& document : RoundTripDocuments(mode))
            {
                SCOPED_TRACE(std::string(way.what) + ", mode " + std::to_string(mode) + ": " + document);
                CXmlDataObject first("r", mode);
                ASSERT_TRUE(way.load(first, document));
                const std::string saved = way.save(first);
                CXmlDataObject second("r", mode);
                if (!way.load(second, saved))
                {
                    ADD_FAILURE() << "saved as a document that does not load: " << saved;
                    continue;
                }
                EXPECT_EQ(SeenByRoundTripReaders(second), SeenByRoundTripReaders(first));
                EXPECT_EQ(way.save(second), saved);
            }
        }
    }
}

// A file prints one node per line, indented; an element with a text beside other children (a comment
// after a value) stays on its line as read, since the white space would become part of its text.
TEST_F(XmlRoundTrip, AFileKeepsATextBesideOtherNodesAsItWasRead)
{
    const std::string path = m_folder.Join("edited.xml");
    std::ofstream(path, std::ios::binary) << "<r><v>Warm <!-- was Cold --></v><o><w>1</w><x/></o></r>";
    CXmlDataObject xml("r", 0);
    ASSERT_TRUE(xml.LoadFromFile(path.c_str()));
    ASSERT_TRUE(xml.SaveToFile(path.c_str()));
    EXPECT_EQ(FileText(path), std::string(kHeader) +
                                  "\n<r>\n    <v>Warm <!-- was Cold --></v>\n    <o>\n        <w>1</w>\n  "
                                  "      <x />\n    </o>\n</r>\n");
    EXPECT_EQ(ReadText(xml, "v"), "Warm ");
}

// A stored count announces items; a count larger than the values there are is damaged, and looking each
// missing item up among all the values would take time in the square of the document.
class XmlCountedReaders : public ::testing::Test
{
protected:
    static std::string HugeCount(const char* countName)
    {
        return std::string("<Root><") + countName + ">1048576</" + countName + "><count>1048576</count>" +
               Repeat("<a></a>", 5000) + "</Root>";
    }
};

TEST_F(XmlCountedReaders, AMemoryDataObjectRefusesACountAboveTheValuesAndKeepsItsContent)
{
    CXmlDataObject xml("Root", 0);
    ASSERT_TRUE(Load(xml, HugeCount("ItemsCount")));
    CMemDataObject memory;
    ASSERT_TRUE(memory.WriteInt("kept", 7));
    EXPECT_FALSE(memory.DeSerialize(xml));
    int kept = 0;
    EXPECT_TRUE(memory.ReadInt("kept", kept));
    EXPECT_EQ(kept, 7);

    // The stored form of a real object still reads, whatever the order of its items.
    CMemDataObject source;
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_TRUE(source.WriteInt(("v" + std::to_string(i)).c_str(), i));
    }
    CXmlDataObject written("Root", 0);
    ASSERT_TRUE(source.Serialize(written));
    CMemDataObject read;
    ASSERT_TRUE(read.DeSerialize(written));
    EXPECT_EQ(read.CountValues(), 50);
}

TEST_F(XmlCountedReaders, NamedAttributesRefuseACountAboveTheValuesAndKeepTheirContent)
{
    CXmlDataObject xml("Root", 0);
    ASSERT_TRUE(Load(xml, HugeCount("count")));
    Zindel::Containers::CNamedAttributes attributes;
    attributes.SetValue("kept", "1");
    CNamedAttributesDeSerializer reader(attributes);
    EXPECT_FALSE(reader.DeSerialize(xml));
    EXPECT_STREQ(attributes.GetValue("kept"), "1");
}

TEST_F(XmlCountedReaders, VectorsRefuseACountAboveTheValuesAndKeepTheirItems)
{
    CXmlDataObject xml("Root", 0);
    ASSERT_TRUE(Load(xml, HugeCount("itemCount")));
    FloatVector values;
    values.SetSize(2, true);
    TDynamicVectorDeSerializer<FloatVector> reader(values, "item");
    EXPECT_FALSE(reader.DeSerialize(xml));
    EXPECT_EQ(values.GetCount(), 2);
}

// Elements with many children are looked up through a table: it finds what a walk finds, the first
// value of a name, and follows every change. (Mode 2 holds plain values as attributes.)
TEST(XmlReaders, ManyChildrenAreFoundAsAWalkFindsThemBeforeAndAfterChanges)
{
    const CWriter many(
        [](IWriteDataStream& stream)
        {
            bool all = true;
            for (int i = 0; i < 100; ++i)
            {
                all = stream.WriteInt(("v" + std::to_string(i)).c_str(), i) && all;
            }
            return all;
        });
    CReader firstValues(
        [](const IReadDataStream& stream)
        {
            int first = 0;
            int last = 0;
            return stream.ReadInt("v7", first) && first == 7 && stream.ReadInt("v99", last) && last == 99 &&
                   !stream.ReadInt("v100", last);
        });
    for (int mode = 0; mode <= 1; ++mode)
    {
        SCOPED_TRACE(mode);
        CXmlDataObject written("r", mode);
        for (int i = 0; i < 40; ++i)
        {
            ASSERT_TRUE(written.WriteObject(("o" + std::to_string(i)).c_str(), many));
        }
        std::string text = ToText(written);
        // A second value of a name after the first, as a damaged document may hold.
        const std::string closing = mode == 1 ? "</OBJECT></r>" : "</o39></r>";
        text.insert(text.rfind(closing), mode == 1 ? "<INTEGER name=\"v7\">-7</INTEGER>" : "<v7>-7</v7>");
        text.insert(text.rfind("</r>"), mode == 1 ? "<OBJECT name=\"o7\"/>" : "<o7/>");

        CXmlDataObject read("r", mode);
        ASSERT_TRUE(Load(read, text));
        EXPECT_TRUE(read.ReadObject("o7", firstValues));
        EXPECT_TRUE(read.ReadObject("o39", firstValues));
        EXPECT_FALSE(read.HasValue("o40"));
        EXPECT_TRUE(read.RemoveValue("o3"));
        EXPECT_FALSE(read.HasValue("o3"));
        int value = 0;
        EXPECT_TRUE(read.WriteInt("o3", 3));
        EXPECT_TRUE(read.ReadInt("o3", value));
        EXPECT_EQ(value, 3);
        EXPECT_TRUE(read.HasValue("o39"));
    }
}

// Removals amid many names leave every other name found: a value removed from the middle of the
// table's runs of neighbouring names must not hide the names stored after it.
TEST(XmlReaders, ManyNamesStayFoundThroughRemovalsAndRewrites)
{
    constexpr int kNames = 3000;
    const auto name = [](int i) { return "v" + std::to_string(i); };
    for (int mode = 0; mode <= 2; ++mode)
    {
        SCOPED_TRACE(mode);
        CXmlDataObject xml("r", mode);
        for (int i = 0; i < kNames; ++i)
        {
            ASSERT_TRUE(xml.WriteObject(name(i).c_str(), CWriter([](IWriteDataStream&) { return true; })));
        }
        for (int i = 0; i < kNames; i += 3)
        {
            ASSERT_TRUE(xml.RemoveValue(name(i).c_str()));
        }
        for (int i = 0; i < kNames; i += 9)
        {
            ASSERT_TRUE(xml.WriteObject(name(i).c_str(), CWriter([](IWriteDataStream&) { return true; })));
        }
        int missing = 0;
        int unexpected = 0;
        int kept = 0;
        for (int i = 0; i < kNames; ++i)
        {
            const bool expected = i % 3 != 0 || i % 9 == 0;
            kept += expected ? 1 : 0;
            missing += expected && !xml.HasValue(name(i).c_str()) ? 1 : 0;
            unexpected += !expected && xml.HasValue(name(i).c_str()) ? 1 : 0;
        }
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(unexpected, 0);
        EXPECT_EQ(xml.CountValues(), kept);
    }
}

// A write replaces the first value of its name, whether the children are looked up through a table or
// walked: in a damaged document with two values of a name, each write removes the first and appends.
TEST(XmlReaders, WritesReplaceTheFirstValueOfANameWhenTheDocumentHoldsTwo)
{
    for (const int fill : {2, 40})
    {
        for (int mode = 0; mode <= 1; ++mode)
        {
            SCOPED_TRACE(testing::Message() << "fill " << fill << ", mode " << mode);
            const auto value = [mode](const std::string& name, int number)
            {
                const std::string text = std::to_string(number);
                return mode == 1 ? "<INTEGER name=\"" + name + "\">" + text + "</INTEGER>"
                                 : "<" + name + ">" + text + "</" + name + ">";
            };
            std::string filler;
            for (int i = 0; i < fill; ++i)
            {
                filler += value("f" + std::to_string(i), i);
            }
            CXmlDataObject xml("r", mode);
            ASSERT_TRUE(Load(xml, "<r>" + value("a", 1) + filler + value("a", 2) + "</r>"));
            int read = 0;
            EXPECT_TRUE(xml.WriteInt("a", 3));
            EXPECT_TRUE(xml.ReadInt("a", read));
            EXPECT_EQ(read, 2);
            EXPECT_TRUE(xml.WriteInt("a", 4));
            EXPECT_TRUE(xml.ReadInt("a", read));
            EXPECT_EQ(read, 3);
            EXPECT_TRUE(xml.WriteInt("f0", 5));
            EXPECT_TRUE(xml.WriteInt("b", 6));
            EXPECT_TRUE(xml.WriteInt("b", 7));
            EXPECT_EQ(ToText(xml), std::string("<?xml version=\"1.0\" encoding=\"utf-8\" ?><r>") +
                                       filler.substr(value("f0", 0).size()) + value("a", 3) + value("a", 4) +
                                       value("f0", 5) + value("b", 7) + "</r>");
        }
    }
}

TEST(XmlReaders, ValuesAreCountedAsChildElementsAndInAttributeModeAsAttributesToo)
{
    CXmlDataObject xml("r", 0);
    ASSERT_TRUE(Load(xml, "<r a='1' b='2'><x/>text<y/><!-- c --></r>"));
    EXPECT_EQ(xml.CountValues(), 2);
    CXmlDataObject attributes("r", 2);
    ASSERT_TRUE(Load(attributes, "<r a='1' b='2'><x/>text<y/><!-- c --></r>"));
    EXPECT_EQ(attributes.CountValues(), 4);
    CXmlDataObject failed("r", 0);
    EXPECT_FALSE(Load(failed, "<r>"));
    EXPECT_EQ(failed.CountValues(), 0);
}

// Why a load failed, told with the file's path and the line the text stops being readable at.
class XmlLoadErrors : public ::testing::Test
{
protected:
    // Loads the text as a text and from a file; each error is expected with the line (and the file's path).
    void ExpectRefused(const std::string& text, const std::string& error) const
    {
        CXmlDataObject fromText("r", 0);
        EXPECT_FALSE(Load(fromText, text));
        EXPECT_EQ(fromText.GetLoadError(), error);
        EXPECT_FALSE(fromText.HasValue("v"));
        const std::string path = m_folder.Join("document.xml");
        std::ofstream(path, std::ios::binary) << text;
        CXmlDataObject fromFile("r", 0);
        EXPECT_FALSE(fromFile.LoadFromFile(path.c_str()));
        EXPECT_EQ(fromFile.GetLoadError(), path + ": " + error);
    }

    CTempFolder m_folder;
};

// The parser takes "<?xml" anywhere for a declaration, which only the start of a document may hold; taking
// it out would join the texts around it into a value the file does not hold.
TEST_F(XmlLoadErrors, ADeclarationAfterTheStartIsRefusedAsNotWellFormedAtItsLine)
{
    const struct
    {
        const char* what;
        std::string text;
        int line;
    } cases[] = {
        {"inside a value", "<r><v>a<?xml x?>b</v></r>", 1},
        {"inside a state's program name",
         std::string(kHeader) + "\n<Preset>\n    <progName>Us<?xml x?>er</progName>\n</Preset>\n", 3},
        {"between values", "<r>\n<a>1</a>\n<?xml version=\"1.0\"?>\n<b>2</b></r>", 3},
        {"after the root", "<r/>\n<?xml version=\"1.0\"?>", 2},
        {"a second one at the start", std::string(kHeader) + kHeader + "<r/>", 1},
        {"after a comment", "<!-- c -->\n<?xml version=\"1.0\"?><r/>", 2},
        {"in capitals", "<r><v>a<?XML x?>b</v></r>", 1},
        {"a processing instruction the parser takes for one", "<r><v>a<?xml-stylesheet href='s'?>b</v></r>",
         1},
        {"the first of two in the document", "<r>\n<o>\n<v>a<?xml x?>b</v></o>\n<?xml x?></r>", 3},
        {"after lines ended by CR LF and a lone CR", "<r>\r\n\r<v>a<?xml x?>b</v></r>", 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.text,
                      "line " + std::to_string(c.line) +
                          ": not well-formed XML (an XML declaration after the start of the document)");
    }

    // Where "<?xml" is no declaration, or is the first node, the document loads.
    const std::string loads[] = {
        std::string(kHeader) + "<r><v>a</v></r>",
        "\xEF\xBB\xBF\n " + std::string(kHeader) + "<r><v>a</v></r>",
        "<r><v>a<?pi x?>b</v><?pi?></r>",
        "<r v='a<?xml x?>b'><w>a&lt;?xml x?&gt;b</w></r>",
    };
    for (const std::string& text : loads)
    {
        SCOPED_TRACE(text);
        CXmlDataObject xml("r", 0);
        EXPECT_TRUE(Load(xml, text));
        EXPECT_EQ(xml.GetLoadError(), "");
    }
}

TEST_F(XmlLoadErrors, EveryRefusalSaysWhyAndWhereTheTextStopsBeingReadable)
{
    ExpectRefused("", "the document is empty");
    ExpectRefused(std::string("<r>\n<v>") + '\0' + "</v></r>",
                  "line 2: a NUL character, which XML text cannot hold");
    ExpectRefused("<r>\r\n<v>caf\xE9</v></r>",
                  "line 2: bytes that are not well-formed UTF-8, or U+FEFF, U+FFFE or U+FFFF");
    ExpectRefused("<r>\n\n<v>\xEF\xBB\xBF</v></r>",
                  "line 3: bytes that are not well-formed UTF-8, or U+FEFF, U+FFFE or U+FFFF");
    ExpectRefused(Repeat("<a>", kMaxXmlDepth + 1), "elements nested deeper than 1000 levels");
    ExpectRefused(kHeader, "the document holds no element");
    ExpectRefused("plain words", "the document holds no element");
    ExpectRefused("<r>\n<v>a</w>\n</r>", "line 2: not well-formed XML (Error reading end tag.)");

    CXmlDataObject xml("r", 0);
    const std::string missing = m_folder.Join("missing.xml");
    EXPECT_FALSE(xml.LoadFromFile(missing.c_str()));
    EXPECT_EQ(xml.GetLoadError(), missing + ": the file cannot be read");
    EXPECT_TRUE(Load(xml, "<r/>"));
    EXPECT_EQ(xml.GetLoadError(), "");
}

} // namespace
