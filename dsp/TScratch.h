// Room on the stack for values that are written before they are read.
#pragma once

#include <type_traits>

namespace Zindel::Audio::DSP
{

// N values of T left uninitialised: the ramps write every frame's values before reading them, and
// clearing the room first would cost the audio thread a good part of what computing them does.
template <class T, int N>
class TScratch
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "the values are copied in and never destroyed");

public:
    TScratch() {}

    T* Data() { return m_values; }

private:
    union
    {
        T m_values[N];
    };
};

} // namespace Zindel::Audio::DSP
