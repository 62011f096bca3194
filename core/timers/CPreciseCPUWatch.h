// A stopwatch over the host clock, counting in the clock's ticks.
#pragma once

#include "core/timers/IHostClock.h"

#include <cstdint>

namespace Zindel::System
{

// The elapsed time is now minus start while running, stop minus start when stopped. The
// clock's ratio is read once, at construction. Not locked: one thread uses a watch at a time.
class CPreciseCPUWatch
{
public:
    // Constructed stopped with start and stop 0. The clock must outlive the watch.
    explicit CPreciseCPUWatch(const IHostClock& clock = DefaultClock());
    virtual ~CPreciseCPUWatch() = default;

    // Runs from now.
    void Start();
    // Stops now; a stopped watch keeps its stop time.
    void Stop();
    // Stopped with start and stop at now: elapsed 0 until it is started again.
    void Reset();
    bool IsRunning() const { return m_running; }

    uint64_t GetElapsedTicks() const;
    double GetElapsedMilliseconds() const;

    double TicksToMilliseconds(uint64_t ticks) const;
    // Negative milliseconds give 0; beyond the range of the ticks, the largest count.
    uint64_t MillisecondsToTicks(double ms) const;

    uint32_t GetNumerator() const { return m_numerator; }
    uint32_t GetDenominator() const { return m_denominator; }

    static const IHostClock& DefaultClock();

private:
    const IHostClock* m_clock;
    uint64_t m_start = 0;
    uint64_t m_stop = 0;
    bool m_running = false;
    uint32_t m_numerator = 1;
    uint32_t m_denominator = 1;
};

} // namespace Zindel::System
