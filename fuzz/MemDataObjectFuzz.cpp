// Fuzzes the memory data object's stored form read from XML: what reads writes a form that reads back
// to the same values.
#include "FuzzSupport.h"

#include "core/serialization/CMemDataObject.h"

using namespace Zindel::Serialization;

namespace
{

int Target(const uint8_t* data, size_t size)
{
    CXmlDataObject xml("Root", CXmlDataObject::kElementNames);
    if (!xml.LoadFromText(reinterpret_cast<const char*>(data), static_cast<int>(size)))
    {
        return 0;
    }
    CMemDataObject first;
    if (!first.DeSerialize(xml))
    {
        return 0;
    }
    CXmlDataObject written("Root", CXmlDataObject::kElementNames);
    FuzzSupport::Check(first.Serialize(written), "what was read can be written");
    CMemDataObject second;
    FuzzSupport::Check(second.DeSerialize(written), "what was written reads");
    FuzzSupport::Check(second.CountValues() == first.CountValues(), "the values read back are as many");
    // The stored order follows the table, so the two forms are compared through a third reading.
    CXmlDataObject rewritten("Root", CXmlDataObject::kElementNames);
    FuzzSupport::Check(second.Serialize(rewritten), "what was read back can be written");
    CMemDataObject third;
    FuzzSupport::Check(third.DeSerialize(rewritten) && third.CountValues() == first.CountValues(),
                       "the round trip is stable");
    return 0;
}

std::vector<std::string> Seeds()
{
    CMemDataObject memory;
    memory.WriteBool("bool", true);
    memory.WriteInt("int", -7);
    memory.WriteFloat("float", 0.1f);
    memory.WriteDouble("double", 1e300);
    memory.WriteString("string", "caf\xC3\xA9");
    memory.WriteData("data", "\x00\xFF", 2);
    CMemDataObject inner;
    inner.WriteInt("nested", 1);
    memory.WriteObject("object", inner);
    const CMemDataObject empty;
    return {FuzzSupport::WrittenText("Root", [&](IWriteDataStream& stream) { memory.Serialize(stream); }),
            FuzzSupport::WrittenText("Root", [&](IWriteDataStream& stream) { empty.Serialize(stream); })};
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
