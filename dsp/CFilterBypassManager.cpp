// The bypass fade.
#include "dsp/CFilterBypassManager.h"

#include "dsp/AudioStreamFunctions.h"
#include "dsp/CEmptyStreams.h"
#include "dsp/IProcessInfo.h"

#include <algorithm>

namespace Zindel::Audio::DSP
{

void CFilterBypassManagerBase::SetSampleRate(double rate)
{
    m_sampleRate = rate;
    m_fading = false;
    // No fade survives a new rate: the mix jumps to 1 when active and to 0 when bypassed.
    m_mix = m_active ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetFadeDuration(float milliseconds)
{
    double step = 0.0;
    if (m_sampleRate > 0.0 && milliseconds > 0.0f)
    {
        // The per-sample change of the mix: 10 ms at 48000 Hz is 480 samples, a step of about
        // 0.00208.
        step = 1.0 / (milliseconds * static_cast<double>(0.001f) * m_sampleRate);
    }
    // The step is signed toward the current state's bound: up to 1 while active, down to 0 while
    // bypassed.
    m_step = static_cast<float>(m_active ? step : -step);
}

void CFilterBypassManagerBase::SetBypass(bool bypass)
{
    // An unchanged state returns here, so the step's sign is not flipped away from its state.
    if (m_active == !bypass)
    {
        return;
    }
    m_active = !bypass;
    m_step = -m_step;
    // With a zero step no fade starts, and the branches on m_active below take the new state at
    // once.
    m_fading = m_step != 0.0f;
}

void CFilterBypassManagerBase::Process(IFilter& filter, const IConstAudioStreams& inputs,
                                       IAudioStreams& outputs, int count,
                                       const IParamsVariations* variations) noexcept
{
    if (m_fading)
    {
        // During a fade the filter writes into the scratch streams. CrossFadeStreams combines them
        // with the dry inputs at the mix position and step, and its result tells whether fading
        // goes on.
        SizeScratchStreams(filter, count);
        filter.ResetTail();
        filter.Process(inputs, m_scratch, count, variations);
        const bool stillFading = CrossFadeStreams(inputs, m_scratch, outputs, count, m_mix, m_step);
        // A block without samples moves nothing, so it must not end a fade that has not begun.
        if (count > 0)
        {
            m_fading = stillFading;
        }
    }
    else if (m_active)
    {
        filter.ResetTail();
        filter.Process(inputs, outputs, count, variations);
    }
    else
    {
        // While bypassed, the filter's output on silence stays in the scratch streams unused, and
        // the outputs get the dry input.
        SizeScratchStreams(filter, count);
        filter.ProcessSilentInput(m_scratch, count, variations);
        CopyStreams(inputs, outputs, count);
    }
}

bool CFilterBypassManagerBase::ProcessSilentInput(IFilter& filter, IAudioStreams& outputs, int count,
                                                  const IParamsVariations* variations) noexcept
{
    // The dry signal for silent input: one silent stream per filter output, count samples long,
    // built on the stack.
    const CEmptyStreams silence(filter.GetProcessInfo().GetOutputsInfo().GetCount(), count);
    bool tail = false;
    if (m_fading)
    {
        SizeScratchStreams(filter, count);
        tail = filter.ProcessSilentInput(m_scratch, count, variations);
        const bool stillFading = CrossFadeStreams(silence, m_scratch, outputs, count, m_mix, m_step);
        if (count > 0)
        {
            m_fading = stillFading;
        }
    }
    else if (m_active)
    {
        tail = filter.ProcessSilentInput(outputs, count, variations);
    }
    else
    {
        CopyStreams(silence, outputs, count);
        SizeScratchStreams(filter, count);
        tail = filter.ProcessSilentInput(m_scratch, count, variations);
    }
    // The tail comes from the filter in every branch, including when bypassed, since the filter
    // keeps running.
    return tail;
}

void CFilterBypassManagerBase::PrepareScratchStreams(const IFilter& filter, int maxCount)
{
    SizeScratchStreams(filter, maxCount);
}

void CFilterBypassManagerBase::SizeScratchStreams(const IFilter& filter, int count)
{
    const int outputs = filter.GetProcessInfo().GetOutputsInfo().GetCount();
    // SetCount runs only when the number of outputs differs. Sizing without shrink keeps storage
    // for the largest block seen.
    if (m_scratch.GetCount() != outputs)
    {
        m_scratch.SetCount(outputs);
    }
    const int length = std::max(count, 0);
    for (int index = 0; index < m_scratch.GetCount(); ++index)
    {
        m_scratch.GetVector()[index].SetSize(length, false);
    }
}

} // namespace Zindel::Audio::DSP
