// The output synchronisation of two filters seen as one.
#pragma once

#include "dsp/IOutputDataSync.h"

namespace Zindel::Audio::DSP
{

class IFilter;

// Asks each filter for its synchronisation on every call and skips a filter that has none (or is
// null). Owns neither filter.
class COutputDataSyncMux : public virtual IOutputDataSync
{
public:
    COutputDataSyncMux(IFilter* first, IFilter* second) : m_first(first), m_second(second) {}

    // Ready when either synchronisation is.
    bool IsReady() const override;
    void Reset() override;
    void SetRefreshRate(double hz) override;
    // The larger of the two rates, starting from 0.
    double GetRefreshRate() const override;
    ~COutputDataSyncMux() override = default;

    // This mux when at least one filter has a synchronisation, else null.
    IOutputDataSync* GetSync();

private:
    static IOutputDataSync* SyncOf(IFilter* filter);

    IFilter* m_first;
    IFilter* m_second;
};

} // namespace Zindel::Audio::DSP
