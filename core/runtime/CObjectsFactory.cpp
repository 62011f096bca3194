// The process-wide object registry.
#include "core/runtime/CObjectsFactory.h"

namespace Zindel::Runtime
{

namespace
{

// The initial bucket count handed to the map's constructor; the map still rehashes as entries are
// added.
constexpr size_t kInitialBuckets = 193;

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

CObjectsFactory::CObjectsFactory() : m_factories(kInitialBuckets) {}

CObjectsFactory* CObjectsFactory::GetInstance()
{
    // A function-local static, built on the first call (thread-safe since C++11) and destroyed at
    // exit.
    static CObjectsFactory instance;
    return &instance;
}

size_t CObjectsFactory::CKeyHash::operator()(const std::string& key) const
{
    size_t h = 0;
    for (const char c : key)
    {
        // Unsigned arithmetic wraps on overflow. For the key "a-b": 97, then 5 * 97 + 45 = 530,
        // then 5 * 530 + 98 = 2748.
        h = 5 * h + static_cast<unsigned char>(c);
    }
    return h;
}

std::string CObjectsFactory::MakeKey(const char* classId, const char* interfaceId)
{
    // A null class id and the interface id "X" give the key "-X".
    std::string key = OrEmpty(classId);
    key += '-';
    key += OrEmpty(interfaceId);
    return key;
}

bool CObjectsFactory::Register(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    if (factory == nullptr)
    {
        return false;
    }
    return m_factories.emplace(MakeKey(classId, interfaceId), factory).second;
}

void* CObjectsFactory::Create(const char* classId, const char* interfaceId)
{
    const auto found = m_factories.find(MakeKey(classId, interfaceId));
    // The found factory receives the ids as the caller passed them, nulls included, not the built
    // key.
    return found != m_factories.end() ? found->second->Create(classId, interfaceId) : nullptr;
}

void* CObjectsFactory::Create(const char* classId)
{
    return Create(classId, classId);
}

bool RegisterObjectFactory(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
    return CObjectsFactory::GetInstance()->Register(classId, interfaceId, factory);
}

void* CreateObject(const char* classId, const char* interfaceId)
{
    return CObjectsFactory::GetInstance()->Create(classId, interfaceId);
}

} // namespace Zindel::Runtime
