// Compiles what follows in the unit, up to dsp/VectorTargetEnd.h, for AVX-512 (the foundation and the
// doubleword and quadword instructions), as dsp/VectorTargetAvx2.h does for AVX2.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512dq"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq")
#pragma GCC diagnostic push
// GCC's AVX-512 conversions and extractions start from a deliberately undefined register, which its
// warnings take for an uninitialised read (-Wuninitialized where the build does not optimise fully).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
