// Counts processed samples against a period of sample rate / refresh rate to tell when outputs are due.
#pragma once

#include "dsp/IOutputDataSync.h"

namespace Zindel::Audio::DSP
{

// Ready once the counter reaches the period, so a period of 0 is always ready. A period that is not
// a number or lies outside 0 to INT_MAX samples is 0 or INT_MAX; the counter saturates instead of
// wrapping.
class COutputDataSync : public virtual IOutputDataSync
{
public:
    COutputDataSync() = default;

    bool IsReady() const override { return m_counter >= m_period; }
    void Reset() override { m_counter = 0; }
    // The counter does not change.
    void SetRefreshRate(double hz) override;
    double GetRefreshRate() const override { return m_refreshRate; }
    ~COutputDataSync() override = default;

    void AddFrames(int count);
    // Also makes the next IsReady true at once.
    void SetSampleRate(double rate);

    int GetPeriod() const { return m_period; }

private:
    void UpdatePeriod();

    int m_counter = 0;
    int m_period = 0;
    double m_refreshRate = 0.0;
    double m_sampleRate = 0.0;
};

} // namespace Zindel::Audio::DSP
