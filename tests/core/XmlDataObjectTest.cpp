// Tests of the XML data object: its three layouts, number and data texts, documents in texts and
// files, and bad input.
#include "core/serialization/CMemDataObject.h"
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/XmlChecks.h"

#include "support/CommaLocale.h"
#include "support/StreamText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using TestSupport::CReader;
using TestSupport::CWriter;
using TestSupport::FileText;
using TestSupport::Load;
using TestSupport::ReadText;
using TestSupport::ToText;
using Zindel::Serialization::CMemDataObject;
using Zindel::Serialization::CXmlBaseDataObject;
using Zindel::Serialization::CXmlDataObject;
using Zindel::Serialization::IDeSerialize;
using Zindel::Serialization::IReadDataStream;
using Zindel::Serialization::ISerialize;
using Zindel::Serialization::IWriteDataStream;

// Every printed document starts with this declaration; in a one-line print the root follows it
// directly, and in a saved file a line break comes first.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// The calls of the worked example: an int, a text, a float, three bytes and an object with a bool.
void WriteExample(IWriteDataStream& stream)
{
    EXPECT_TRUE(stream.WriteInt("count", 2));
    EXPECT_TRUE(stream.WriteString("title", "Default"));
    EXPECT_TRUE(stream.WriteFloat("gain", 0.1f));
    EXPECT_TRUE(stream.WriteData("blob", "abc", 3));
    // The nested object is written through a CWriter callback that receives a stream for the inner
    // element.
    EXPECT_TRUE(stream.WriteObject(
        "inner", CWriter([](IWriteDataStream& inner) { return inner.WriteBool("flag", true); })));
}

// Pairs a naming mode given to CXmlDataObject with the one-line text expected for the worked
// example.
struct CModeCase
{
    int mode;
    const char* text;
};

TEST(XmlDataObject, WorkedExamplePrintsTheLayoutOfEachNamingMode)
{
    // Mode 0 names elements after the values, mode 1 uses a type tag with a name attribute, and
    // mode 2 puts plain values in attributes and objects in child elements; in all three the bytes
    // "abc" print as YWJj and 0.1f prints as 0.10000000149.
    const CModeCase cases[] = {
        {0, "<Preset><count>2</count><title>Default</title><gain>0.10000000149</gain><blob>YWJj</blob>"
            "<inner><flag>1</flag></inner></Preset>"},
        {1, "<Preset><INTEGER name=\"count\">2</INTEGER><STRING name=\"title\">Default</STRING>"
            "<FLOAT name=\"gain\">0.10000000149</FLOAT><DATA name=\"blob\">YWJj</DATA>"
            "<OBJECT name=\"inner\"><BOOL name=\"flag\">1</BOOL></OBJECT></Preset>"},
        {2, "<Preset count=\"2\" title=\"Default\" gain=\"0.10000000149\" blob=\"YWJj\"><inner flag=\"1\" />"
            "</Preset>"},
    };
    for (const CModeCase& modeCase : cases)
    {
        SCOPED_TRACE(modeCase.mode);
        CXmlDataObject xml("Preset", modeCase.mode);
        WriteExample(xml);
        EXPECT_EQ(ToText(xml), std::string(kDeclaration) + modeCase.text);
    }
}

// Every kind written, printed, parsed into a new document and read back.
TEST(XmlDataObject, EveryKindSurvivesTextInEachNamingMode)
{
    for (int mode = 0; mode <= 2; ++mode)
    {
        SCOPED_TRACE(mode);
        CXmlDataObject written("State", mode);
        // The bytes include 0 and 0xFF, so the data path has to keep zero bytes and high bytes.
        const unsigned char bytes[] = {0, 1, 2, 0xFF};
        written.WriteBool("on", true);
        written.WriteBool("off", false);
        // -2147483647 - 1 is the lowest int, spelled this way because the literal 2147483648 does
        // not fit an int.
        written.WriteInt("negative", -2147483647 - 1);
        // 1e-40f is below the smallest normal float and -3.4028235e38f is the most negative finite
        // float; both have to print with enough digits to read back exactly.
        written.WriteFloat("small", 1e-40f);
        written.WriteFloat("large", -3.4028235e38f);
        written.WriteDouble("precise", 0.1);
        // The text holds markup characters, quotes, a newline, and leading and trailing spaces,
        // which have to be escaped when printed and restored when parsed.
        written.WriteString("text", "  two spaces, <markup> & \"quotes\"\nand a line ");
        written.WriteData("bytes", bytes, sizeof(bytes));
        written.WriteObject("nested",
                            CWriter([](IWriteDataStream& inner) { return inner.WriteInt("depth", 1); }));

        // The reading document has another root name and still reads the values, since loading
        // reads from whatever root the text has.
        CXmlDataObject read("Other", mode);
        ASSERT_TRUE(Load(read, ToText(written)));
        bool on = false;
        bool off = true;
        int negative = 0;
        float small = 0;
        float large = 0;
        double precise = 0;
        unsigned char* data = nullptr;
        int size = 0;
        int depth = 0;
        EXPECT_TRUE(read.ReadBool("on", on) && on);
        EXPECT_TRUE(read.ReadBool("off", off) && !off);
        EXPECT_TRUE(read.ReadInt("negative", negative));
        EXPECT_EQ(negative, -2147483647 - 1);
        EXPECT_TRUE(read.ReadFloat("small", small));
        EXPECT_EQ(small, 1e-40f);
        EXPECT_TRUE(read.ReadFloat("large", large));
        EXPECT_EQ(large, -3.4028235e38f);
        EXPECT_TRUE(read.ReadDouble("precise", precise));
        EXPECT_EQ(precise, 0.1);
        EXPECT_EQ(ReadText(read, "text"), "  two spaces, <markup> & \"quotes\"\nand a line ");
        ASSERT_TRUE(read.ReadData("bytes", data, size));
        // ReadData hands over a buffer that this unique_ptr releases with delete[].
        const std::unique_ptr<unsigned char[]> owned(data);
        EXPECT_EQ(std::vector<unsigned char>(data, data + size),
                  std::vector<unsigned char>(bytes, bytes + 4));
        // CReader wraps a callback that gets a read-only stream over the nested element.
        CReader nested([&](const IReadDataStream& inner) { return inner.ReadInt("depth", depth); });
        EXPECT_TRUE(read.ReadObject("nested", nested));
        EXPECT_EQ(depth, 1);
    }
}

