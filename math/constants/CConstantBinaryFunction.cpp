// The constant function of two variables: its registration and stored form.
#include "math/constants/CConstantBinaryFunction.h"

#include "core/runtime/TObjectFactory.h"
#include "core/serialization/IReadWriteDataStream.h"

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kConstantBinaryFunctionRegistered =
    Runtime::RegisterObjectClass<CConstantBinaryFunction, IBinaryFunction>();

} // namespace

bool CConstantBinaryFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_value);
}

bool CConstantBinaryFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return stream.ReadFloat("value", m_value);
}

} // namespace Zindel::Math
