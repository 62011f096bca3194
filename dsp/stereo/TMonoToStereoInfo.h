// A description table that holds a mono filter's descriptions once per channel, named " (L)" and " (R)".
#pragma once

#include "core/containers/TIVector.h"
#include "core/utilities/TDynamicCollection.h"

#include <algorithm>
#include <string>

namespace Zindel::Audio::DSP
{

// TInfo is the description class (CParamInfo, CCurveInfo): constructible from its read-only interface
// TIConstInfo, assignable from it and from itself (both copy everything), with SetName. TIVectorInfo is
// the vector interface through which the table is seen.
//
// Built once from a source of n descriptions with the first and last duplicated indices f and l (-1
// standing for n - 1): sources 0 to f - 1 unchanged, f to l with " (L)", f to l again with " (R)",
// then l + 1 to n - 1 unchanged. It keeps no reference to the source. Indices outside the source are
// brought into it: f into [0, n], l into [f - 1, n - 1], so an odd pair duplicates less, never reads
// past the source.
template <class TInfo, class TIConstInfo, class TIVectorInfo>
class TMonoToStereoInfo : public CoreUtilities::TDynamicCollection<TInfo, TIConstInfo, TIVectorInfo>
{
public:
    TMonoToStereoInfo(const Containers::TIConstVector<TIConstInfo>& source, int firstDuplicated,
                      int lastDuplicated)
    {
        const int count = source.GetCount();
        const int first = std::clamp(firstDuplicated, 0, count);
        const int last = std::clamp(lastDuplicated == -1 ? count - 1 : lastDuplicated, first - 1, count - 1);
        m_firstDuplicated = firstDuplicated;
        m_lastDuplicated = lastDuplicated;

        this->SetCount(count + (last - first + 1));
        auto& items = this->GetVector();
        int target = 0;
        for (int index = 0; index < first; ++index)
        {
            items[target++] = source.GetAt(index);
        }
        for (const char* suffix : {" (L)", " (R)"})
        {
            for (int index = first; index <= last; ++index)
            {
                TInfo copy(source.GetAt(index));
                const char* name = source.GetAt(index).GetName();
                copy.SetName((std::string(name != nullptr ? name : "") + suffix).c_str());
                items[target++] = copy;
            }
        }
        for (int index = last + 1; index < count; ++index)
        {
            items[target++] = source.GetAt(index);
        }
    }

    int GetFirstDuplicatedIndex() const { return m_firstDuplicated; }
    int GetLastDuplicatedIndex() const { return m_lastDuplicated; }

private:
    int m_firstDuplicated = 0;
    int m_lastDuplicated = -1;
};

} // namespace Zindel::Audio::DSP