// Reads one value of a kind from a document that holds the text under "v" (mode 0).
class NumberTextFixture : public ::testing::Test
{
protected:
    // Each call reloads the fixture's single document, so every case starts from its own text and
    // not from earlier cases.
    CXmlDataObject& Holding(const char* text)
    {
        const std::string document = std::string("<r><v>") + text + "</v></r>";
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(Load(xml, document)) << document;
        return xml;
    }

    // Mode 0 with root r, matching the "<r><v>...</v></r>" documents built in Holding.
    CXmlDataObject xml{"r", 0};
};

// A text to parse, whether the read is expected to succeed, and the value expected; for ints and
// bools the double is converted when compared.
struct CParseCase
{
    const char* text;
    bool read;
    double value;
};

TEST_F(NumberTextFixture, IntsReadTheirLeadingNumberAndRefuseTextsWithout)
{
    // An int reads its leading decimal number and ignores the rest: "12abc" gives 12, "1.5" gives
    // 1, and "0x10" gives 0; a number beyond the int range, such as 2147483648, fails.
    const CParseCase cases[] = {
        {"42", true, 42},         {"-7", true, -7},
        {"+7", true, 7},          {" \t 9", true, 9},
        {"12abc", true, 12},      {"1.5", true, 1},
        {"0x10", true, 0},        {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"-2147483649", false, 0},
        {"abc", false, 0},        {"-", false, 0},
        {"+-3", false, 0},
    };
    for (const CParseCase& parseCase : cases)
    {
        SCOPED_TRACE(parseCase.text);
        // 123 is a sentinel: on a failed read the variable has to stay 123.
        int value = 123;
        EXPECT_EQ(Holding(parseCase.text).ReadInt("v", value), parseCase.read);
        EXPECT_EQ(value, parseCase.read ? static_cast<int>(parseCase.value) : 123);
    }
}

TEST_F(NumberTextFixture, FloatingNumbersReadTheirLeadingNumberAndRefuseTextsWithout)
{
    // Trailing text is ignored as for ints, so "2.5 dB" gives 2.5 and "0,5" gives 0; "1e" stops
    // before the incomplete exponent and gives 1, while overflow, nan and inf fail.
    const CParseCase cases[] = {
        {"0.5", true, 0.5},    {"-.25", true, -0.25}, {"1e3", true, 1000}, {"1e", true, 1},
        {"2.5 dB", true, 2.5}, {"1e400", false, 0},   {"nan", false, 0},   {"inf", false, 0},
        {"-inf", false, 0},    {"0,5", true, 0},      {"x1", false, 0},    {".", false, 0},
    };
    for (const CParseCase& parseCase : cases)
    {
        SCOPED_TRACE(parseCase.text);
        double value = 123;
        float single = 123;
        EXPECT_EQ(Holding(parseCase.text).ReadDouble("v", value), parseCase.read);
        EXPECT_EQ(value, parseCase.read ? parseCase.value : 123);
        // The same loaded document is read again as a float and compared with the expected value
        // rounded to float.
        EXPECT_EQ(xml.ReadFloat("v", single), parseCase.read);
        EXPECT_EQ(single, parseCase.read ? static_cast<float>(parseCase.value) : 123);
    }
}

TEST_F(NumberTextFixture, FloatsOutsideTheirRangeAreRefused)
{
    // 1e39 fits a double but lies beyond the largest float, so ReadFloat fails and keeps the
    // sentinel, while ReadDouble of the same text succeeds.
    float value = 123;
    EXPECT_FALSE(Holding("1e39").ReadFloat("v", value));
    EXPECT_EQ(value, 123);
    double wide = 0;
    EXPECT_TRUE(xml.ReadDouble("v", wide));
    EXPECT_EQ(wide, 1e39);
}

TEST_F(NumberTextFixture, BoolsReadZeroOrOneOnly)
{
    // Only texts whose number is 0 or 1 are expected to read, so " 1" and "1.0" pass while "2",
    // "-1" and words fail.
    const CParseCase cases[] = {
        {"1", true, 1},  {"0", true, 0},   {" 1", true, 1},    {"1.0", true, 1},
        {"2", false, 0}, {"-1", false, 0}, {"true", false, 0}, {"yes", false, 0},
    };
    for (const CParseCase& parseCase : cases)
    {
        SCOPED_TRACE(parseCase.text);
        // Each variable starts at the opposite of the expected value, so a successful read is seen
        // to change it and a failed one to keep it.
        bool value = parseCase.value == 0;
        const bool before = value;
        EXPECT_EQ(Holding(parseCase.text).ReadBool("v", value), parseCase.read);
        EXPECT_EQ(value, parseCase.read ? parseCase.value != 0 : before);
    }
}

// Runs its tests under a decimal-comma locale, to show that numbers do not follow LC_NUMERIC.
using CommaLocaleFixture = ZindelTesting::CCommaLocaleTest;

// A write made through a stream, and the exact text it has to print between <v> and </v>.
struct CNumberTextCase
{
    std::function<bool(IWriteDataStream&)> write;
    const char* text;
};

void ExpectNumberTexts()
{
    // Floats print with up to 11 significant digits and doubles with up to 20, like %g
    // conversions, with trailing zeros dropped and an exponent for large or small magnitudes: 0.1f
    // gives 0.10000000149 and 1e21 gives 1e+21.
    const CNumberTextCase cases[] = {
        {[](IWriteDataStream& s) { return s.WriteFloat("v", 650.0f); }, "650"},
        {[](IWriteDataStream& s) { return s.WriteFloat("v", 0.1f); }, "0.10000000149"},
        {[](IWriteDataStream& s) { return s.WriteFloat("v", 0.01f); }, "0.0099999997765"},
        {[](IWriteDataStream& s) { return s.WriteDouble("v", 0.1); }, "0.10000000000000000555"},
        {[](IWriteDataStream& s) { return s.WriteDouble("v", 1e21); }, "1e+21"},
        {[](IWriteDataStream& s) { return s.WriteDouble("v", -2.5e-300); }, "-2.4999999999999999798e-300"},
        {[](IWriteDataStream& s) { return s.WriteInt("v", -12); }, "-12"},
        {[](IWriteDataStream& s) { return s.WriteBool("v", false); }, "0"},
    };
    for (const CNumberTextCase& numberCase : cases)
    {
        SCOPED_TRACE(numberCase.text);
        // A fresh document for each case, so each printed text holds only its one value.
        CXmlDataObject xml("r", 0);
        EXPECT_TRUE(numberCase.write(xml));
        EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<r><v>" + numberCase.text + "</v></r>");
    }
}

TEST(XmlNumberTexts, NumbersPrintLikeGeneralConversions)
{
    ExpectNumberTexts();
}

// The same expectations under a decimal-comma locale, so the output still has to use a point.
TEST_F(CommaLocaleFixture, NumbersPrintWithAPointUnderACommaLocale)
{
    ExpectNumberTexts();
}

TEST_F(CommaLocaleFixture, NumbersReadWithAPointUnderACommaLocale)
{
    CXmlDataObject xml("r", 0);
    // "1.25e2" reads as 125 under a comma locale, so parsing does not take its decimal separator
    // from the locale.
    ASSERT_TRUE(Load(xml, "<r><f>0.5</f><d>1.25e2</d></r>"));
    float f = 0;
    double d = 0;
    EXPECT_TRUE(xml.ReadFloat("f", f));
    EXPECT_EQ(f, 0.5f);
    EXPECT_TRUE(xml.ReadDouble("d", d));
    EXPECT_EQ(d, 125.0);
}

TEST(XmlDataObject, WritingANameAgainLeavesOneElementPlacedLast)
{
    CXmlDataObject xml("r", 0);
    xml.WriteInt("a", 1);
    xml.WriteInt("b", 2);
    // Writing "a" again, even as another kind, removes the old element and appends the new one
    // after "b".
    xml.WriteString("a", "second");
    EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<r><b>2</b><a>second</a></r>");
    EXPECT_EQ(ReadText(xml, "a"), "second");
}

TEST(XmlDataObject, TypedModeFindsValuesByNameWhateverTheirKind)
{
    // In mode 1 lookup goes by the name attribute, so the FLOAT element x reads as the int 1 and
    // as the text "1.5".
    CXmlDataObject xml("r", 1);
    ASSERT_TRUE(Load(xml, "<r><FLOAT name=\"x\">1.5</FLOAT><OBJECT name=\"o\"><INTEGER name=\"i\">4</INTEGER>"
                          "</OBJECT></r>"));
    int value = 0;
    EXPECT_TRUE(xml.ReadInt("x", value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(ReadText(xml, "x"), "1.5");
    int nested = 0;
    CReader reader([&](const IReadDataStream& inner) { return inner.ReadInt("i", nested); });
    EXPECT_TRUE(xml.ReadObject("o", reader));
    EXPECT_EQ(nested, 4);
}

TEST(XmlDataObject, AttributeModeKeepsOneValuePerNameAcrossAttributesAndElements)
{
    CXmlDataObject xml("r", 2);
    const CWriter writer([](IWriteDataStream& inner) { return inner.WriteInt("i", 1); });
    // In mode 2 an int is an attribute and an object is a child element; writing x as an object
    // replaces the attribute, and writing it as an int again replaces the element, so x is held
    // only once.
    xml.WriteInt("x", 1);
    xml.WriteObject("x", writer);
    EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<r><x i=\"1\" /></r>");
    xml.WriteInt("x", 2);
    EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<r x=\"2\" />");
    EXPECT_TRUE(xml.HasValue("x"));
    EXPECT_TRUE(xml.RemoveValue("x"));
    EXPECT_FALSE(xml.HasValue("x"));

    xml.WriteInt("a", 1);
    xml.WriteObject("b", writer);
    // RemoveAll clears attributes and child elements alike, leaving the empty root.
    xml.RemoveAll();
    EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<r />");
}

TEST(XmlDataObject, ValuesWithoutTextReadAsEmptyTextsButNotAsNumbers)
{
    CXmlDataObject xml("r", 0);
    ASSERT_TRUE(Load(xml, "<r><empty/><blank>   </blank><spaced>  a </spaced></r>"));
    // Empty and whitespace-only elements read as empty texts, while spaces around other text are
    // kept; "<absent>" is the text expected here for a missing value.
    EXPECT_EQ(ReadText(xml, "empty"), "");
    EXPECT_EQ(ReadText(xml, "blank"), "");
    EXPECT_EQ(ReadText(xml, "spaced"), "  a ");
    // 5 is a sentinel, kept by the failed int read of an element without text.
    int value = 5;
    EXPECT_FALSE(xml.ReadInt("empty", value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(ReadText(xml, "missing"), "<absent>");
}

TEST(XmlDataObject, TwoLeadingSpacesSurviveTextAndBack)
{
    CXmlDataObject written("r", 0);
    written.WriteString("s", "  x");
    CXmlDataObject read("r", 0);
    ASSERT_TRUE(Load(read, ToText(written)));
    EXPECT_EQ(ReadText(read, "s"), "  x");
}

TEST(XmlDataObject, EmptyDataReadsAsNoBlockBeforeAndAfterReloading)
{
    CXmlDataObject xml("r", 0);
    // Zero bytes from a null pointer is accepted and prints as an empty element.
    ASSERT_TRUE(xml.WriteData("d", nullptr, 0));
    EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<r><d></d></r>");
    CXmlDataObject reloaded("r", 0);
    ASSERT_TRUE(Load(reloaded, ToText(xml)));
    for (const CXmlDataObject* document : {&xml, &reloaded})
    {
        // data starts at a non-null sentinel and size at 9, so the read is seen to set them to
        // null and 0.
        unsigned char sentinel = 0;
        unsigned char* data = &sentinel;
        int size = 9;
        EXPECT_TRUE(document->ReadData("d", data, size));
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0);
    }
}

TEST(XmlDataObject, DataThatIsNotBase64FailsToRead)
{
    // A text whose length is not a multiple of four, one with a character outside the Base64
    // alphabet, and one with surplus padding.
    const char* const texts[] = {"YWJjY", "YW*j", "YWJj===="};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        CXmlDataObject xml("r", 0);
        ASSERT_TRUE(Load(xml, std::string("<r><d>") + text + "</d></r>"));
        unsigned char* data = nullptr;
        // A failed read has to leave data null and size at 9, as checked below.
        int size = 9;
        EXPECT_FALSE(xml.ReadData("d", data, size));
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 9);
    }
    CXmlDataObject xml("r", 0);
    // A null pointer with a positive size and a negative size are both refused, and neither leaves
    // a value named d.
    EXPECT_FALSE(xml.WriteData("d", nullptr, 4));
    EXPECT_FALSE(xml.WriteData("d", "abc", -1));
    EXPECT_FALSE(xml.HasValue("d"));
}

