// Tests of the named-attribute set, its typed readers and variable substitution.
#include "core/attributes/CNamedAttributes.h"
#include "core/attributes/NamedAttributeReaders.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace
{

using namespace Zindel::Containers;
using Zindel::Core::CCharString;
using Zindel::Graphics::CColor;

// The set's content walked through its two iterators in step.
std::map<std::string, std::string> AttributeContent(const IConstNamedAttributes& attributes)
{
    // Besides collecting the content, this checks that the value iterator ends exactly when the
    // name iterator does, so the two stay the same length.
    std::map<std::string, std::string> content;
    const auto names = attributes.CreateNamesIterator();
    const auto values = attributes.CreateValuesIterator();
    for (names->First(), values->First(); !names->IsEnd(); names->Next(), values->Next())
    {
        EXPECT_FALSE(values->IsEnd());
        content[names->GetValue()] = values->GetValue();
    }
    EXPECT_TRUE(values->IsEnd());
    return content;
}

// A later pair with the same name replaces the earlier one, since SetValue replaces.
CNamedAttributes Make(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CNamedAttributes attributes;
    for (const auto& [name, value] : pairs)
    {
        attributes.SetValue(name, value);
    }
    return attributes;
}

// Takes over a text allocated with new[] and frees it. A null text becomes "<null>", so an absent
// result can be compared as a string.
std::string TakeAttributeText(char* text)
{
    const std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string("<null>");
}

TEST(NamedAttributes, SetReplacesOrAddsAndNamesAreCaseSensitive)
{
    CNamedAttributes attributes;
    // An absent name gives null, which is kept distinct from an empty value.
    EXPECT_EQ(attributes.GetValue("size"), nullptr);
    attributes.SetValue("size", "12");
    attributes.SetValue("Size", "13");
    // A null value is stored as an empty text, not left out.
    attributes.SetValue("empty", nullptr);
    // This replaces the first "size". Names are case sensitive, so "Size" stays a separate entry
    // and the set holds 3 names.
    attributes.SetValue("size", "14");
    EXPECT_STREQ(attributes.GetValue("size"), "14");
    EXPECT_STREQ(attributes.GetValue("Size"), "13");
    ASSERT_NE(attributes.GetValue("empty"), nullptr);
    EXPECT_STREQ(attributes.GetValue("empty"), "");
    EXPECT_EQ(AttributeContent(attributes).size(), 3u);

    attributes.Remove("Size");
    // Removing a name that is not present changes nothing.
    attributes.Remove("absent");
    EXPECT_EQ(attributes.GetValue("Size"), nullptr);
    EXPECT_EQ(AttributeContent(attributes),
              (std::map<std::string, std::string>{{"empty", ""}, {"size", "14"}}));

    attributes.Clear();
    EXPECT_TRUE(AttributeContent(attributes).empty());
}

TEST(NamedAttributes, ValueSetFromItsOwnTextSurvives)
{
    CNamedAttributes attributes = Make({{"a", "some longer text"}, {"b", "x"}});
    // The new value points five characters into the old value of the same entry, so SetValue has
    // to take the text before it frees the old one: "some longer text" becomes "longer text".
    attributes.SetValue("a", attributes.GetValue("a") + 5);
    // The source text here is another entry's storage.
    attributes.SetValue("b", attributes.GetValue("a"));
    EXPECT_STREQ(attributes.GetValue("a"), "longer text");
    EXPECT_STREQ(attributes.GetValue("b"), "longer text");
}

TEST(NamedAttributes, IteratorsStartUnpositionedAndWalkInStep)
{
    const CNamedAttributes attributes = Make({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    const auto names = attributes.CreateNamesIterator();
    const auto values = attributes.CreateValuesIterator();
    // A new iterator is not positioned: it reports the end and gives a null value until First is
    // called.
    EXPECT_TRUE(names->IsEnd());
    EXPECT_EQ(names->GetValue(), nullptr);
    int count = 0;
    for (names->First(), values->First(); !names->IsEnd(); names->Next(), values->Next())
    {
        EXPECT_STREQ(attributes.GetValue(names->GetValue()), values->GetValue());
        ++count;
    }
    EXPECT_EQ(count, 4);
    // Next at the end stays at the end. First repositions to the first entry, and Reset returns to
    // the unpositioned state.
    names->Next();
    EXPECT_TRUE(names->IsEnd());
    names->First();
    EXPECT_FALSE(names->IsEnd());
    names->Reset();
    EXPECT_TRUE(names->IsEnd());

    const CNamedAttributes empty;
    const auto none = empty.CreateValuesIterator();
    // First on an empty set lands at the end at once.
    none->First();
    EXPECT_TRUE(none->IsEnd());
}

TEST(NamedAttributes, CopiesOverwriteSharedNamesAndKeepOthers)
{
    const CNamedAttributes source = Make({{"a", "new"}, {"b", "2"}});
    CNamedAttributes target = Make({{"a", "old"}, {"c", "3"}});
    // Copying merges: shared names take the source value ("a" becomes "new"), new names are added
    // ("b"), and the target's own names are kept ("c").
    target.CopyAttributes(source);
    EXPECT_EQ(AttributeContent(target),
              (std::map<std::string, std::string>{{"a", "new"}, {"b", "2"}, {"c", "3"}}));

    // Copying a set into itself must neither duplicate nor lose entries.
    target.CopyAttributes(target);
    EXPECT_EQ(AttributeContent(target).size(), 3u);

    const IConstNamedAttributes& asInterface = source;
    // Constructing from the interface and copy constructing must both give the source's content.
    const CNamedAttributes fromInterface(asInterface);
    const CNamedAttributes copy(source);
    EXPECT_EQ(AttributeContent(fromInterface), AttributeContent(source));
    EXPECT_EQ(AttributeContent(copy), AttributeContent(source));
}

TEST(AttributeReaders, IntegersReadTheLeadingNumber)
{
    const CNamedAttributes attributes = Make({{"px", "12px"},
                                              {"word", "px"},
                                              {"signed", " -7"},
                                              {"huge", "99999999999"},
                                              {"empty", ""},
                                              {"hex", "0x10"}});
    struct Case
    {
        const char* name;
        int expected;
    };
    // Only the leading base-ten number is read. "12px" gives 12 and " -7" gives -7 despite the
    // space. "99999999999" clamps to INT_MAX. "0x10" gives 0, because reading stops at the 'x'.
    // Text with no number, an empty value or an absent name gives the default -1.
    const Case cases[] = {{"px", 12},        {"word", -1},  {"absent", -1}, {"signed", -7},
                          {"huge", INT_MAX}, {"empty", -1}, {"hex", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetIntAttribute(attributes, c.name, -1), c.expected);
    }
}

TEST(AttributeReaders, FloatsReadTheLeadingNumber)
{
    const CNamedAttributes attributes =
        Make({{"gain", "2.5dB"}, {"word", "loud"}, {"exp", "-1e-3"}, {"huge", "1e300"}, {"comma", "0,5"}});
    struct Case
    {
        const char* name;
        float expected;
    };
    // "2.5dB" gives 2.5, and "-1e-3" must equal -0.001f exactly. "1e300" is out of float range and
    // gives HUGE_VALF. "0,5" gives 0, because a comma ends the number. "loud" and an absent name
    // give the default 7.
    const Case cases[] = {{"gain", 2.5f},   {"word", 7.0f},      {"absent", 7.0f},
                          {"exp", -0.001f}, {"huge", HUGE_VALF}, {"comma", 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetFloatAttribute(attributes, c.name, 7.0f), c.expected);
    }
}

TEST(AttributeReaders, ColoursReadHexadecimalAfterTheFirstCharacter)
{
    const CNamedAttributes attributes = Make({{"orange", "#FF8000"},
                                              {"black", "#000000"},
                                              {"plain", "abc"},
                                              {"late", " FF8000#"},
                                              {"lower", "#0a0b0c"},
                                              {"wide", "#12FF8000"},
                                              {"bare", "#"}});
    const CColor fallback(1, 2, 3);
    struct Case
    {
        const char* name;
        CColor expected;
    };
    // As these cases expect, a value with no '#' anywhere gives the fallback ("abc"). Otherwise
    // hexadecimal is read from the second character and only the low 24 bits count. " FF8000#"
    // skips the space and stops at the '#'. "#12FF8000" keeps 0xFF8000, which is 255,128,0. "#"
    // alone reads as black.
    const Case cases[] = {
        {"orange", CColor(255, 128, 0)},
        {"black", CColor(0, 0, 0)},
        {"plain", fallback},
        {"absent", fallback},
        {"late", CColor(255, 128, 0)},
        {"lower", CColor(10, 11, 12)},
        {"wide", CColor(255, 128, 0)},
        {"bare", CColor(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CColor colour = GetColorAttribute(attributes, c.name, fallback);
        EXPECT_EQ(colour.r, c.expected.r);
        EXPECT_EQ(colour.g, c.expected.g);
        EXPECT_EQ(colour.b, c.expected.b);
    }
}

TEST(AttributeReaders, EqualityNeedsThePresentExactValue)
{
    const CNamedAttributes attributes = Make({{"mode", "log"}, {"empty", ""}});
    // Matching is exact and case sensitive. An absent name never matches, not even "". A null
    // expected text matches an empty value.
    EXPECT_TRUE(IsAttributeEqual(attributes, "mode", "log"));
    EXPECT_FALSE(IsAttributeEqual(attributes, "mode", "Log"));
    EXPECT_FALSE(IsAttributeEqual(attributes, "absent", ""));
    EXPECT_TRUE(IsAttributeEqual(attributes, "empty", nullptr));
}

TEST(AttributeReaders, PathsAreResolvedAgainstTheBase)
{
    const CNamedAttributes attributes =
        Make({{"image", "img/a.png"}, {"rooted", "/x.png"}, {"windows", "img\\\\b.png"}, {"empty", ""}});
    struct Case
    {
        const char* name;
        const char* base;
        const char* expected;
    };
    // Relative values are joined to the base with one '/'. A leading '/' in the value is dropped
    // ("/x.png" gives "/skins/x.png"). The run of two backslashes in "img\\b.png" becomes a single
    // '/', and a base ending in '/' is not doubled. An empty or null base gives the value alone,
    // an empty value gives the base plus '/', and an absent name gives null.
    const Case cases[] = {
        {"image", "/skins", "/skins/img/a.png"},
        {"rooted", "/skins", "/skins/x.png"},
        {"windows", "/skins/", "/skins/img/b.png"},
        {"image", "", "img/a.png"},
        {"image", nullptr, "img/a.png"},
        {"empty", "/skins", "/skins/"},
        {"empty", "", ""},
        {"absent", "/skins", "<null>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " in " + (c.base ? c.base : "null"));
        EXPECT_EQ(TakeAttributeText(GetPathAttribute(attributes, c.name, c.base)), c.expected);
    }
}

TEST(VariableSubstitution, ReplacesKnownNamesBetweenDelimiters)
{
    const CNamedAttributes variables = Make({{"W", "world"}, {"N", "42"}, {"D", "$N$"}, {"", "empty"}});
    struct Case
    {
        const char* text;
        bool replaced;
        const char* expected;
    };
    // Each '$'...'$' pair names a variable, and only known names are replaced. In "cost: 5$ and
    // $N$" the unknown name " and " is left alone, and its closing '$' opens "$N$". A replacement
    // is not scanned again ("$D$" gives "$N$"). A trailing lone '$' stays. "$$" looks up the empty
    // name. The result is true only when something was replaced.
    const Case cases[] = {
        {"Hello $W$!", true, "Hello world!"},
        {"a$N$$N$b", true, "a4242b"},
        {"cost: 5$ and $N$", true, "cost: 5$ and 42"},
        {"x$nope$y", false, "x$nope$y"},
        {"a lone $ stays", false, "a lone $ stays"},
        {"$", false, "$"},
        {"", false, ""},
        {"no variables", false, "no variables"},
        {"$D$", true, "$N$"},
        {"$W$$", true, "world$"},
        {"[$$]", true, "[empty]"},
        {"$w$", false, "$w$"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CCharString text(c.text);
        EXPECT_EQ(ReplaceVariables(variables, text, '$'), c.replaced);
        EXPECT_STREQ(text.GetCString(), c.expected);
    }
}

TEST(VariableSubstitution, OtherDelimitersWork)
{
    const CNamedAttributes variables = Make({{"W", "world"}});
    CCharString text("Hello %W%, $W$");
    EXPECT_TRUE(ReplaceVariables(variables, text, '%'));
    EXPECT_STREQ(text.GetCString(), "Hello world, $W$");
    // A zero delimiter replaces nothing and reports false.
    EXPECT_FALSE(ReplaceVariables(variables, text, '\0'));
}

TEST(VariableSubstitution, RewritesOnlyTheValuesThatChange)
{
    const CNamedAttributes variables = Make({{"dir", "skins"}, {"n", "3"}});
    CNamedAttributes target = Make({{"image", "$dir$/knob.png"}, {"count", "$n$"}, {"plain", "as is"}});
    // True because two values changed; the second call finds nothing left to replace and returns
    // false.
    EXPECT_TRUE(ReplaceVariablesInValues(variables, target, '$'));
    EXPECT_EQ(AttributeContent(target),
              (std::map<std::string, std::string>{
                  {"count", "3"}, {"image", "skins/knob.png"}, {"plain", "as is"}}));
    EXPECT_FALSE(ReplaceVariablesInValues(variables, target, '$'));

    CNamedAttributes self = Make({{"a", "$b$"}, {"b", "x"}});
    // The same set serves as both the variables and the target, so "a" takes "b"'s value "x".
    EXPECT_TRUE(ReplaceVariablesInValues(self, self, '$'));
    EXPECT_EQ(AttributeContent(self), (std::map<std::string, std::string>{{"a", "x"}, {"b", "x"}}));
}

} // namespace
