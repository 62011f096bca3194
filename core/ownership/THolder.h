// A base class that embeds one object, constructed before and destroyed after the classes derived from it.
#pragma once

#include <utility>

namespace Zindel::Core
{

// Deriving from the holder first lets a later base keep a reference to the held object from its own
// constructor on. Tag tells apart two holders of one type in the same class.
template <class T, int Tag = 0>
class THolder
{
public:
    template <class... TArgs>
    explicit THolder(TArgs&&... args) : m_held(std::forward<TArgs>(args)...)
    {
    }

    T& GetHeld() { return m_held; }
    const T& GetHeld() const { return m_held; }

private:
    T m_held;
};

} // namespace Zindel::Core