TEST(XmlDataObject, LoadingReadsFromTheRootWhateverItsName)
{
    CXmlDataObject xml("Preset", 0);
    // The prolog and comment before the root are skipped, and the root named Other is read even
    // though the document was made for Preset.
    ASSERT_TRUE(Load(xml, "<?xml version=\"1.0\"?><!-- saved --><Other><v>3</v></Other>"));
    int value = 0;
    EXPECT_TRUE(xml.ReadInt("v", value));
    EXPECT_EQ(value, 3);
}

TEST(XmlDataObject, ObjectsReadAndWriteThroughNestedViews)
{
    CXmlDataObject xml("r", 0);
    const CWriter failing(
        [](IWriteDataStream& inner)
        {
            inner.WriteInt("partial", 1);
            return false;
        });
    // WriteObject reports the callback's false but keeps the element and the value written before
    // it.
    EXPECT_FALSE(xml.WriteObject("o", failing));
    EXPECT_EQ(ToText(xml), std::string(kDeclaration) + "<r><o><partial>1</partial></o></r>");

    bool called = false;
    CReader reader(
        [&](const IReadDataStream&)
        {
            called = true;
            return true;
        });
    // Reading an object that is missing fails without calling the reader.
    EXPECT_FALSE(xml.ReadObject("missing", reader));
    EXPECT_FALSE(called);
}

// A memory data object's stored form, which every typed value of the other streams passes through.
TEST(XmlDataObject, MemoryDataObjectWrittenInModeZeroReadsBackEqual)
{
    CMemDataObject original;
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    original.WriteBool("bool", true);
    original.WriteInt("int", -5);
    original.WriteFloat("float", 0.1f);
    // std::nanf("") gives a quiet NaN; it is checked with isnan below because NaN never compares
    // equal.
    original.WriteFloat("nan", std::nanf(""));
    original.WriteDouble("double", 1e-300);
    original.WriteString("string", " text ");
    // A null string is stored too, and its read-back text is expected to be "<null>".
    original.WriteString("null", nullptr);
    original.WriteData("data", bytes, sizeof(bytes));
    original.WriteData("empty", nullptr, 0);
    original.WriteObject("object", CWriter([](IWriteDataStream& inner) { return inner.WriteInt("i", 7); }));

    // The memory object is written as an object of the XML document, printed, parsed into another
    // document, and read back into a new memory object.
    CXmlDataObject written("State", 0);
    ASSERT_TRUE(written.WriteObject("store", original));
    CXmlDataObject xml("State", 0);
    ASSERT_TRUE(Load(xml, ToText(written)));
    CMemDataObject copy;
    ASSERT_TRUE(xml.ReadObject("store", copy));

    bool b = false;
    int i = 0;
    float f = 0;
    float nan = 0;
    double d = 0;
    EXPECT_TRUE(copy.ReadBool("bool", b) && b);
    EXPECT_TRUE(copy.ReadInt("int", i));
    EXPECT_EQ(i, -5);
    EXPECT_TRUE(copy.ReadFloat("float", f));
    EXPECT_EQ(f, 0.1f);
    EXPECT_TRUE(copy.ReadFloat("nan", nan));
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(copy.ReadDouble("double", d));
    EXPECT_EQ(d, 1e-300);
    EXPECT_EQ(ReadText(copy, "string"), " text ");
    EXPECT_EQ(ReadText(copy, "null"), "<null>");
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_TRUE(copy.ReadData("data", data, size));
    const std::unique_ptr<unsigned char[]> owned(data);
    EXPECT_EQ(std::vector<unsigned char>(data, data + size), std::vector<unsigned char>(bytes, bytes + 5));
    unsigned char* empty = nullptr;
    EXPECT_TRUE(copy.ReadData("empty", empty, size));
    EXPECT_EQ(empty, nullptr);
    int nested = 0;
    CReader reader([&](const IReadDataStream& inner) { return inner.ReadInt("i", nested); });
    EXPECT_TRUE(copy.ReadObject("object", reader));
    EXPECT_EQ(nested, 7);
    // The copy holds only the memory object's own items, not the "store" wrapper.
    EXPECT_FALSE(copy.HasValue("store"));
}

TEST(XmlDataObject, MemoryDataObjectStoresItsItemsAsTypeAndBase64Value)
{
    CMemDataObject store;
    store.WriteFloat("gain", 1.0f);
    CXmlDataObject xml("r", 0);
    // Serialize writes the memory object's layout: a count, each item's name, and for each item a
    // type number and its value in Base64.
    ASSERT_TRUE(store.Serialize(xml));
    EXPECT_EQ(ToText(xml), std::string(kDeclaration) +
                               "<r><ItemsCount>1</ItemsCount><ItemName0>gain</ItemName0>"
                               "<Item0><type>3</type><value>AACAPw==</value></Item0></r>");
}

