// Ends the region that dsp/VectorTargetAvx2.h or dsp/VectorTargetAvx512.h began.
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif
