// The factory of one class handed out as one interface, and the one-line registration of a class.
#pragma once

#include "core/runtime/CObjectsFactory.h"
#include "core/runtime/IObjectFactory.h"
#include "core/runtime/TIdOf.h"

#include <cstring>

namespace Zindel::Runtime
{

// C is default-constructible and carries `kClassId`; I is C itself or an interface of C. The factory
// holds no data: its one instance per pair lives from first use to exit.
template <class C, class I = C>
class TObjectFactory : public virtual IObjectFactory
{
public:
    static TObjectFactory* GetInstance()
    {
        static TObjectFactory instance;
        return &instance;
    }

    // Ids are compared as exact texts; a null id counts as "".
    void* Create(const char* classId, const char* interfaceId) override
    {
        if (!SameId(classId, C::kClassId) || !SameId(interfaceId, TIdOf<I>::kId))
        {
            return nullptr;
        }
        // The caller casts the pointer back to I, so hand out the I part of the object.
        return static_cast<I*>(new C());
    }

    void* Create(const char* classId) override { return Create(classId, classId); }
    ~TObjectFactory() override = default;

private:
    static bool SameId(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }
};

// Registers C under (its class id, its class id) and, for each interface I, under (its class id, I's
// id). Called once beside the class, in its unit's static initialiser:
//     [[maybe_unused]] const bool kRegistered = Runtime::RegisterObjectClass<CFoo, IFoo>();
// True when every key was new.
template <class C, class... I>
bool RegisterObjectClass()
{
    const bool asItself =
        RegisterObjectFactory(C::kClassId, C::kClassId, TObjectFactory<C, C>::GetInstance());
    // A fold over & rather than &&, so that every registration runs.
    const bool asInterfaces =
        (true & ... & RegisterObjectFactory(C::kClassId, TIdOf<I>::kId, TObjectFactory<C, I>::GetInstance()));
    return asItself && asInterfaces;
}

} // namespace Zindel::Runtime