// Every read, write and print of a document without an element fails.
void ExpectNothingWorks(CXmlDataObject& xml)
{
    bool b = false;
    int i = 0;
    char* text = nullptr;
    unsigned char* data = nullptr;
    int size = 0;
    // An empty memory object is used both as the reader and as the writer for the object calls.
    CMemDataObject object;
    EXPECT_FALSE(xml.ReadBool("v", b));
    EXPECT_FALSE(xml.ReadInt("v", i));
    EXPECT_FALSE(xml.ReadString("v", text));
    EXPECT_FALSE(xml.ReadData("v", data, size));
    EXPECT_FALSE(xml.ReadObject("v", object));
    EXPECT_FALSE(xml.HasValue("v"));
    EXPECT_FALSE(xml.WriteInt("v", 1));
    EXPECT_FALSE(xml.WriteString("v", "x"));
    EXPECT_FALSE(xml.WriteData("v", "x", 1));
    EXPECT_FALSE(xml.WriteObject("v", object));
    EXPECT_FALSE(xml.RemoveValue("v"));
    // RemoveAll returns nothing, so it is only called here, before the failed save is checked.
    xml.RemoveAll();
    // A failed SaveToText also has to leave the out pointer null.
    EXPECT_FALSE(xml.SaveToText(text));
    EXPECT_EQ(text, nullptr);
}

TEST(XmlDataObject, MalformedTextLeavesADocumentThatNothingReadsOrWrites)
{
    // Mismatched tags, no root, an empty text, an unclosed root, a prolog alone, names starting
    // with a digit or a colon, an unclosed attribute, and a NUL inside the text followed by a
    // second element.
    const std::string texts[] = {
        "<r><b></r>",
        "not xml",
        "",
        "<r>",
        "<?xml version=\"1.0\"?>",
        "<1r/>",
        "<:r/>",
        "<r a=\"1/>",
        std::string("<r/>\0<x/>", 9),
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        CXmlDataObject xml("r", 0);
        // A value is written before the failed load, so the failure has to drop what the document
        // held.
        xml.WriteInt("v", 1);
        EXPECT_FALSE(Load(xml, text));
        ExpectNothingWorks(xml);
        // A later load that succeeds brings the document back.
        EXPECT_TRUE(Load(xml, "<r><v>2</v></r>"));
        int value = 0;
        EXPECT_TRUE(xml.ReadInt("v", value));
        EXPECT_EQ(value, 2);
    }
    CXmlDataObject xml("r", 0);
    // A null text and a negative length are both refused.
    EXPECT_FALSE(xml.LoadFromText(nullptr, 4));
    EXPECT_FALSE(xml.LoadFromText("<r/>", -1));
}

// Each level opens an element whose attribute value and comment hold markup characters, with an
// empty element inside; closed adds the end tags, and otherwise the text is cut off.
std::string Nested(int depth, bool closed)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
    {
        text += "<a x='>'><!-- <b> --><c/>";
    }
    for (int i = 0; closed && i < depth; ++i)
    {
        text += "</a>";
    }
    return text;
}

// The parser recurses per level: a hostile nesting must fail, not overflow the stack.
TEST(XmlDataObject, DocumentsNestedTooDeepAreRefused)
{
    CXmlDataObject xml("r", 0);
    // The empty element inside the innermost level lies one level deeper.
    EXPECT_TRUE(Load(xml, Nested(999, true)));
    EXPECT_FALSE(Load(xml, Nested(1000, true)));
    // 200000 unclosed levels are refused by the depth limit, and the failed load leaves the
    // document unusable.
    EXPECT_FALSE(Load(xml, Nested(200000, false)));
    ExpectNothingWorks(xml);
}

TEST(XmlDataObject, TextIsParsedForExactlyItsLength)
{
    const std::string text = "<r><v>1</v></r>";
    CXmlDataObject xml("r", 0);
    // Only the given length is parsed, so the trailing "<garbage" beyond it is never seen.
    EXPECT_TRUE(xml.LoadFromText((text + "<garbage").c_str(), static_cast<int>(text.size())));
    // Three characters short cuts the text to end in "</", which fails.
    EXPECT_FALSE(xml.LoadFromText(text.c_str(), static_cast<int>(text.size()) - 3));
    // A length that counts the terminating NUL.
    EXPECT_TRUE(xml.LoadFromText(text.c_str(), static_cast<int>(text.size()) + 1));
}

struct CNameCase
{
    const char* name;
    // An element or attribute name; otherwise whether it is UTF-8 text, which mode 1 takes.
    bool xmlName;
    // Whether the name is accepted in mode 1, where it goes into an attribute value rather than a
    // tag.
    bool text;
};

// Each name with its expected outcome in modes 0 and 2 and in mode 1; every name refused in mode 1
// is also refused in the other modes.
const CNameCase kNames[] = {
    {"gain", true, true},
    {"_x", true, true},
    {"a-b.c:d9", true, true},
    {"\xC3\xA9t\xC3\xA9", true, true},
    {"", false, true},
    {"1st", false, true},
    {"-a", false, true},
    {".a", false, true},
    {":a", false, true},
    {"a b", false, true},
    {"a/b", false, true},
    {"<a>", false, true},
    {"a\"b", false, true},
    {"\xE2\x80\x8B", false, true},
    {"\xFF", false, false},
    {"\xC3", false, false},
    {"a\xE9", false, false},
    {"\xEF\xBF\xBE", false, false},
    // U+FEFF: the parser skips it at a name's start, so no element or attribute name holds it; as the
    // value of mode 1's name attribute it is written as a character reference.
    {"\xEF\xBB\xBF", false, true},
    {"a\xEF\xBB\xBF", false, true},
    {"\xEF\xBF\xBD", true, true},
    {"\xF0\x9F\x8E\xB5", true, true},
    {"a\xF4\x8F\xBF\xBF", false, true},
};

