// Uniform random values for randomised built-in presets, from the C library's generator.
#pragma once

namespace Zindel::Audio::Plugin
{

// Holds no state: the C library's generator is process-wide and not locked.
class CRandomGenerator
{
public:
    // Seeds the generator from the processor clock, then from its own first draw, and skips a few
    // draws (0 to 9), so that presets applied in quick succession still differ.
    CRandomGenerator();

    // min + r * ((max - min) * 2^-31) in single precision for the next draw r: a value from min up to
    // max, which only the rounding of the largest draws reaches.
    float GetRandomValue(float min, float max) const;
};

} // namespace Zindel::Audio::Plugin
