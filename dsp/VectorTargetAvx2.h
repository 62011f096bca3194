// Compiles what follows in the unit, up to dsp/VectorTargetEnd.h, for AVX2. Included after the headers
// whose inline code must stay plain, so that no inline function of theirs can be emitted with instructions
// that an older CPU lacks. No include guard: a unit includes it once, around its vector kernels.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#pragma GCC diagnostic push
#endif
