// An IDestroy that deletes one object of any class, for lists that destroy what they hold.
#pragma once

#include "core/ownership/IDestroy.h"

namespace Zindel::CoreUtilities
{

// Lets an object without an IDestroy base go on a destroy list. T must have a virtual destructor when
// the object is of a class derived from T. A null pointer is allowed and deletes nothing.
template <class T>
class TDestroyAdapter : public virtual Core::IDestroy
{
public:
    explicit TDestroyAdapter(T* object) : m_object(object) {}
    TDestroyAdapter(const TDestroyAdapter&) = delete;
    TDestroyAdapter& operator=(const TDestroyAdapter&) = delete;
    ~TDestroyAdapter() override { delete m_object; }

private:
    T* m_object;
};

} // namespace Zindel::CoreUtilities
