// The input and output descriptions of a filter.
#include "dsp/CProcessInfo.h"

namespace Zindel::Audio::DSP
{

CProcessInfo::CProcessInfo(int inputCount, int outputCount, const CInputInfo* inputs,
                           const COutputInfo* outputs)
{
    // Each description first takes the default name and empty comment; a given array then
    // overwrites them through CopyFrom with entry i, so it must hold at least as many entries as
    // the count.
    m_inputs.SetCount(inputCount);
    for (int i = 0; i < m_inputs.GetCount(); ++i)
    {
        CInputInfo& input = m_inputs.GetVector()[i];
        input.SetName("In");
        input.SetComment("");
        if (inputs != nullptr)
        {
            input.CopyFrom(inputs[i]);
        }
    }
    // Outputs follow the same steps, named "Out".
    m_outputs.SetCount(outputCount);
    for (int i = 0; i < m_outputs.GetCount(); ++i)
    {
        COutputInfo& output = m_outputs.GetVector()[i];
        output.SetName("Out");
        output.SetComment("");
        if (outputs != nullptr)
        {
            output.CopyFrom(outputs[i]);
        }
    }
}

} // namespace Zindel::Audio::DSP
