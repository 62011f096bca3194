// Fuzzes the XML data object's loading: the depth guard never counts less than the parser nests, and a
// loaded document prints a text that loads, reads the same and prints the same again.
#include "FuzzSupport.h"

#include "core/serialization/CMemDataObject.h"
#include "core/serialization/XmlChecks.h"
#include "support/StreamText.h"

#include <tinyxml.h>

#include <string>
#include <vector>

using namespace Zindel::Serialization;

namespace
{

// What the readers see in a document, walked by the names that a parse of its print holds: the text of
// each value and, for each object, what they see in it.
std::string SeenByReaders(const IReadDataStream& stream, const TiXmlElement& printed, int mode)
{
    std::string seen;
    if (mode == CXmlDataObject::kAttributeNames)
    {
        for (const TiXmlAttribute* attribute = printed.FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next())
        {
            seen +=
                std::string(attribute->Name()) + "=" + TestSupport::ReadText(stream, attribute->Name()) + ";";
        }
    }
    for (const TiXmlElement* child = printed.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* name = mode == CXmlDataObject::kTypedElements ? child->Attribute("name") : child->Value();
        if (name == nullptr)
        {
            continue;
        }
        std::string nested;
        TestSupport::CReader reader(
            [&](const IReadDataStream& object)
            {
                nested = SeenByReaders(object, *child, mode);
                return true;
            });
        stream.ReadObject(name, reader);
        seen += std::string(name) + "=" + TestSupport::ReadText(stream, name) + "{" + nested + "};";
    }
    return seen;
}

int Target(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // What the guard lets through is parsed here directly, errors and all, to compare the depths.
    if (text.find('\0') == std::string::npos && IsXmlDocumentText(text) &&
        IsWithinXmlDepth(text, kMaxXmlDepth))
    {
        TiXmlDocument document;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        FuzzSupport::Check(TestSupport::TreeDepth(document) <= XmlParseDepth(text),
                           "the guard counts what the parser nests");
    }

    for (int mode = 0; mode <= 2; ++mode)
    {
        CXmlDataObject xml("r", mode);
        if (!xml.LoadFromText(text.data(), static_cast<int>(text.size())))
        {
            FuzzSupport::Check(FuzzSupport::ToText(xml).empty(), "a failed load leaves no document");
            continue;
        }
        const std::string first = FuzzSupport::ToText(xml);
        CXmlDataObject again("r", mode);
        FuzzSupport::Check(again.LoadFromText(first.data(), static_cast<int>(first.size())),
                           "a printed document loads");
        FuzzSupport::Check(FuzzSupport::ToText(again) == first, "a printed document prints the same");
        TiXmlDocument printed;
        printed.Parse(first.c_str(), nullptr, TIXML_ENCODING_UTF8);
        const TiXmlElement* root = printed.RootElement();
        FuzzSupport::Check(root != nullptr &&
                               SeenByReaders(xml, *root, mode) == SeenByReaders(again, *root, mode),
                           "a printed document reads as the loaded one");
    }
    return 0;
}

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (int mode = 0; mode <= 2; ++mode)
    {
        CXmlDataObject xml("Preset", mode);
        xml.WriteInt("version", 2);
        xml.WriteString("progName", "Caf\xE9 <&> \"quoted\"");
        xml.WriteString("marked", "\xEF\xBB\xBF");
        xml.WriteString("blank", " \t");
        xml.WriteFloat("bypass", 0.25f);
        xml.WriteDouble("rate", 44100.5);
        xml.WriteBool("flag", true);
        xml.WriteData("blob", "\x00\x01\xFF", 3);
        xml.WriteObject("inner", TestSupport::CWriter([](IWriteDataStream& inner)
                                                      { return inner.WriteString("skin", "  dark  "); }));
        seeds.push_back(FuzzSupport::ToText(xml));
    }
    CMemDataObject memory;
    memory.WriteInt("a", 1);
    memory.WriteString("b", "text");
    seeds.push_back(
        FuzzSupport::WrittenText("Root", [&](IWriteDataStream& stream) { memory.Serialize(stream); }));
    return seeds;
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
