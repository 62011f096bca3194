// A base class that only holds one member, so that a class can build that member before its later bases
// and hand them a reference to it.
#pragma once

#include <utility>

namespace Zindel::Core
{

// The tag N tells apart several holders of the same type among the bases of one class.
template <class T, int N>
class TRefHolder
{
public:
    template <class... Args>
    explicit TRefHolder(Args&&... args) : m_held(std::forward<Args>(args)...)
    {
    }
    TRefHolder(const TRefHolder&) = delete;
    TRefHolder& operator=(const TRefHolder&) = delete;
    ~TRefHolder() = default;

    T& GetHeld() { return m_held; }
    const T& GetHeld() const { return m_held; }

protected:
    T m_held;
};

} // namespace Zindel::Core