TEST(XmlDataObject, NamesThatAreNotXmlNamesAreRefusedAndTheRestStaysReadable)
{
    for (int mode : {0, 2})
    {
        for (const CNameCase& nameCase : kNames)
        {
            SCOPED_TRACE(std::to_string(mode) + " " + nameCase.name);
            CXmlDataObject xml("r", mode);
            // "kept" is written first, so each case also checks that a refused name leaves the
            // rest readable.
            ASSERT_TRUE(xml.WriteInt("kept", 1));
            const CWriter writer([](IWriteDataStream& inner) { return inner.WriteInt("i", 1); });
            // In modes 0 and 2 a name that is not an XML name fails both as a string and as an
            // object.
            EXPECT_EQ(xml.WriteString(nameCase.name, "v"), nameCase.xmlName);
            EXPECT_EQ(xml.WriteObject(nameCase.name, writer), nameCase.xmlName);

            CXmlDataObject read("r", mode);
            ASSERT_TRUE(Load(read, ToText(xml)));
            int kept = 0;
            EXPECT_TRUE(read.ReadInt("kept", kept));
            // After reloading, a refused name is absent and an accepted one is found.
            EXPECT_EQ(read.HasValue(nameCase.name), nameCase.xmlName);
        }
    }
    CXmlDataObject unnamed("r", 0);
    // A null name fails as well.
    EXPECT_FALSE(unnamed.WriteInt(nullptr, 1));
}

TEST(XmlDataObject, TypedModeTakesAnyNameThatIsUtf8Text)
{
    for (const CNameCase& nameCase : kNames)
    {
        SCOPED_TRACE(nameCase.name);
        CXmlDataObject xml("r", 1);
        ASSERT_TRUE(xml.WriteInt("kept", 1));
        // Mode 1 keeps the name in an attribute value, so only names that are not UTF-8 text are
        // refused, and a refused name reads as "<absent>".
        EXPECT_EQ(xml.WriteString(nameCase.name, "v"), nameCase.text);
        CXmlDataObject read("r", 1);
        ASSERT_TRUE(Load(read, ToText(xml)));
        EXPECT_EQ(ReadText(read, nameCase.name), nameCase.text ? "v" : "<absent>");
    }
}

// A name from a host in Latin-1 is written byte by byte as Latin-1 characters, so it stays readable.
TEST(XmlDataObject, TextsThatAreNotUtf8AreWrittenMendedAndTheRestStaysReadable)
{
    const struct
    {
        const char* text;
        const char* mended;
    } cases[] = {
        {"caf\xE9", "caf\xC3\xA9"},
        {"\xC3", "\xC3\x83"},
        {"a\xE2\x80", "a\xC3\xA2\xC2\x80"},
        {"\xFF", "\xC3\xBF"},
        {"\xC0\x80", "\xC3\x80\xC2\x80"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"\xEF\xBF\xBF", "\xC3\xAF\xC2\xBF\xC2\xBF"},
        {"\xEF\xBF\xBEx\xEF\xBB\xBF", "\xC3\xAF\xC2\xBF\xC2\xBEx\xEF\xBB\xBF"},
        {"caf\xC3\xA9 \xE9t\xE9", "caf\xC3\xA9 \xC3\xA9t\xC3\xA9"},
        {"plain", "plain"},
    };
    for (int mode = 0; mode <= 2; ++mode)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::to_string(mode) + " " + c.text);
            // Sequences that IsXmlText accepts pass through unchanged, as in the mixed case, and
            // every other byte becomes a two-byte sequence, as "caf\xE9" shows.
            EXPECT_EQ(Zindel::Serialization::MendXmlText(c.text), c.mended);
            EXPECT_TRUE(Zindel::Serialization::IsXmlText(c.mended));
            CXmlDataObject xml("r", mode);
            // WriteString takes the unmended text and succeeds, and the text read back is the
            // mended one.
            ASSERT_TRUE(xml.WriteString("v", c.text));
            ASSERT_TRUE(xml.WriteInt("after", 1));
            CXmlDataObject read("r", mode);
            ASSERT_TRUE(Load(read, ToText(xml)));
            EXPECT_EQ(ReadText(read, "v"), c.mended);
            int after = 0;
            EXPECT_TRUE(read.ReadInt("after", after));
        }
    }
    // A null text mends to an empty string.
    EXPECT_EQ(Zindel::Serialization::MendXmlText(nullptr), "");
}

TEST(XmlDataObject, RootNameOrModeThatCannotBeWrittenGivesAnUnusableDocument)
{
    // "1st" is not an XML name and mode 3 is outside 0 to 2, so each document starts unusable and
    // every call fails, as after a bad load.
    CXmlDataObject badRoot("1st", 0);
    ExpectNothingWorks(badRoot);
    CXmlDataObject badMode("r", 3);
    ExpectNothingWorks(badMode);
}

// A temporary folder for file tests, removed with everything in it.
class XmlFileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so the pattern's buffer has to be writable, and
        // afterwards it holds the path of the created folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "xmldataobject-XXXXXX").string();
        // ASSERT in SetUp stops the test before it uses an unset folder path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    // remove_all deletes the folder and every file the test left in it.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string PathOf(const char* name) const { return (folder / name).string(); }
    std::vector<std::string> FolderContent() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            names.push_back(entry.path().filename().string());
        }
        // Sorted because directory_iterator gives no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Set in SetUp from mkdtemp's result and removed in TearDown.
    std::filesystem::path folder;
};

TEST_F(XmlFileFixture, SavedFileIsIndentedAndLoadsBack)
{
    CXmlDataObject written("Preset", 0);
    WriteExample(written);
    const std::string path = PathOf("a.preset");
    // A saved file uses line breaks and four spaces of indentation per level, unlike the one-line
    // ToText.
    ASSERT_TRUE(written.SaveToFile(path.c_str()));
    EXPECT_EQ(FileText(path), std::string(kDeclaration) +
                                  "\n<Preset>\n    <count>2</count>\n    <title>Default</title>\n"
                                  "    <gain>0.10000000149</gain>\n    <blob>YWJj</blob>\n    <inner>\n"
                                  "        <flag>1</flag>\n    </inner>\n</Preset>\n");

    CXmlDataObject read("Preset", 0);
    ASSERT_TRUE(read.LoadFromFile(path.c_str()));
    // The loaded file, printed on one line, gives the same text as the document that was saved.
    EXPECT_EQ(ToText(read), ToText(written));
    // The save leaves no other file, such as a temporary one, in the folder.
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"a.preset"});
}

