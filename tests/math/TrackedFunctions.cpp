// The tracked test functions' stored forms and their registration with the object factory.
#include "TrackedFunctions.h"

#include "core/runtime/TObjectFactory.h"

namespace MathTests
{

// The one count shared by the three tracked classes. Each constructor or copy raises it and each
// destructor lowers it, so TrackedObjectsTest can compare it before and after a test.
int CLiveObjects::s_count = 0;

namespace
{

// Each registration runs during static initialisation of this file and binds a class to the
// interface it is created as. The results are kept only so that the calls run.
[[maybe_unused]] const bool kLineRegistered =
    Zindel::Runtime::RegisterObjectClass<CLine, Zindel::Math::IFunction>();
[[maybe_unused]] const bool kPlaneRegistered =
    Zindel::Runtime::RegisterObjectClass<CPlane, Zindel::Math::IBinaryFunction>();
[[maybe_unused]] const bool kNumberRegistered =
    Zindel::Runtime::RegisterObjectClass<CNumber, Zindel::Math::IConstant>();

} // namespace

// Both writes run even when the first one fails. The result is true only if both succeeded.
bool CLine::Serialize(Zindel::Serialization::IWriteDataStream& stream) const
{
    const bool slope = stream.WriteFloat("slope", m_slope);
    const bool offset = stream.WriteFloat("offset", m_offset);
    return slope && offset;
}

bool CLine::DeSerialize(const Zindel::Serialization::IReadDataStream& stream)
{
    // Both reads are attempted even when the first fails, so one field may already hold a new
    // value when false comes back.
    const bool slope = stream.ReadFloat("slope", m_slope);
    const bool offset = stream.ReadFloat("offset", m_offset);
    return slope && offset;
}

bool CPlane::Serialize(Zindel::Serialization::IWriteDataStream& stream) const
{
    const bool a = stream.WriteFloat("a", m_a);
    const bool b = stream.WriteFloat("b", m_b);
    return a && b;
}

bool CPlane::DeSerialize(const Zindel::Serialization::IReadDataStream& stream)
{
    // Both reads are attempted here too, so a stream holding only "a" updates m_a and still
    // reports failure.
    const bool a = stream.ReadFloat("a", m_a);
    const bool b = stream.ReadFloat("b", m_b);
    return a && b;
}

bool CNumber::Serialize(Zindel::Serialization::IWriteDataStream& stream) const
{
    // One key, so the write's result is returned unchanged.
    return stream.WriteFloat("number", m_value);
}

bool CNumber::DeSerialize(const Zindel::Serialization::IReadDataStream& stream)
{
    return stream.ReadFloat("number", m_value);
}

} // namespace MathTests
