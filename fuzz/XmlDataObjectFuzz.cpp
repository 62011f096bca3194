// Fuzzes the XML data object's loading: the depth guard never counts less than the parser nests, and a
// loaded document prints a text that loads and prints the same again.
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
