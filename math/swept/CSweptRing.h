// The time ring and the look-back search shared by the recorders of values and of curves over time.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/serialization/IReadWriteDataStream.h"

#include <cstdint>

namespace Zindel::Math
{

// Samples live in rings whose size is a power of two, addressed by index AND mask; the recorder keeps
// its values (or curves) in a ring parallel to the times held here. The valid samples are the slots
// (currentIndex - k) AND mask for k = 0 to pointsCount - 1, the latest at k = 0, their times
// decreasing strictly with k.
class CSweptRing
{
public:
    using CFloatRing = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>;

    // The largest ring: a size asked from a skin or a stored duration must not exhaust memory.
    static constexpr unsigned int kMaxSize = 65536;

    // Where a look-back lands: on the default, on the latest sample (slot `before`), or between the
    // samples of slots `before` and `after`, at `ratio` of the way.
    struct CLookBack
    {
        enum EKind
        {
            kDefault,
            kLatest,
            kBetween,
        };
        EKind kind;
        int before;
        int after;
        float ratio;
    };

    // The ring size for n points: n when it is a power of two of at least 2, else the next power of
    // two above it (0 gives 1, 1 gives 2, 5 gives 8); at most kMaxSize.
    static int SizeFor(unsigned int requested);

    // Sizes the time ring for n points and forgets every sample; returns the ring size.
    int Resize(unsigned int requested);
    // Releases the time ring: no storage, mask 0, no samples (currentIndex 0, as a failed read leaves it).
    void Release();

    // Advances the ring for a sample at the time and returns the slot that the sample takes; -1, with
    // nothing changed, when the ring has no storage or the time is not finite or does not follow the
    // latest sample's.
    int Add(float time);

    // The look-back t seconds before the latest sample (t >= 0 gives the latest sample).
    CLookBack LookBack(float t) const;

    // Whether what a read stored here describes a ring: a time ring of a power-of-two count equal to
    // mask + 1 and to the value ring's count, indexes within it, and valid times finite and strictly
    // increasing.
    bool IsConsistent(int valueCount) const;

    // The ring's stored fields, "times" to "pointsPerSecond", with the recorder's "duration" among them.
    bool Write(Serialization::IWriteDataStream& stream, float duration) const;
    // Reads them back; duration changes only when it reads. Consistency is the caller's to check.
    bool Read(const Serialization::IReadDataStream& stream, float& duration);

    bool IsSized() const { return times.GetCount() > 0; }
    int Slot(int64_t index) const
    {
        return static_cast<int>(static_cast<uint64_t>(index) &
                                static_cast<uint64_t>(static_cast<uint32_t>(mask)));
    }

    CFloatRing times;
    int currentIndex = -1;
    int mask = 0;
    int pointsCount = 0;
    // The average rate over the valid samples; only where the search starts.
    float pointsPerSecond = 0.0f;
};

} // namespace Zindel::Math
