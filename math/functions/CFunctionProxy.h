// The function of one variable that forwards every evaluation to a target that can be replaced.
#pragma once

#include "core/ownership/TOwnershipWithClone.h"
#include "math/functions/IFunction.h"

namespace Zindel::Math
{

// The target is never null: without one the proxy forwards to the shared identity function.
class CFunctionProxy : public virtual IFunction
{
public:
    static constexpr const char* kClassId = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";

    // owned is tested against 1; a null target is the shared identity, not owned.
    explicit CFunctionProxy(const IFunction* target = nullptr, int owned = 0);
    // The copy owns a clone of the target, whatever the source owns.
    CFunctionProxy(const CFunctionProxy& other) = default;
    CFunctionProxy& operator=(const CFunctionProxy&) = delete;

    // The target under "value", as a typed object.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CFunctionProxy() override;
    const char* GetTypeId() const override { return kClassId; }
    float GetValue(float x) const override { return m_function.Get()->GetValue(x); }
    IFunction* Clone() const override;
    // The stored target becomes the target, owned; when none can be read (or none was stored) the
    // target becomes the shared identity and the read fails.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Replaces the target; the old one is destroyed when owned, unless it is the new one.
    void SetFunction(const IFunction* target, int owned);

private:
    Core::TOwnershipWithClone<const IFunction> m_function;
};

} // namespace Zindel::Math
