// Fuzzes the named attributes' stored form: what reads writes a form that reads back to the same
// attributes.
#include "FuzzSupport.h"

#include "core/attributes/CNamedAttributes.h"
#include "core/attributes/CNamedAttributesSerializer.h"

#include <map>
#include <string>

using namespace Zindel::Serialization;
using Zindel::Containers::CNamedAttributes;

namespace
{

// Serializes the attributes into a fresh Root document in element-naming mode and returns that
// document as text, so the seeds and the round trip both use the same writer.
std::string Written(const CNamedAttributes& attributes)
{
    return FuzzSupport::WrittenText("Root", [&](IWriteDataStream& stream)
                                    { CNamedAttributesSerializer(attributes).Serialize(stream); });
}

// The attributes by name; the stored order follows the table, which differs between equal tables.
std::map<std::string, std::string> Pairs(const CNamedAttributes& attributes)
{
    std::map<std::string, std::string> pairs;
    // The two iterators advance together and the loop ends at the shorter one; emplace keeps the
    // first value when a name repeats.
    const auto names = attributes.CreateNamesIterator();
    const auto values = attributes.CreateValuesIterator();
    for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        pairs.emplace(names->GetValue(), values->GetValue());
    }
    return pairs;
}

// Input that does not load as XML, or does not read as attributes, is ignored: only text the
// reader accepts has to survive a write and a reread.
int Target(const uint8_t* data, size_t size)
{
    CXmlDataObject xml("Root", CXmlDataObject::kElementNames);
    if (!xml.LoadFromText(reinterpret_cast<const char*>(data), static_cast<int>(size)))
    {
        return 0;
    }
    CNamedAttributes first;
    if (!CNamedAttributesDeSerializer(first).DeSerialize(xml))
    {
        return 0;
    }
    // The round trip goes through text and a fresh load, so the written form must also pass the
    // XML loader, not just the in-memory document.
    const std::string text = Written(first);
    CXmlDataObject written("Root", CXmlDataObject::kElementNames);
    FuzzSupport::Check(written.LoadFromText(text.data(), static_cast<int>(text.size())),
                       "the written form loads");
    CNamedAttributes second;
    FuzzSupport::Check(CNamedAttributesDeSerializer(second).DeSerialize(written), "the written form reads");
    FuzzSupport::Check(Pairs(second) == Pairs(first), "the attributes read back are the same");
    return 0;
}

std::vector<std::string> Seeds()
{
    CNamedAttributes attributes;
    // The seeds cover ordinary pairs, a name with a byte above 127, a value made of XML markup
    // characters, and an empty table.
    attributes.SetValue("skin", "dark");
    attributes.SetValue("size", "2");
    attributes.SetValue("caf\xE9", "<&>");
    return {Written(attributes), Written(CNamedAttributes())};
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
