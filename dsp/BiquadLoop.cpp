// The biquad's loop with fixed coefficients.
#include "dsp/BiquadLoop.h"

namespace Zindel::Audio::DSP::Algorithm
{

void ProcessBiquad(const CBiquadCoefficients& k, CBiquadMemory& m, const float* in, long inStride, float* out,
                   long outStride, int count)
{
    // Local copies, so the compiler keeps them in registers whatever the buffers may alias.
    const CBiquadCoefficients coefficients = k;
    CBiquadMemory memory = m;
    for (int i = 0; i < count; ++i)
    {
        out[i * outStride] = BiquadStep(coefficients, memory, static_cast<double>(in[i * inStride]));
    }
    m = memory;
}

} // namespace Zindel::Audio::DSP::Algorithm
