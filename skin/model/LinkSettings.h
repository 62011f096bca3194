// Helpers of the model factory's elements that publish settings of their objects as parameters.
#pragma once

#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/objects/CParamInfo.h"

#include <algorithm>
#include <memory>

namespace Zindel::SkinEngine
{

// Refresh periods from a file or a published setting are kept to this range: a zero period would
// busy-loop a timer.
inline constexpr int kMinRefreshTimeMs = 1;
inline constexpr int kMaxRefreshTimeMs = 1000000;

inline int ClampRefreshTime(int ms)
{
    return std::clamp(ms, kMinRefreshTimeMs, kMaxRefreshTimeMs);
}

// A writable parameter over a property of the owner (not owned), described by a copy of info. T is what
// the getter gives and the setter takes (float, for a setter that checks written values itself), T2 the
// type a written float passes through. Without a change event of the owner,
// the wrapper announces its own writes.
template <class Owner, class T, class T2, class Getter, class Setter>
DataModel::TCaptureValueWrapper<Owner, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo, T,
                                T2, Core::CEventProvider>*
NewSettingWrapper(Owner& owner, const DataModel::Objects::CParamInfo& info, Getter getter, Setter setter,
                  Core::IEventProvider* changedEvent)
{
    using TWrapper =
        DataModel::TCaptureValueWrapper<Owner, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, T, T2, Core::CEventProvider>;
    auto wrapper =
        std::make_unique<TWrapper>(&owner, getter, setter, nullptr, nullptr, changedEvent, nullptr, nullptr);
    wrapper->GetOwnInfo().CopyFrom(info);
    return wrapper.release();
}

} // namespace Zindel::SkinEngine
