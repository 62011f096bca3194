// The interface of everything that creates objects from a class id and an interface id.
#pragma once

namespace Zindel::Runtime
{

// The result is a new object seen as the requested interface (cast the pointer to exactly that
// interface), owned by the caller; null when the pair is not one this factory makes.
class IObjectFactory
{
public:
    virtual void* Create(const char* classId, const char* interfaceId) = 0;
    // The class requested as itself: Create(classId, classId).
    virtual void* Create(const char* classId) = 0;
    virtual ~IObjectFactory() = default;
};

} // namespace Zindel::Runtime
