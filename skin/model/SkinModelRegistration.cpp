// How each kind of object is filed in a skin model, and the companions it publishes.
#include "core/runtime/TIdOf.h"
#include "core/timers/IRefreshTime.h"
#include "core/utilities/TDestroyAdapter.h"
#include "skin/model/CSkinModel.h"

#include <initializer_list>

namespace Zindel::SkinEngine
{

namespace
{

using Core::IValueChangedEventProvider;
using DataModel::ICollection;
using DataModel::IConstCollection;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::IConstAction;
using DataModel::Objects::IConstParamInfo;

// Each member refers to the object as interface I without owning it, filed under I's id.
template <class... I>
struct TMembers
{
    // Room for every member is reserved first. Then the fold adds one reference per interface, in
    // the order of the list. The object stays unowned; the dynamic object only refers to it.
    template <class K>
    static void AddTo(Runtime::CDynamicObject& dynamic, K* object)
    {
        dynamic.ReserveMembers(sizeof...(I));
        (dynamic.AddReference<I>(object, Runtime::TIdOf<I>::kId), ...);
    }
};

// Chooses what the kInfo and limit bits publish besides the id. kNothing publishes nothing extra.
enum class EPublish
{
    kNothing,
    kParam,
    kWritableParam,
    kCurve,
    kSurface
};

// The members of each kind, in filing order, and what its kReference bits other than kId publish.
template <class K>
struct TRegistration;

// Only TRegistration is specialized, never this primary template. Any K without a row fails to
// compile wherever RegisterObject<K> is used.
template <class TMemberList, EPublish kWhat>
struct TRow
{
    using Members = TMemberList;
    static constexpr EPublish kPublish = kWhat;
};

template <>
struct TRegistration<TConstParam> : TRow<TMembers<IValueChangedEventProvider, TConstParam>, EPublish::kParam>
{
};
template <>
struct TRegistration<TParam>
    : TRow<TMembers<IValueChangedEventProvider, TConstParam, TParam>, EPublish::kParam>
{
};
template <>
struct TRegistration<CCaptureParam>
    : TRow<TMembers<IValueChangedEventProvider, TConstParam, TParam>, EPublish::kWritableParam>
{
};
// Timer proxies also offer their refresh time as a member.
template <>
struct TRegistration<TConstParamTimerProxy>
    : TRow<TMembers<IValueChangedEventProvider, TConstParam, Core::IRefreshTime>, EPublish::kParam>
{
};
template <>
struct TRegistration<TParamTimerProxy>
    : TRow<TMembers<IValueChangedEventProvider, TConstParam, TParam, Core::IRefreshTime>, EPublish::kParam>
{
};
template <>
struct TRegistration<TConstCurve> : TRow<TMembers<IValueChangedEventProvider, TConstCurve>, EPublish::kCurve>
{
};
template <>
struct TRegistration<TCurve>
    : TRow<TMembers<IValueChangedEventProvider, TConstCurve, TCurve>, EPublish::kCurve>
{
};
template <>
struct TRegistration<TConstCurveTimerProxy>
    : TRow<TMembers<IValueChangedEventProvider, TConstCurve, Core::IRefreshTime>, EPublish::kCurve>
{
};
template <>
struct TRegistration<TConstSurface>
    : TRow<TMembers<IValueChangedEventProvider, TConstSurface>, EPublish::kSurface>
{
};
template <>
struct TRegistration<TSurface>
    : TRow<TMembers<IValueChangedEventProvider, TConstSurface, TSurface>, EPublish::kSurface>
{
};
// Strings, collections and actions publish nothing beyond their id, so kInfo and the limit bits
// have no effect on them.
template <>
struct TRegistration<TConstString>
    : TRow<TMembers<IValueChangedEventProvider, TConstString>, EPublish::kNothing>
{
};
template <>
struct TRegistration<TString>
    : TRow<TMembers<IValueChangedEventProvider, TConstString, TString>, EPublish::kNothing>
{
};
template <>
struct TRegistration<IConstCollection> : TRow<TMembers<IConstCollection>, EPublish::kNothing>
{
};
template <>
struct TRegistration<ICollection> : TRow<TMembers<IConstCollection, ICollection>, EPublish::kNothing>
{
};
template <>
struct TRegistration<IConstAction> : TRow<TMembers<IConstAction>, EPublish::kNothing>
{
};

// Files the description alone under id + suffix.
bool PublishDescription(CSkinModel& model, const char* id, const char* suffix, const IConstParamInfo& info)
{
    // For example, id "gain" with suffix ".info" files "gain.info". The dictionary owns the
    // dynamic object (ownership 1), but the description it refers to stays with the source object.
    Core::CCharString name(id);
    name.Append(suffix, false);
    auto dynamic = std::make_unique<Runtime::CDynamicObject>();
    TMembers<const IConstParamInfo>::AddTo(*dynamic, &info);
    return model.GetObjectsDictionary().AddObject(name.GetCString(), dynamic.release(), 1);
}

// Each axis only once the one before it was published; the result is that of the last one tried.
bool PublishAxes(CSkinModel& model, const char* id, std::initializer_list<const IConstParamInfo*> axes)
{
    // The suffixes are taken in order, one per axis. The callers pass two axes for a curve and
    // three for a surface. The loop stops at the first refused name, and the later axes are not
    // tried.
    static const char* const kSuffixes[] = {".x_info", ".y_info", ".z_info"};
    bool published = true;
    int index = 0;
    for (const IConstParamInfo* axis : axes)
    {
        published = PublishDescription(model, id, kSuffixes[index++], *axis);
        if (!published)
        {
            break;
        }
    }
    return published;
}

template <class K>
bool PublishInfo(CSkinModel& model, const char* id, K& object)
{
    // Resolved at compile time, so K only needs a GetInfo of the shape its branch uses.
    constexpr EPublish kPublish = TRegistration<K>::kPublish;
    if constexpr (kPublish == EPublish::kParam || kPublish == EPublish::kWritableParam)
    {
        return PublishDescription(model, id, ".info", object.GetInfo());
    }
    else if constexpr (kPublish == EPublish::kCurve)
    {
        return PublishAxes(model, id, {&object.GetInfo().GetXInfo(), &object.GetInfo().GetYInfo()});
    }
    else if constexpr (kPublish == EPublish::kSurface)
    {
        const auto& info = object.GetInfo();
        return PublishAxes(model, id, {&info.GetXAxisInfo(), &info.GetYAxisInfo(), &info.GetZAxisInfo()});
    }
    else
    {
        (void)model;
        (void)id;
        (void)object;
        return true;
    }
}

} // namespace

// Each step runs only if the ones before it succeeded: the id, then the description, then the
// limits. A null id or null object fails before anything is filed.
template <class K>
bool CSkinModel::RegisterObject(const char* id, K* object, int ownership, int flags)
{
    using TRow = TRegistration<K>;
    constexpr bool kIsParam =
        TRow::kPublish == EPublish::kParam || TRow::kPublish == EPublish::kWritableParam;
    bool result = id != nullptr && object != nullptr;
    if (result && (flags & Reference::kId) != 0)
    {
        auto dynamic = std::make_unique<Runtime::CDynamicObject>();
        TRow::Members::AddTo(*dynamic, object);
        // A taken id is refused, logged by the dictionary, and publishes nothing more.
        result = m_objects.AddObject(id, dynamic.release(), 1);
    }
    if (result && (flags & Reference::kInfo) != 0)
    {
        // When kId was not asked, the description is still published on its own.
        result = PublishInfo(*this, id, *object);
    }
    // Handed over before its companions, so that they, newer, go first.
    if (ownership == 1 && object != nullptr)
    {
        // The object is handed over even when filing failed, so it is kept until the model is
        // cleared.
        if (flags != 0)
        {
            AddOwned(new CoreUtilities::TDestroyAdapter<K>(object));
        }
        else
        {
            // With no flags nothing refers to the object, so an owned one is deleted at once and
            // no companion is tried.
            delete object;
            return result;
        }
    }
    constexpr int kLimits = Reference::kDefault | Reference::kMin | Reference::kMax;
    if constexpr (kIsParam)
    {
        // Limits are published only for parameter kinds. The CCaptureParam overload builds
        // writable companions; the other kinds build read-only ones over their description.
        if (result && (flags & kLimits) != 0)
        {
            result = PublishParamLimits(id, *object, flags);
        }
    }
    return result;
}

template <class K, class TObject, class TListed>
bool CSkinModel::RegisterListed(const char* id, TObject* object, int flags, int owned,
                                std::vector<TListed*>& list)
{
    // K picks the row, so a wrapper or proxy is filed with the members of the interface it stands
    // for.
    const bool registered = RegisterObject<K>(id, object, owned, flags);
    // A refused object the model took is kept until the model is cleared; it must still let go of what
    // it follows when everything is disconnected, before the objects it follows go.
    if (flags != 0 && (registered || owned == 1))
    {
        list.push_back(object);
    }
    return registered;
}

bool CSkinModel::AddParam(const char* id, CCaptureParam* object, int flags, int owned)
{
    // Note the argument order: the Add operations take flags and then owned, while RegisterObject
    // takes owned and then flags.
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddParam(const char* id, TParamWrapper* object, int flags, int owned)
{
    // Wrappers go on m_disconnectList and proxies on m_proxyUpdateList. Plain objects and timer
    // proxies are put on no list.
    return RegisterListed<TParam>(id, object, flags, owned, m_disconnectList);
}

bool CSkinModel::AddParam(const char* id, TParamProxy* object, int flags, int owned)
{
    return RegisterListed<TParam>(id, object, flags, owned, m_proxyUpdateList);
}

bool CSkinModel::AddParam(const char* id, TParamTimerProxy* object, int flags, int owned)
{
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddReadOnlyParam(const char* id, TConstParam* object, int flags, int owned)
{
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddReadOnlyParam(const char* id, TConstParamWrapper* object, int flags, int owned)
{
    return RegisterListed<TConstParam>(id, object, flags, owned, m_disconnectList);
}

bool CSkinModel::AddReadOnlyParam(const char* id, TConstParamProxy* object, int flags, int owned)
{
    return RegisterListed<TConstParam>(id, object, flags, owned, m_proxyUpdateList);
}

bool CSkinModel::AddReadOnlyParam(const char* id, TConstParamTimerProxy* object, int flags, int owned)
{
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddCurve(const char* id, TCurve* object, int flags, int owned)
{
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddCurve(const char* id, TCurveProxy* object, int flags, int owned)
{
    return RegisterListed<TCurve>(id, object, flags, owned, m_proxyUpdateList);
}

bool CSkinModel::AddReadOnlyCurve(const char* id, TConstCurve* object, int flags, int owned)
{
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddReadOnlyCurve(const char* id, TConstCurveWrapper* object, int flags, int owned)
{
    return RegisterListed<TConstCurve>(id, object, flags, owned, m_disconnectList);
}

bool CSkinModel::AddReadOnlyCurve(const char* id, TConstCurveProxy* object, int flags, int owned)
{
    return RegisterListed<TConstCurve>(id, object, flags, owned, m_proxyUpdateList);
}

bool CSkinModel::AddReadOnlyCurve(const char* id, TConstCurveTimerProxy* object, int flags, int owned)
{
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddString(const char* id, TString* object, int flags, int owned)
{
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddString(const char* id, TStringWrapper* object, int flags, int owned)
{
    return RegisterListed<TString>(id, object, flags, owned, m_disconnectList);
}

bool CSkinModel::AddString(const char* id, TStringProxy* object, int flags, int owned)
{
    return RegisterListed<TString>(id, object, flags, owned, m_proxyUpdateList);
}

bool CSkinModel::AddReadOnlyString(const char* id, TConstString* object, int flags, int owned)
{
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddReadOnlyString(const char* id, TConstStringWrapper* object, int flags, int owned)
{
    return RegisterListed<TConstString>(id, object, flags, owned, m_disconnectList);
}

bool CSkinModel::AddReadOnlyString(const char* id, TConstStringProxy* object, int flags, int owned)
{
    return RegisterListed<TConstString>(id, object, flags, owned, m_proxyUpdateList);
}

bool CSkinModel::AddSurface(const char* id, TSurfaceProxy* object, int flags, int owned)
{
    return RegisterListed<TSurface>(id, object, flags, owned, m_proxyUpdateList);
}

bool CSkinModel::AddReadOnlySurface(const char* id, TConstSurface* object, int flags, int owned)
{
    return RegisterObject(id, object, owned, flags);
}

bool CSkinModel::AddReadOnlySurface(const char* id, TConstSurfaceWrapper* object, int flags, int owned)
{
    return RegisterListed<TConstSurface>(id, object, flags, owned, m_disconnectList);
}

bool CSkinModel::AddReadOnlySurface(const char* id, TConstSurfaceProxy* object, int flags, int owned)
{
    return RegisterListed<TConstSurface>(id, object, flags, owned, m_proxyUpdateList);
}

namespace
{
// Actions and collections are always filed with these bits. Since their rows publish nothing and
// they are not parameters, the kInfo and kDefault bits add nothing beyond the id. Because the
// flags are never 0, an owned one is never deleted at once.
constexpr int kAlwaysFiled = Reference::kId | Reference::kInfo | Reference::kDefault;
} // namespace

bool CSkinModel::AddAction(const char* id, IConstAction* object, int owned)
{
    return RegisterObject(id, object, owned, kAlwaysFiled);
}

bool CSkinModel::AddReadOnlyCollection(const char* id, IConstCollection* object, int owned)
{
    // Collections, read-only or writable, go on the disconnect list.
    return RegisterListed<IConstCollection>(id, object, kAlwaysFiled, owned, m_disconnectList);
}

bool CSkinModel::AddCollection(const char* id, ICollection* object, int owned)
{
    return RegisterListed<ICollection>(id, object, kAlwaysFiled, owned, m_disconnectList);
}

// Every kind, for callers that register without an add operation.
template bool CSkinModel::RegisterObject<TConstParam>(const char*, TConstParam*, int, int);
// Each of the fifteen rows has exactly one instantiation here, so the template body stays in this
// file.
template bool CSkinModel::RegisterObject<TParam>(const char*, TParam*, int, int);
template bool
CSkinModel::RegisterObject<DataModel::Objects::CCaptureParam>(const char*, DataModel::Objects::CCaptureParam*,
                                                              int, int);
template bool CSkinModel::RegisterObject<TConstParamTimerProxy>(const char*, TConstParamTimerProxy*, int,
                                                                int);
template bool CSkinModel::RegisterObject<TParamTimerProxy>(const char*, TParamTimerProxy*, int, int);
template bool CSkinModel::RegisterObject<TConstCurve>(const char*, TConstCurve*, int, int);
template bool CSkinModel::RegisterObject<TCurve>(const char*, TCurve*, int, int);
template bool CSkinModel::RegisterObject<TConstCurveTimerProxy>(const char*, TConstCurveTimerProxy*, int,
                                                                int);
template bool CSkinModel::RegisterObject<TConstSurface>(const char*, TConstSurface*, int, int);
template bool CSkinModel::RegisterObject<TSurface>(const char*, TSurface*, int, int);
template bool CSkinModel::RegisterObject<TConstString>(const char*, TConstString*, int, int);
template bool CSkinModel::RegisterObject<TString>(const char*, TString*, int, int);
template bool CSkinModel::RegisterObject<DataModel::IConstCollection>(const char*,
                                                                      DataModel::IConstCollection*, int, int);
template bool CSkinModel::RegisterObject<DataModel::ICollection>(const char*, DataModel::ICollection*, int,
                                                                 int);
template bool CSkinModel::RegisterObject<DataModel::Objects::IConstAction>(const char*,
                                                                           DataModel::Objects::IConstAction*,
                                                                           int, int);

} // namespace Zindel::SkinEngine
