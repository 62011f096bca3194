// Uniform random values for randomised built-in presets, from the C library's generator.
#include "plugin/presets/CRandomGenerator.h"

#include <cstdlib>
#include <ctime>

namespace Zindel::Audio::Plugin
{

namespace
{

// The generator's draws lie in [0, 2^31 - 1].
constexpr float kDrawScale = 1.0f / 2147483648.0f;

} // namespace

CRandomGenerator::CRandomGenerator()
{
    std::srand(static_cast<unsigned>(std::clock()));
    std::srand(static_cast<unsigned>(std::rand()));
    const int skipped = std::rand() % 10;
    for (int i = 0; i < skipped; ++i)
    {
        std::rand();
    }
}

float CRandomGenerator::GetRandomValue(float min, float max) const
{
    return min + static_cast<float>(std::rand()) * ((max - min) * kDrawScale);
}

} // namespace Zindel::Audio::Plugin
