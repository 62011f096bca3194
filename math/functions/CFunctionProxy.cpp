// The function proxy: forwarding, replacing the target, storing it.
#include "math/functions/CFunctionProxy.h"

#include "core/runtime/TObjectFactory.h"
#include "math/functions/OperandDeletion.h"
#include "math/functions/TFunction.h"
#include "math/functions/TypedOperands.h"

#include <memory>

namespace Zindel::Math
{

namespace
{

[[maybe_unused]] const bool kFunctionProxyRegistered =
    Runtime::RegisterObjectClass<CFunctionProxy, IFunction>();

} // namespace

CFunctionProxy::CFunctionProxy(const IFunction* target, int owned)
{
    // Going through SetFunction means a null target is replaced by the shared identity here as
    // well.
    SetFunction(target, owned);
}

CFunctionProxy::~CFunctionProxy()
{
    DeleteHeldOperand(m_function);
}

bool CFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The target is never null, so a proxy with no target set stores the shared identity.
    return WriteOperand(stream, "value", m_function.Get());
}

IFunction* CFunctionProxy::Clone() const
{
    return new CFunctionProxy(*this);
}

bool CFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
    std::unique_ptr<IFunction> target = ReadOperand<IFunction>(stream, "value");
    if (target == nullptr)
    {
        // The proxy falls back to the shared identity, not owned, so GetValue still has a target
        // after a failed read.
        m_function.Reset(SharedIdentity(), 0);
        return false;
    }
    // release() hands the object to m_function as owned, so the unique_ptr does not delete it as
    // well.
    m_function.Reset(target.release(), 1);
    return true;
}

void CFunctionProxy::SetFunction(const IFunction* target, int owned)
{
    if (target == nullptr)
    {
        // The owned argument is ignored here; the shared identity is held with 0 so the proxy
        // never destroys it.
        m_function.Reset(SharedIdentity(), 0);
        return;
    }
    m_function.Reset(target, owned);
}

} // namespace Zindel::Math