// A new document holds its writes in a table and prints them itself; one that was read from first holds
// the same writes as TinyXML nodes, which TinyXML prints. Both print the same characters, on one line and
// in a file, whatever the naming mode, the texts to escape, the nesting and the names written again.
TEST_F(XmlFileFixture, HeldWritesPrintAsTheSameWritesAsNodes)
{
    // outOfOrder adds names that break the numbered run item0 to item39.
    const auto writeAll = [](IWriteDataStream& stream, bool outOfOrder)
    {
        stream.WriteInt("count", -12);
        // Holds entity-like texts, a tab, a newline and double spaces, which have to print the
        // same whether held or as nodes.
        stream.WriteString("text", "a & b < c > d \"e\" 'f' &#x41; &#x tab\there\nline  two  ");
        stream.WriteString("empty", "");
        stream.WriteString("blank", " \t\n");
        stream.WriteString("marked", "\xEF\xBB\xBF"
                                     "a\xEF\xBB\xBF");
        // Taken in mode 1 only.
        stream.WriteString("\xEF\xBB\xBF", "x");
        stream.WriteData("nothing", nullptr, 0);
        stream.WriteDouble("ratio", 0.1);
        stream.WriteBool("on", true);
        // An object whose callback writes nothing.
        stream.WriteObject("none", CWriter([](IWriteDataStream&) { return true; }));
        stream.WriteObject(
            "outer", CWriter(
                         [](IWriteDataStream& outer)
                         {
                             outer.WriteFloat("gain", 0.25f);
                             outer.WriteObject("inner", CWriter(
                                                            [](IWriteDataStream& inner)
                                                            {
                                                                inner.WriteString("quote\"d", "x");
                                                                inner.WriteString("spaces", "  ");
                                                                return inner.WriteString("q", "it's \"so\"");
                                                            }));
                             return outer.WriteObject("last", CWriter([](IWriteDataStream& last)
                                                                      { return last.WriteInt("n", 1); }));
                         }));
        // Numbered in order, then out of order, with leading zeros and under another prefix.
        for (int i = 0; i < 40; ++i)
        {
            stream.WriteInt(("item" + std::to_string(i)).c_str(), i);
        }
        for (const char* name : {"item100", "item50", "item007", "other3", "item"})
        {
            if (outOfOrder)
            {
                stream.WriteString(name, name);
            }
        }
        // Forty names that cycle a to z with the suffix 0 or 1: namea0 to namez0, then namea1 to
        // namen1.
        for (int i = 0; i < 40; ++i)
        {
            stream.WriteInt(
                ("name" + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i / 26)).c_str(),
                i);
        }
    };
    // Each writes a name again first: numbered in order, out of order, with leading zeros, plain.
    const char* const againNames[] = {nullptr, "item3", "item39", "item50", "item007", "namea1", "outer"};
    for (const int mode : {0, 1, 2})
    {
        for (const char* again : againNames)
        {
            for (const bool outOfOrder : {false, true})
            {
                SCOPED_TRACE(std::to_string(mode) + " writing again " +
                             (again != nullptr ? again : "nothing") +
                             (outOfOrder ? " after names out of order" : ""));
                CXmlDataObject held("Preset", mode);
                CXmlDataObject nodes("Preset", mode);
                // Reading first turns what the document holds into nodes.
                EXPECT_EQ(nodes.CountValues(), 0);
                for (CXmlDataObject* xml : {&held, &nodes})
                {
                    // Both documents get the same writes; only nodes has been read first.
                    writeAll(*xml, outOfOrder);
                    if (again != nullptr)
                    {
                        // The name written again is removed and appended with 99, then outer is
                        // replaced by a smaller object, and item200 is added after it.
                        xml->WriteInt(again, 99);
                        xml->WriteObject(
                            "outer", CWriter([](IWriteDataStream& outer) { return outer.WriteInt("x", 1); }));
                        xml->WriteInt("item200", 200);
                    }
                }
                // The one-line prints and the indented files have to match between the two ways of
                // holding writes.
                EXPECT_EQ(ToText(held), ToText(nodes));
                ASSERT_TRUE(held.SaveToFile(PathOf("held.xml").c_str()));
                ASSERT_TRUE(nodes.SaveToFile(PathOf("nodes.xml").c_str()));
                EXPECT_EQ(FileText(PathOf("held.xml")), FileText(PathOf("nodes.xml")));
                // Still readable after printing, and printed the same once it is nodes too.
                const std::string printed = ToText(held);
                EXPECT_EQ(ReadText(held, "count"), "-12");
                // ReadText turns held into nodes, and the print must not change.
                EXPECT_EQ(ToText(held), printed);
            }
        }
    }
}

