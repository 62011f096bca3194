// The derived parameters that publish a parameter's default, minimum and maximum.
#include "core/utilities/TDestroyAdapter.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/PropertyParts.h"

#include <limits>
#include <memory>

namespace Zindel::SkinEngine
{

namespace
{

using Core::IValueChangedEventProvider;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IParamInfo;

using TConstLimitWrapper = TConstProperty<const IConstParamInfo, float>;
using TLimitWrapper = TProperty<IParamInfo, float, float>;

// The widest range a writable companion accepts: every finite float.
constexpr float kLowest = -std::numeric_limits<float>::max();
constexpr float kHighest = std::numeric_limits<float>::max();

struct SLimit
{
    int bit;
    const char* suffix;
    const char* nameSuffix;
    float (IConstParamInfo::*get)() const;
    void (IParamInfo::*set)(float);
};

const SLimit kLimits[] = {
    {Reference::kDefault, ".default", " Default", &IConstParamInfo::GetDefault, &IParamInfo::SetDefault},
    {Reference::kMin, ".min", " Min", &IConstParamInfo::GetMin, &IParamInfo::SetMin},
    {Reference::kMax, ".max", " Max", &IConstParamInfo::GetMax, &IParamInfo::SetMax},
};

// The companion's own description: the source's, renamed. A writable companion takes any finite value
// and starts at the source's limit; a read-only one is pinned to the limit it shows.
void Describe(CParamInfo& info, const IConstParamInfo& source, const SLimit& limit, bool writable)
{
    info.CopyFrom(source);
    Core::CCharString name(source.GetName());
    name.Append(limit.nameSuffix, false);
    info.SetName(name.GetCString());
    const float value = (source.*limit.get)();
    if (writable)
    {
        info.SetDefault(value);
        info.SetMin(kLowest);
        info.SetMax(kHighest);
    }
    else if (limit.bit != Reference::kDefault)
    {
        info.SetDefault(value);
        info.SetMin(value);
        info.SetMax(value);
    }
}

// Runs publish (limit, id + the limit's suffix) for each limit that the flags ask for, in the order
// default, minimum, maximum; true when every one succeeded. A failure does not stop the others.
template <class TPublish>
bool ForEachAskedLimit(const char* id, int flags, TPublish publish)
{
    bool published = true;
    for (const SLimit& limit : kLimits)
    {
        if ((flags & limit.bit) != 0)
        {
            Core::CCharString name(id);
            name.Append(limit.suffix, false);
            published = publish(limit, name.GetCString()) && published;
        }
    }
    return published;
}

} // namespace

// Files the wrapper under the name with the members of its kind; the model owns it once filed, and it
// goes at once when the name is taken.
template <class TWrapper, class... TMembers>
bool CSkinModel::PublishCompanion(const char* name, std::unique_ptr<TWrapper> wrapper)
{
    auto dynamic = std::make_unique<Runtime::CDynamicObject>();
    (dynamic->AddReference<TMembers>(wrapper.get(), Runtime::TIdOf<TMembers>::kId), ...);
    if (!m_objects.AddObject(name, dynamic.release(), 1))
    {
        return false;
    }
    AddOwned(new CoreUtilities::TDestroyAdapter<TWrapper>(wrapper.release()));
    return true;
}

bool CSkinModel::PublishParamLimits(const char* id, TConstParam& source, int flags)
{
    const IConstParamInfo& info = source.GetInfo();
    return ForEachAskedLimit(
        id, flags,
        [&](const SLimit& limit, const char* name)
        {
            auto wrapper = WrapperOver<TConstLimitWrapper>(info)
                               .Reads(limit.get)
                               .FollowsChanges(&info.GetChangedEvent())
                               .Make();
            Describe(wrapper->GetOwnInfo(), info, limit, false);
            return PublishCompanion<TConstLimitWrapper, IValueChangedEventProvider, TConstParam>(
                name, std::move(wrapper));
        });
}

bool CSkinModel::PublishParamLimits(const char* id, DataModel::Objects::CCaptureParam& source, int flags)
{
    CParamInfo& info = source.GetParamInfo();
    return ForEachAskedLimit(
        id, flags,
        [&](const SLimit& limit, const char* name)
        {
            auto wrapper = WrapperOver<TLimitWrapper>(info)
                               .Reads(limit.get)
                               .Writes(limit.set)
                               .FollowsChanges(&info.GetChangedEvent())
                               .Make();
            Describe(wrapper->GetOwnInfo(), info, limit, true);
            return PublishCompanion<TLimitWrapper, IValueChangedEventProvider, TConstParam, TParam>(
                name, std::move(wrapper));
        });
}

} // namespace Zindel::SkinEngine
