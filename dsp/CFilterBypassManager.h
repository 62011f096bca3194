// Runs a filter and cross-fades between its output and the dry input when bypass is switched.
#pragma once

#include "core/ownership/THolder.h"
#include "dsp/CDynamicAudioStream.h"
#include "dsp/IFilter.h"

namespace Zindel::Audio::DSP
{

// The fade state and the operations, over scratch streams that receive the filter's output while it
// is not heard directly. The mix position is the share of the processed signal: 1 active, 0 bypassed.
// While bypassed the filter keeps running on silence, so its state and tail stay current. Not locked:
// SetSampleRate and SetFadeDuration must not overlap with processing.
class CFilterBypassManagerBase
{
public:
    explicit CFilterBypassManagerBase(CDynamicAudioStreams& scratchStreams) : m_scratch(scratchStreams) {}
    CFilterBypassManagerBase(const CFilterBypassManagerBase&) = delete;
    CFilterBypassManagerBase& operator=(const CFilterBypassManagerBase&) = delete;

    // Ends any fade at the state's bound.
    void SetSampleRate(double rate);
    // A linear fade over the given time; no fade (a switch acts at once) until both the sample rate and
    // the duration are above 0.
    void SetFadeDuration(float milliseconds);
    // A switch during a fade turns it back from the current mix position.
    void SetBypass(bool bypass);
    // Gives the scratch streams room for blocks of up to maxCount samples of the filter's outputs, so
    // that processing such blocks never allocates. Not during processing.
    void PrepareScratchStreams(const IFilter& filter, int maxCount);

    void Process(IFilter& filter, const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                 const IParamsVariations* variations) noexcept;
    // The filter's own result: true while it still produced a tail.
    bool ProcessSilentInput(IFilter& filter, IAudioStreams& outputs, int count,
                            const IParamsVariations* variations) noexcept;

    bool IsBypassed() const { return !m_active; }
    bool IsFading() const { return m_fading; }
    float GetMixPosition() const { return m_mix; }
    float GetStep() const { return m_step; }

protected:
    ~CFilterBypassManagerBase() = default;

private:
    // One scratch stream per filter output, each count samples long; storage grows only.
    void SizeScratchStreams(const IFilter& filter, int count);

    CDynamicAudioStreams& m_scratch;
    double m_sampleRate = 0.0;
    bool m_fading = false;
    float m_mix = 0.0f;
    float m_step = 0.0f;
    bool m_active = true;
};

// The manager with its own scratch streams, held in a base so that they exist before the fade state
// refers to them.
class CFilterBypassManager : public Core::THolder<CDynamicAudioStreams, 0>, public CFilterBypassManagerBase
{
public:
    CFilterBypassManager() : CFilterBypassManagerBase(GetHeld()) {}
    virtual ~CFilterBypassManager() = default;
};

} // namespace Zindel::Audio::DSP