// Texts the parser would skip or drop as they stand: U+FEFF, which it takes for white space between nodes,
// and texts of white space only. Each reads back as written, in every naming mode, from a text and from a
// file, whether the document held its writes or had them as nodes, and a second save prints the same.
// (A blank text holding a carriage return is the exception in a file, whose line ends read as XML's do.)
TEST_F(XmlFileFixture, EveryTextReadsBackAsWrittenWhereTheParserWouldSkipIt)
{
    const char* const texts[] = {
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF"
        "a",
        "a\xEF\xBB\xBF"
        "b\xEF\xBB\xBF",
        " \xEF\xBB\xBF\n",
        "\xEF\xBF\xBD",
        "\xF0\x9F\x8E\xB5 \xF4\x8F\xBF\xBF",
        " ",
        "\t",
        "\n",
        " \t\n\v\f ",
        "a\r\nb ",
    };
    const std::string path = PathOf("v.xml");
    for (int mode = 0; mode <= 2; ++mode)
    {
        for (const char* text : texts)
        {
            for (const bool asNodes : {false, true})
            {
                for (const bool inFile : {false, true})
                {
                    SCOPED_TRACE(testing::Message()
                                 << "mode " << mode << ", " << testing::PrintToString(text)
                                 << (asNodes ? ", as nodes" : "") << (inFile ? ", in a file" : ""));
                    // Saves from and loads into to, through a text or through the file depending
                    // on inFile, and returns what was saved so that two saves can be compared.
                    const auto saveAndLoad = [&](const CXmlDataObject& from, CXmlDataObject& to)
                    {
                        std::string saved = ToText(from);
                        if (inFile)
                        {
                            EXPECT_TRUE(from.SaveToFile(path.c_str()));
                            saved = FileText(path);
                            // GetLoadError gives the parser's message when a load fails.
                            EXPECT_TRUE(to.LoadFromFile(path.c_str())) << to.GetLoadError();
                        }
                        else
                        {
                            EXPECT_TRUE(Load(to, saved)) << to.GetLoadError();
                        }
                        return saved;
                    };
                    CXmlDataObject written("r", mode);
                    if (asNodes)
                    {
                        // CountValues is a read, so it turns the empty document into nodes before
                        // any write.
                        EXPECT_EQ(written.CountValues(), 0);
                    }
                    ASSERT_TRUE(written.WriteString("v", text));
                    // The text is written again inside an object, to cover nested values as well.
                    ASSERT_TRUE(written.WriteObject("o", CWriter([text](IWriteDataStream& object)
                                                                 { return object.WriteString("w", text); })));
                    CXmlDataObject read("r", mode);
                    const std::string saved = saveAndLoad(written, read);
                    EXPECT_EQ(ReadText(read, "v"), text);
                    std::string nested;
                    CReader reader(
                        [&nested](const IReadDataStream& object)
                        {
                            nested = ReadText(object, "w");
                            return true;
                        });
                    EXPECT_TRUE(read.ReadObject("o", reader));
                    EXPECT_EQ(nested, text);
                    CXmlDataObject again("r", mode);
                    // Saving the loaded document again has to print the same characters as the
                    // first save.
                    EXPECT_EQ(saveAndLoad(read, again), saved);
                }
            }
        }
    }
}

// A view of an object being written can read its parent: the held values become nodes under the writer,
// which goes on writing into them.
TEST(XmlDataObject, ReadingWhileAnObjectIsWrittenKeepsEveryWrite)
{
    CXmlDataObject xml("r", 0);
    xml.WriteInt("a", 1);
    xml.WriteObject("o", CWriter(
                             [&xml](IWriteDataStream& inner)
                             {
                                 inner.WriteInt("before", 1);
                                 inner.WriteInt("v1", 1);
                                 // Reading the parent in the middle of the writer's callback has
                                 // to keep the values written so far and those written after.
                                 EXPECT_EQ(ReadText(xml, "a"), "1");
                                 inner.WriteInt("v2", 2);
                                 inner.WriteInt("after", 2);
                                 // Writing "before" again moves it to the end of the object, after
                                 // "after".
                                 return inner.WriteInt("before", 3);
                             }));
    xml.WriteInt("b", 2);
    EXPECT_EQ(ToText(xml),
              std::string(kDeclaration) +
                  "<r><a>1</a><o><v1>1</v1><v2>2</v2><after>2</after><before>3</before></o><b>2</b></r>");
}

TEST_F(XmlFileFixture, FilesWithCarriageReturnsAndDeepNestingLoadAsTextsDo)
{
    const std::string path = PathOf("crlf.xml");
    // Written in binary, so the CR LF pairs and the lone CR reach the file unchanged; on load both
    // become "\n".
    std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\"?>\r\n<r>\r\n<v>a\r\nb\rc</v>\r\n</r>\r\n";
    CXmlDataObject xml("r", 0);
    ASSERT_TRUE(xml.LoadFromFile(path.c_str()));
    EXPECT_EQ(ReadText(xml, "v"), "a\nb\nc");

    const std::string deep = PathOf("deep.xml");
    // 200000 nested levels in a file are refused, just as they are from a text.
    std::ofstream(deep, std::ios::binary) << Nested(200000, true);
    EXPECT_FALSE(xml.LoadFromFile(deep.c_str()));
}

TEST_F(XmlFileFixture, SavingReplacesAnExistingFileWhole)
{
    const std::string path = PathOf("state.xml");
    // An existing, longer file is replaced, so none of the 10000 'x' characters remain.
    std::ofstream(path) << std::string(10000, 'x');
    CXmlDataObject xml("r", 0);
    xml.WriteInt("v", 1);
    ASSERT_TRUE(xml.SaveToFile(path.c_str()));
    EXPECT_EQ(FileText(path), std::string(kDeclaration) + "\n<r>\n    <v>1</v>\n</r>\n");
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"state.xml"});
}

TEST_F(XmlFileFixture, FilesThatCannotBeReadOrWrittenFail)
{
    CXmlDataObject xml("r", 0);
    xml.WriteInt("v", 1);
    std::filesystem::create_directory(folder / "sub");
    // A missing parent folder, a path that is a folder, an empty path and a null path.
    EXPECT_FALSE(xml.SaveToFile(PathOf("missing/a.xml").c_str()));
    EXPECT_FALSE(xml.SaveToFile(PathOf("sub").c_str()));
    EXPECT_FALSE(xml.SaveToFile(""));
    EXPECT_FALSE(xml.SaveToFile(nullptr));
    // Nothing is left behind, and the folder in the way is untouched.
    EXPECT_EQ(FolderContent(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));

    const std::string bad = PathOf("bad.xml");
    std::ofstream(bad) << "<r><v>1</r>";
    // An absent file, a folder and a file with mismatched tags each fail to load and leave the
    // document unusable, so even a save to a new path fails.
    for (const std::string& path : {PathOf("absent.xml"), PathOf("sub"), bad})
    {
        SCOPED_TRACE(path);
        CXmlDataObject read("r", 0);
        EXPECT_FALSE(read.LoadFromFile(path.c_str()));
        ExpectNothingWorks(read);
        EXPECT_FALSE(read.SaveToFile(PathOf("after.xml").c_str()));
    }
    CXmlDataObject read("r", 0);
    EXPECT_FALSE(read.LoadFromFile(nullptr));
    // None of the failed saves created after.xml.
    EXPECT_FALSE(std::filesystem::exists(PathOf("after.xml")));
}

} // namespace
