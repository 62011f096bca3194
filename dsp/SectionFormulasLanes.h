// The sections' coefficient formulas over vectors of lanes. Each unit that includes this compiles its own
// copy (everything here has internal linkage), for the instruction set the unit is built for.
#pragma once

namespace Zindel::Audio::DSP::Filters::Formulas
{

namespace
{

// Vectors of two, four and eight doubles, without the attributes of the intrinsics' types (which a template
// argument would drop); they convert to and from those types freely.
using CTwoLanes = double __attribute__((vector_size(16)));
using CFourLanes = double __attribute__((vector_size(32)));
using CEightLanes = double __attribute__((vector_size(64)));

// One section's five coefficients, one frame or section per lane.
template <class V>
struct TCoefficientLanes
{
    V b0, b1, b2, a1, a2;
};

// LowShelfCoefficients on every lane (V a vector of doubles): s and A are the shelf's s and the float
// product s * s, widened. The same operations in the same order, so each lane gets the scalar bits. With
// the cosine negated, and b1 and a1 negated after, they are HighShelfCoefficients: negation is exact in
// every product, sum and quotient.
template <class V>
[[gnu::always_inline]] inline TCoefficientLanes<V> LowShelfLanes(V sine, V cosine, V s, V A)
{
    const V q = (sine * 1.4142135623730951) * s;
    const V plus = A + 1.0;
    const V minus = A - 1.0;
    const V minusC = minus * cosine;
    const V plusC = plus * cosine;
    const V a0 = (plus + minusC) + q;
    return {(A * ((plus - minusC) + q)) / a0, ((2.0 * A) * (minus - plusC)) / a0,
            (A * ((plus - minusC) - q)) / a0, (2.0 * (minus + plusC)) / a0, (-((plus + minusC) - q)) / a0};
}

// PeakCoefficients on every lane: h and A are the peak's, widened.
template <class V>
[[gnu::always_inline]] inline TCoefficientLanes<V> PeakLanes(V sine, V cosine, V h, V A)
{
    const V alpha = h * sine;
    const V alphaOverA = alpha / A;
    const V g = 1.0 / (1.0 + alphaOverA);
    const V alphaA = alpha * A;
    return {(1.0 + alphaA) * g, (-2.0 * cosine) * g, (1.0 - alphaA) * g, (2.0 * cosine) * g,
            (alphaOverA - 1.0) * g};
}

} // namespace

} // namespace Zindel::Audio::DSP::Filters::Formulas
