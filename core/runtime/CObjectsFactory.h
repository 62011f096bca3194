// The process-wide registry that creates objects from a (class id, interface id) pair.
#pragma once

#include "core/runtime/IObjectFactory.h"
#include "core/runtime/TIdOf.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace Zindel::Runtime
{

// Keys are the class id, "-" and the interface id, compared as exact texts; a null id counts as "".
// The registry does not own the factories registered with it. Registration runs during static
// initialisation; afterwards lookups only read the map, so it takes no lock.
class CObjectsFactory : public virtual IObjectFactory
{
public:
    // Made on the first call, so registrations from any unit's static initialiser find it.
    static CObjectsFactory* GetInstance();

    // Inserts the factory unless the key is taken (the first registration stays); true when inserted.
    // A null factory is refused.
    bool Register(const char* classId, const char* interfaceId, IObjectFactory* factory);

    // The registered factory's object, or null when nobody registered the pair.
    void* Create(const char* classId, const char* interfaceId) override;
    void* Create(const char* classId) override;
    ~CObjectsFactory() override = default;

    CObjectsFactory(const CObjectsFactory&) = delete;
    CObjectsFactory& operator=(const CObjectsFactory&) = delete;

private:
    CObjectsFactory();

    // h := 5 * h + c over the key's bytes.
    struct CKeyHash
    {
        size_t operator()(const std::string& key) const;
    };

    static std::string MakeKey(const char* classId, const char* interfaceId);

    std::unordered_map<std::string, IObjectFactory*, CKeyHash> m_factories;
};

// What static initialisers call: Register on the process-wide registry.
bool RegisterObjectFactory(const char* classId, const char* interfaceId, IObjectFactory* factory);

// A new object of the class, seen as the interface, from the process-wide registry; the caller owns
// it. Null when the pair is not registered.
void* CreateObject(const char* classId, const char* interfaceId);

// The same, typed: I is an interface with `kInterfaceId`, or a class asked for as itself.
template <class I>
I* CreateObject(const char* classId)
{
    return static_cast<I*>(CreateObject(classId, TIdOf<I>::kId));
}

} // namespace Zindel::Runtime
