// The gain stage: one parameter in dB, ramped per sample, with a constant gain and phase curve.
#pragma once

#include "core/containers/TPointersValueVector.h"
#include "core/flags/CDirty.h"
#include "core/utilities/TDynamicCollection.h"
#include "dsp/CBaseCoreDSPFilter.h"
#include "math/constants/CConstantFunction.h"

namespace Zindel::Audio::DSP::Filters
{

// g0 is the current linear gain, g1 and g2 the per-sample factors of orders 1 and 2; all start at 1
// (0 dB, the parameter's default). A copy takes the gain, the curves' values and their flags, so it
// processes and draws as the original does.
class CGain : public CBaseCoreDSPFilter
{
public:
    CGain();
    CGain(const CGain& other);
    CGain& operator=(const CGain&) = delete;

    IFilter* Clone() const override;
    const DataModel::Objects::IConstProductInfo& GetInfo() const override;
    // Ignored without a sample rate or unless values holds exactly one value.
    void SetParams(const IConstParamsValues& values) noexcept override;
    const IProcessInfo& GetProcessInfo() const override;
    // An order holding other than exactly one value leaves g0 as it is and moves nothing (factor 1).
    void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                 const IParamsVariations* variations) noexcept override;
    const IConstCurves& GetOutputCurves() const override { return m_curves; }
    IDirtyFlags& GetOutputCurvesDirty() override { return m_curvesDirty; }
    ~CGain() override = default;
    // Curve 0 takes g0 (marked dirty when it changes); curve 1 stays 0.
    void UpdateOutputCurves() noexcept override;

    float GetGain() const { return m_gains[0]; }
    // A ramp run outside the section, a run of samples at a time, on the audio thread (nothing
    // allocates): StartRamp takes the block's orders as Process takes them and returns true when the gain
    // moves. For each run, StartMove hands out the gain and its factors; their Next moves the gain on by
    // one sample, as Process goes on after it, and returns GetGain() after that sample, so that it can move
    // in one loop with the sections' parameters. EndMove takes them back.
    class CMove
    {
    public:
        float Next()
        {
            if (m_orders == 3)
            {
                m_step = m_step * m_curve;
            }
            if (m_orders != 0)
            {
                m_gain = m_gain * m_step;
            }
            return m_gain;
        }

    private:
        friend class CGain;
        CMove(const float (&gains)[3], int orders)
            : m_gain(gains[0]), m_step(gains[1]), m_curve(gains[2]), m_orders(orders)
        {
        }

        float m_gain;
        float m_step;
        float m_curve;
        int m_orders;
    };
    bool StartRamp(const IParamsVariations& variations) noexcept;
    CMove StartMove() const noexcept { return CMove(m_gains, m_rampOrders); }
    void EndMove(const CMove& move) noexcept
    {
        m_gains[0] = move.m_gain;
        m_gains[1] = move.m_step;
    }
    // True when other holds this gain and its ramp, bit for bit.
    bool HasSameRamp(const CGain& other) const noexcept;
    // Takes other's gain and ramp, as if this section had run other's ramp.
    void TakeRamp(const CGain& other) noexcept;

private:
    // Takes the orders' factors; returns the number of orders, at most 3.
    int StartBlock(const IParamsVariations* variations) noexcept;

    float m_gains[3] = {1.0f, 1.0f, 1.0f};
    // The orders of the running ramp, 0 without one.
    int m_rampOrders = 0;
    Math::CConstantFunction m_gainCurve;
    Math::CConstantFunction m_phaseCurve;
    Containers::TPointersValueVector<Math::IFunction> m_curves;
    CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> m_curvesDirty;
};

} // namespace Zindel::Audio::DSP::Filters
