// An ownership holder whose copies hold and own their own clone of the held object.
#pragma once

#include "core/ownership/TOwnership.h"

namespace Zindel::Core
{

// T offers `Clone() const`, returning a new object that the caller owns. Copying a holder
// never shares the pointer, so an owner that is copied takes its held object along.
template <class T>
class TOwnershipWithClone : public TOwnership<T>
{
public:
    TOwnershipWithClone() = default;
    TOwnershipWithClone(T* pointer, int owned) : TOwnership<T>(pointer, owned) {}

    TOwnershipWithClone(const TOwnershipWithClone& other) : TOwnership<T>(CloneOf(other.m_pointer), 1) {}

    TOwnershipWithClone& operator=(const TOwnershipWithClone& other)
    {
        if (this != &other)
        {
            T* clone = CloneOf(other.m_pointer);
            this->DestroyHeld();
            this->m_pointer = clone;
            this->m_owned = 1;
        }
        return *this;
    }

    TOwnershipWithClone(TOwnershipWithClone&&) noexcept = default;
    TOwnershipWithClone& operator=(TOwnershipWithClone&&) noexcept = default;

    ~TOwnershipWithClone() override = default;

private:
    static T* CloneOf(T* pointer) { return pointer != nullptr ? pointer->Clone() : nullptr; }
};

} // namespace Zindel::Core
