// The parameters of the shelf sections.
#include "dsp/CShelfTuple.h"

#include "math/functions/FunctionsLibrary.h"

namespace Zindel::Audio::DSP::Filters
{

std::array<DataModel::Objects::CParamInfo, CShelfTuple::kParamCount> CShelfTuple::ParamDescriptions()
{
    using DataModel::Objects::CParamInfo;
    using DataModel::Objects::ParamKind::kReal;
    return {CParamInfo(kReal, "Frequency", "Hz", "", nullptr, 10.0f, 22000.0f, 500.0f, true),
            CParamInfo(kReal, "Gain", "dB", "", nullptr, -40.0f, 40.0f, 0.0f, true)};
}

CShelfTuple CShelfTuple::Make(float w, float gain)
{
    // A quarter of the dB before FromdB gives s = 10^(gain / 80), whose square is the amplitude
    // 10^(gain / 40); e.g. 20 dB gives s of about 1.78.
    return {w, Math::FunctionsLibrary::FromdB(0.25f * gain)};
}

} // namespace Zindel::Audio::DSP::Filters
