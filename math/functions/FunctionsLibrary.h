// The scalar functions of one and two single-precision variables, and the range conversions.
#pragma once

namespace Zindel::Math
{

// The signatures that the function objects take as template arguments.
using UnaryLibraryFunction = float (*)(float);
using BinaryLibraryFunction = float (*)(float, float);

namespace FunctionsLibrary
{

float Identity(float x);
// Flips the sign bit: 0 gives -0.
float Negate(float x);
float Square(float x);
// 0 for x <= 0, so no root of a negative number is taken; NaN stays NaN.
float SquareRoot(float x);
float Exp(float x);
float Log(float x);

// Curves from [0, 1] onto [0, 1] (0 at 0, 1 at 1) with a growing bend; each NormExp is the inverse of
// the NormLog of the same number.
float NormExp(float x);
float NormLog(float x);
float NormExp1(float x);
float NormLog1(float x);
float NormExp2(float x);
float NormLog2(float x);
float NormExp3(float x);
float NormLog3(float x);

// 20 log10(x), in double precision; FromdB is 10^(0.05 x) in single precision, so the two are not
// exact inverses.
float TodB(float x);
float FromdB(float x);

// 1 when x is 0 or NaN, otherwise 0.
float Not(float x);
float Cos(float x);
float Sin(float x);
float Tan(float x);
float Cosh(float x);
float Sinh(float x);
float Tanh(float x);
float Floor(float x);
float Ceil(float x);
// Halves away from zero (2.5 gives 3, -2.5 gives -3); a zero result is +0. NaN stays NaN, and a value
// of magnitude 2^23 or more, already whole, is returned as it is.
float Round(float x);
// Clears the sign bit.
float Abs(float x);

float Sum(float x, float y);
float Difference(float x, float y);
float Product(float x, float y);
// No test for y = 0: an infinity, or NaN for 0 / 0.
float Division(float x, float y);
float Power(float x, float y);
float Average(float x, float y);
float Distance(float x, float y);
// sqrt(x * x + y * y) in single precision, without scaling against overflow.
float Module(float x, float y);
// Min and Max give y when either operand is NaN, and x when x equals y.
float Min(float x, float y);
float Max(float x, float y);

// Comparisons and logical functions give exactly 0 or 1. With a NaN operand Equality, LowerThan and
// LowerThanEqual give 1, NotEqual, GreaterThan and GreaterThanEqual 0: each of the first three is the
// negation of one of the last three. An operand of And and Or is true when it is neither 0 nor NaN.
float Equality(float x, float y);
float NotEqual(float x, float y);
float LowerThan(float x, float y);
float LowerThanEqual(float x, float y);
float GreaterThan(float x, float y);
float GreaterThanEqual(float x, float y);
float And(float x, float y);
float Or(float x, float y);

float X(float x, float y);
float Y(float x, float y);

// (x - min) / (max - min); x - min, without division, when max equals min or either is NaN.
float Normalize(float x, float min, float max);
// (max - min) * t + min.
float Denormalize(float t, float min, float max);

} // namespace FunctionsLibrary
} // namespace Zindel::Math
