// A pointer to an object together with the flag that says whether the holder deletes it.
#pragma once

#include "core/ownership/IVoid.h"

namespace Zindel::Core
{

// The owned flag is an int tested against 1: any other value means the holder only refers
// to the object. A holder cannot be copied (two owners would delete twice); moving hands
// the object and the flag over and leaves the source empty.
template <class T>
class TOwnership : public virtual IVoid
{
public:
    TOwnership() = default;
    TOwnership(T* pointer, int owned) : m_pointer(pointer), m_owned(owned) {}

    TOwnership(const TOwnership&) = delete;
    TOwnership& operator=(const TOwnership&) = delete;

    TOwnership(TOwnership&& other) noexcept : m_pointer(other.m_pointer), m_owned(other.m_owned)
    {
        other.m_pointer = nullptr;
        other.m_owned = 0;
    }

    TOwnership& operator=(TOwnership&& other) noexcept
    {
        if (this != &other)
        {
            DestroyHeld();
            m_pointer = other.m_pointer;
            m_owned = other.m_owned;
            other.m_pointer = nullptr;
            other.m_owned = 0;
        }
        return *this;
    }

    ~TOwnership() override { DestroyHeld(); }

    const void* GetConstPointer() const override { return m_pointer; }
    void* GetPointer() override { return const_cast<void*>(static_cast<const void*>(m_pointer)); }

    T* Get() const { return m_pointer; }
    bool IsOwned() const { return m_owned == 1; }

    // Holds the new pointer and flag; the object held before is destroyed when it was owned, unless it
    // is the new object itself, which stays alive under the new flag.
    void Reset(T* pointer, int owned)
    {
        if (pointer != m_pointer)
        {
            DestroyHeld();
        }
        m_pointer = pointer;
        m_owned = owned;
    }

protected:
    void DestroyHeld()
    {
        if (m_owned == 1 && m_pointer != nullptr)
        {
            delete m_pointer;
        }
        m_pointer = nullptr;
    }

    T* m_pointer = nullptr;
    int m_owned = 0;
};

} // namespace Zindel::Core
