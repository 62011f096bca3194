// The two-filter output synchronisation.
#include "dsp/stereo/COutputDataSyncMux.h"

#include "dsp/IFilter.h"

#include <algorithm>

namespace Zindel::Audio::DSP
{

// A null filter and a filter without synchronisation both give null, which the methods below skip.
IOutputDataSync* COutputDataSyncMux::SyncOf(IFilter* filter)
{
    return filter != nullptr ? filter->GetOutputDataSync() : nullptr;
}

bool COutputDataSyncMux::IsReady() const
{
    const IOutputDataSync* first = SyncOf(m_first);
    const IOutputDataSync* second = SyncOf(m_second);
    // Ready when either filter's synchronisation is ready, not only when both are.
    return (first != nullptr && first->IsReady()) || (second != nullptr && second->IsReady());
}

void COutputDataSyncMux::Reset()
{
    for (IFilter* filter : {m_first, m_second})
    {
        if (IOutputDataSync* sync = SyncOf(filter))
        {
            sync->Reset();
        }
    }
}

void COutputDataSyncMux::SetRefreshRate(double hz)
{
    // Both filters get the same rate.
    for (IFilter* filter : {m_first, m_second})
    {
        if (IOutputDataSync* sync = SyncOf(filter))
        {
            sync->SetRefreshRate(hz);
        }
    }
}

double COutputDataSyncMux::GetRefreshRate() const
{
    // Starting at 0 makes 0 the result when there is no synchronisation; otherwise the faster rate
    // wins, so 30 and 60 Hz give 60.
    double rate = 0.0;
    for (IFilter* filter : {m_first, m_second})
    {
        if (const IOutputDataSync* sync = SyncOf(filter))
        {
            rate = std::max(rate, sync->GetRefreshRate());
        }
    }
    return rate;
}

IOutputDataSync* COutputDataSyncMux::GetSync()
{
    // Offers itself only when at least one filter has a synchronisation, so callers see null
    // otherwise.
    return SyncOf(m_first) != nullptr || SyncOf(m_second) != nullptr ? this : nullptr;
}

} // namespace Zindel::Audio::DSP
