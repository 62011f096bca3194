// The stored constant value: its registration and stored form.
#include "math/constants/CConstant.h"

#include "core/runtime/TObjectFactory.h"
#include "core/serialization/IReadWriteDataStream.h"

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kConstantRegistered = Runtime::RegisterObjectClass<CConstant, IConstant>();

} // namespace

bool CConstant::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_value);
}

bool CConstant::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return stream.ReadFloat("value", m_value);
}

} // namespace Zindel::Math
