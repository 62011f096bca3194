// The constant function of one variable: its registration and stored form.
#include "math/constants/CConstantFunction.h"

#include "core/runtime/TObjectFactory.h"
#include "core/serialization/IReadWriteDataStream.h"

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kConstantFunctionRegistered =
    Runtime::RegisterObjectClass<CConstantFunction, IFunction>();

} // namespace

bool CConstantFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteFloat("value", m_value);
}

bool CConstantFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return stream.ReadFloat("value", m_value);
}

} // namespace Zindel::Math
