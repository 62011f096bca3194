// The interface that tells when a filter's output values are due for publishing.
#pragma once

namespace Zindel::Audio::DSP
{

class IOutputDataSync
{
public:
    virtual bool IsReady() const = 0;
    virtual void Reset() = 0;
    // Hz; the period is the sample rate divided by it.
    virtual void SetRefreshRate(double hz) = 0;
    virtual double GetRefreshRate() const = 0;
    virtual ~IOutputDataSync() = default;
};

} // namespace Zindel::Audio::DSP
