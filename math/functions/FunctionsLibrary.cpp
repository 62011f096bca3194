// The scalar functions of one and two single-precision variables, and the range conversions.
#include "math/functions/FunctionsLibrary.h"

#include <cmath>
#include <cstdint>

namespace Zindel::Math::FunctionsLibrary
{

namespace
{

float FromBool(bool value)
{
    return value ? 1.0f : 0.0f;
}

// True when the value is neither 0 nor NaN (NaN compares neither below nor above 0).
bool IsTrue(float value)
{
    return value < 0.0f || value > 0.0f;
}

// ln(base * x + 1) / ln(base + 1): 0 at 0, 1 at 1.
float NormLogOfBase(float x, float base)
{
    return std::log(base * x + 1.0f) / std::log(base + 1.0f);
}

// The inverse of NormLogOfBase: (exp(ln(base + 1) * x) - 1) / base, the division made as a product
// with the rounded reciprocal.
float NormExpOfBase(float x, float base, float reciprocal)
{
    return (std::exp(std::log(base + 1.0f) * x) - 1.0f) * reciprocal;
}

} // namespace

float Identity(float x)
{
    return x;
}

float Negate(float x)
{
    return -x;
}

float Square(float x)
{
    return x * x;
}

float SquareRoot(float x)
{
    return x <= 0.0f ? 0.0f : std::sqrt(x);
}

float Exp(float x)
{
    return std::exp(x);
}

float Log(float x)
{
    return std::log(x);
}

float NormExp(float x)
{
    return std::exp(std::log(2.0f) * x) - 1.0f;
}

float NormLog(float x)
{
    return std::log(x + 1.0f) / std::log(2.0f);
}

float NormExp1(float x)
{
    return NormExpOfBase(x, 10.0f, 0.1f);
}

float NormLog1(float x)
{
    return NormLogOfBase(x, 10.0f);
}

float NormExp2(float x)
{
    return NormExpOfBase(x, 100.0f, 0.01f);
}

float NormLog2(float x)
{
    return NormLogOfBase(x, 100.0f);
}

float NormExp3(float x)
{
    return NormExpOfBase(x, 1000.0f, 0.001f);
}

float NormLog3(float x)
{
    return NormLogOfBase(x, 1000.0f);
}

float TodB(float x)
{
    return static_cast<float>(20.0 * std::log10(static_cast<double>(x)));
}

float FromdB(float x)
{
    return std::pow(10.0f, 0.05f * x);
}

float Not(float x)
{
    return FromBool(!IsTrue(x));
}

float Cos(float x)
{
    return std::cos(x);
}

float Sin(float x)
{
    return std::sin(x);
}

float Tan(float x)
{
    return std::tan(x);
}

float Cosh(float x)
{
    return std::cosh(x);
}

float Sinh(float x)
{
    return std::sinh(x);
}

float Tanh(float x)
{
    return std::tanh(x);
}

float Floor(float x)
{
    return std::floor(x);
}

float Ceil(float x)
{
    return std::ceil(x);
}

float Round(float x)
{
    // From 2^23 on every float is whole; below it the sum fits a 32-bit integer. Converting NaN or a
    // larger value to an integer would be undefined.
    constexpr float kWholeFrom = 8388608.0f;
    if (std::isnan(x) || std::fabs(x) >= kWholeFrom)
    {
        return x;
    }
    // In double precision, so the largest float below 0.5 does not round up to 1.
    const double widened = x;
    const double shifted = x > 0.0f ? widened + 0.5 : widened - 0.5;
    return static_cast<float>(static_cast<int32_t>(shifted));
}

float Abs(float x)
{
    return std::fabs(x);
}

float Sum(float x, float y)
{
    return x + y;
}

float Difference(float x, float y)
{
    return x - y;
}

float Product(float x, float y)
{
    return x * y;
}

float Division(float x, float y)
{
    return x / y;
}

float Power(float x, float y)
{
    return std::pow(x, y);
}

float Average(float x, float y)
{
    return (x + y) * 0.5f;
}

float Distance(float x, float y)
{
    return std::fabs(x - y);
}

float Module(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

float Min(float x, float y)
{
    return y >= x ? x : y;
}

float Max(float x, float y)
{
    return x >= y ? x : y;
}

float Equality(float x, float y)
{
    return FromBool(!(x < y || x > y));
}

float NotEqual(float x, float y)
{
    return FromBool(x < y || x > y);
}

float LowerThan(float x, float y)
{
    return FromBool(!(x >= y));
}

float LowerThanEqual(float x, float y)
{
    return FromBool(!(x > y));
}

float GreaterThan(float x, float y)
{
    return FromBool(x > y);
}

float GreaterThanEqual(float x, float y)
{
    return FromBool(x >= y);
}

float And(float x, float y)
{
    return FromBool(IsTrue(x) && IsTrue(y));
}

float Or(float x, float y)
{
    return FromBool(IsTrue(x) || IsTrue(y));
}

float X(float x, float)
{
    return x;
}

float Y(float, float y)
{
    return y;
}

float Normalize(float x, float min, float max)
{
    if (max < min || max > min)
    {
        return (x - min) / (max - min);
    }
    return x - min;
}

float Denormalize(float t, float min, float max)
{
    return (max - min) * t + min;
}

} // namespace Zindel::Math::FunctionsLibrary
