// The proxy of a function of two variables: forwarding, replacing the target, storing it.
#include "math/functions/CBinaryFunctionProxy.h"

#include "core/runtime/TObjectFactory.h"
#include "math/functions/OperandDeletion.h"
#include "math/functions/TBinaryFunction.h"
#include "math/functions/TypedOperands.h"

#include <memory>

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kBinaryFunctionProxyRegistered =
    Runtime::RegisterObjectClass<CBinaryFunctionProxy, IBinaryFunction>();

} // namespace

CBinaryFunctionProxy::CBinaryFunctionProxy(const IBinaryFunction* target, int owned)
{
    // The constructor goes through SetFunction, so a null target becomes the shared mean and never
    // a null pointer.
    SetFunction(target, owned);
}

CBinaryFunctionProxy::~CBinaryFunctionProxy()
{
    DeleteHeldOperand(m_function);
}

bool CBinaryFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Only the target is written, not its ownership flag; reading it back always makes the target
    // owned.
    return WriteOperand(stream, "value", m_function.Get());
}

IBinaryFunction* CBinaryFunctionProxy::Clone() const
{
    return new CBinaryFunctionProxy(*this);
}

bool CBinaryFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
    std::unique_ptr<IBinaryFunction> target = ReadOperand<IBinaryFunction>(stream, "value");
    if (target == nullptr)
    {
        // After a failed read the proxy forwards to the shared mean, held with flag 0 so it is
        // never deleted.
        m_function.Reset(SharedAverage(), 0);
        return false;
    }
    m_function.Reset(target.release(), 1);
    return true;
}

void CBinaryFunctionProxy::SetFunction(const IBinaryFunction* target, int owned)
{
    // A null target ignores owned and falls back to the shared mean, not owned.
    if (target == nullptr)
    {
        m_function.Reset(SharedAverage(), 0);
        return;
    }
    m_function.Reset(target, owned);
}

} // namespace Zindel::Math
