// Sizing, advancing and searching the time ring of the recorders over time.
#include "math/swept/CSweptRing.h"

#include "core/serialization/TVectorSerializer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Zindel::Math
{

// Keeps a recorder's sample times in a power-of-two ring. SizeFor and Resize size the ring and
// forget every sample. Add moves the latest index and updates the average rate. LookBack turns a
// time offset into a slot, or into a pair of slots with a ratio, which the recorder reads from its
// parallel ring. Logical indexes run without wrapping and Slot masks them, so index -1 with mask 3
// is slot 3. Read stores whatever it finds, so IsConsistent must vet the result before anything
// relies on it.
int CSweptRing::SizeFor(unsigned int requested)
{
    const unsigned int n = std::min(requested, kMaxSize);
    // A power of two below 2 falls through to the loop, so a request for 1 still gets a ring of 2.
    if (n >= 2 && (n & (n - 1)) == 0)
    {
        return static_cast<int>(n);
    }
    unsigned int size = 1;
    // Doubles until it passes n, so 5 goes 1, 2, 4, 8. The early return caps n at 65536, so the
    // result fits an int.
    while (size <= n)
    {
        size <<= 1;
    }
    return static_cast<int>(size);
}

int CSweptRing::Resize(unsigned int requested)
{
    const int size = SizeFor(requested);
    times.SetSize(0, true);
    times.SetSize(size, true);
    std::fill(times.GetData(), times.GetData() + size, 0.0f);
    mask = size - 1;
    // An index of -1 with no points is the empty state that Add starts from and IsConsistent
    // accepts.
    currentIndex = -1;
    pointsCount = 0;
    return size;
}

void CSweptRing::Release()
{
    times.SetSize(0, true);
    mask = 0;
    currentIndex = 0;
    pointsCount = 0;
}

int CSweptRing::Add(float time)
{
    if (!IsSized() || !std::isfinite(time))
    {
        return -1;
    }
    // An equal or earlier time is refused, so stored times increase strictly and the divisions by
    // time differences here and in LookBack never divide by zero.
    if (currentIndex != -1 && !(time > times[Slot(currentIndex)]))
    {
        return -1;
    }
    currentIndex = Slot(int64_t{currentIndex} + 1);
    // The count stops at the ring size, so once the ring is full each new sample takes the oldest
    // sample's slot.
    pointsCount = std::min(pointsCount + 1, mask + 1);
    times[currentIndex] = time;
    if (pointsCount > 1)
    {
        // With ring size 4 and times 1, 2, 3 in slots 0 to 2, the oldest is slot 0 and the rate is
        // 2 / (3 - 1) = 1.
        const float oldest = times[Slot(int64_t{currentIndex} + 1 - pointsCount)];
        pointsPerSecond = static_cast<float>(pointsCount - 1) / (times[currentIndex] - oldest);
    }
    return currentIndex;
}

CSweptRing::CLookBack CSweptRing::LookBack(float t) const
{
    const CLookBack atDefault{CLookBack::kDefault, 0, 0, 0.0f};
    const int64_t n = pointsCount;
    const int64_t c = currentIndex;
    if (n == 0)
    {
        return atDefault;
    }
    if (t >= 0.0f)
    {
        return {CLookBack::kLatest, Slot(c), Slot(c), 0.0f};
    }
    if (n == 1 || std::isnan(t))
    {
        return atDefault;
    }
    const float* ringTimes = times.GetData();
    const float target = t + ringTimes[Slot(c)];
    // A logical index that may be negative; Slot wraps it.
    const int64_t oldest = c - n + 1;

    // Start where the average rate puts the target; with regular ticks the search ends within a step
    // or two. The start never lies after the latest sample, whatever a stored rate says.
    const double estimate = static_cast<double>(t * pointsPerSecond) + 0.5;
    // The truncated estimate is used only when it fits an int; an infinite or NaN product starts
    // the search at the oldest sample.
    int64_t i = estimate >= INT_MIN && estimate <= INT_MAX ? c + static_cast<int>(estimate) : oldest;
    i = std::clamp(i, oldest, c);
    while (i < c - 1 && target > ringTimes[Slot(i)])
    {
        ++i;
    }
    for (;;)
    {
        // The search went past the oldest sample, so a target at or before the oldest time gives
        // the default.
        if (i <= c - n)
        {
            return atDefault;
        }
        if (target > ringTimes[Slot(i)])
        {
            break;
        }
        --i;
    }
    // Here time[i] < target <= time[i + 1]. With times 10, 11, 12, 13 (c = 3), rate 1 and t =
    // -1.5, the target is 11.5 and the search starts at 3 + (-1) = 2. The walk back stops at 1,
    // and the ratio is 0.5.
    const int before = Slot(i);
    const int after = Slot(i + 1);
    const float ratio = (target - ringTimes[before]) / (ringTimes[after] - ringTimes[before]);
    return {CLookBack::kBetween, before, after, ratio};
}

bool CSweptRing::IsConsistent(int valueCount) const
{
    const int size = times.GetCount();
    if (size < 1 || (size & (size - 1)) != 0 || valueCount != size || mask != size - 1)
    {
        return false;
    }
    if (pointsCount < 0 || pointsCount > size || currentIndex < -1 || currentIndex > mask ||
        (currentIndex == -1) != (pointsCount == 0))
    {
        return false;
    }
    for (int k = 0; k < pointsCount; ++k)
    {
        const float time = times[Slot(int64_t{currentIndex} - k)];
        if (!std::isfinite(time) || (k > 0 && !(time < times[Slot(int64_t{currentIndex} - k + 1)])))
        {
            return false;
        }
    }
    return true;
}

bool CSweptRing::Write(Serialization::IWriteDataStream& stream, float duration) const
{
    bool written = stream.WriteObject("times", Serialization::TVectorSerializer<CFloatRing>(times, "time"));
    // Each write runs even after an earlier one fails, and the result is false if any failed.
    written = stream.WriteInt("currentIndex", currentIndex) && written;
    written = stream.WriteInt("mask", mask) && written;
    written = stream.WriteInt("pointsCount", pointsCount) && written;
    written = stream.WriteFloat("duration", duration) && written;
    written = stream.WriteFloat("pointsPerSecond", pointsPerSecond) && written;
    return written;
}

bool CSweptRing::Read(const Serialization::IReadDataStream& stream, float& duration)
{
    Serialization::TDynamicVectorDeSerializer<CFloatRing> timesReader(times, "time");
    bool read = stream.ReadObject("times", timesReader);
    read = stream.ReadInt("currentIndex", currentIndex) && read;
    read = stream.ReadInt("mask", mask) && read;
    read = stream.ReadInt("pointsCount", pointsCount) && read;
    float stored = 0.0f;
    // On a failed read the caller's duration stays as it was.
    if (stream.ReadFloat("duration", stored))
    {
        duration = stored;
    }
    else
    {
        read = false;
    }
    read = stream.ReadFloat("pointsPerSecond", pointsPerSecond) && read;
    return read;
}

} // namespace Zindel::Math
