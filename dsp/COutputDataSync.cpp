// The output data synchronisation.
#include "dsp/COutputDataSync.h"

#include <climits>
#include <cmath>

namespace Zindel::Audio::DSP
{

void COutputDataSync::SetRefreshRate(double hz)
{
    m_refreshRate = hz;
    UpdatePeriod();
}

void COutputDataSync::AddFrames(int count)
{
    // Widening to long long keeps the sum from overflowing before the clamp, e.g. a counter of
    // INT_MAX - 10 plus 100 stays at INT_MAX.
    const long long sum = static_cast<long long>(m_counter) + count;
    m_counter = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
}

void COutputDataSync::SetSampleRate(double rate)
{
    m_sampleRate = rate;
    UpdatePeriod();
    m_counter = m_period;
}

void COutputDataSync::UpdatePeriod()
{
    // Without this check a zero refresh rate would give an infinite quotient and so a period of
    // INT_MAX; here it gives 0.
    if (m_refreshRate == 0.0)
    {
        m_period = 0;
        return;
    }
    // trunc drops the fraction, e.g. 48000 Hz at 70 Hz gives 685.7 and so 685 samples.
    const double period = std::trunc(m_sampleRate / m_refreshRate);
    // Converting a value outside int is undefined, so clamp first; NaN gives 0.
    if (!(period > 0.0))
    {
        m_period = 0;
    }
    else if (period >= static_cast<double>(INT_MAX))
    {
        m_period = INT_MAX;
    }
    else
    {
        m_period = static_cast<int>(period);
    }
}

} // namespace Zindel::Audio::DSP
