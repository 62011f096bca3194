// The response curve kinds and the pair of functions of one variable each kind stands for.
#pragma once

#include "core/utilities/TEnumRange.h"

namespace Zindel::Math
{
class IFunction;
} // namespace Zindel::Math

namespace Zindel::DataModel::Objects
{

// Kinds k and 12 - k are each other's inverse; Log0, Linear and Exp0 are the identity. The type is an
// int, so that any stored kind, one outside the table too, is a value of it until it is checked.
enum EParamValueCurve : int
{
    kCurveLog3 = 0,
    kCurveLog2 = 1,
    kCurveLog1 = 2,
    kCurveLog0 = 3,
    kCurveSquareRoot = 4,
    kCurveLog = 5,
    kCurveLinear = 6,
    kCurveExp = 7,
    kCurveSquare = 8,
    kCurveExp0 = 9,
    kCurveExp1 = 10,
    kCurveExp2 = 11,
    kCurveExp3 = 12,
};

inline constexpr int kValueCurveCount = 13;

// The forward and inverse functions of a kind, process-wide objects that the caller never destroys. A
// kind outside 0 to 12 gives the identity pair.
void GetValueCurveFunctions(int kind, const Math::IFunction*& forward, const Math::IFunction*& inverse);

// The kind's name as settings store it ("Log3" ... "Exp3"); null outside 0 to 12.
const char* GetValueCurveName(int kind);

} // namespace Zindel::DataModel::Objects

namespace Zindel::Core
{

template <>
struct TEnumRange<DataModel::Objects::EParamValueCurve>
{
    static constexpr auto kFirst = DataModel::Objects::kCurveLog3;
    static constexpr auto kLast = DataModel::Objects::kCurveExp3;
};

} // namespace Zindel::Core
