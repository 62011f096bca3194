// The function of two variables that forwards every evaluation to a target that can be replaced.
#pragma once

#include "core/ownership/TOwnershipWithClone.h"
#include "math/functions/IBinaryFunction.h"

namespace Zindel::Math
{

// The target is never null: without one the proxy forwards to the shared mean of x and y.
class CBinaryFunctionProxy : public virtual IBinaryFunction
{
public:
    static constexpr const char* kClassId = "{3F409A8F-20F5-4531-80DA-99441215C125}";

    // owned is tested against 1; a null target is the shared mean, not owned.
    explicit CBinaryFunctionProxy(const IBinaryFunction* target = nullptr, int owned = 0);
    // The copy owns a clone of the target, whatever the source owns.
    CBinaryFunctionProxy(const CBinaryFunctionProxy& other) = default;
    CBinaryFunctionProxy& operator=(const CBinaryFunctionProxy&) = delete;

    // The target under "value", as a typed object.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CBinaryFunctionProxy() override;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x, float y) const override { return m_function.Get()->GetValue(x, y); }
    IBinaryFunction* Clone() const override;
    // The stored target becomes the target, owned; when none can be read (or none was stored) the
    // target becomes the shared mean and the read fails.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Replaces the target; the old one is destroyed when owned, unless it is the new one.
    void SetFunction(const IBinaryFunction* target, int owned);

private:
    Core::TOwnershipWithClone<const IBinaryFunction> m_function;
};

} // namespace Zindel::Math
