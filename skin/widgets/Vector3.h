// A point or direction in space: three coordinates.
#pragma once

namespace VMath
{

template <class T>
struct Vector3
{
    T x{};
    T y{};
    T z{};
};

} // namespace VMath
