// The interface of a skin model: the registry of the named objects of one skin.
#pragma once

#include "core/events/IDisconnect.h"
#include "core/events/IEnable.h"
#include "core/ownership/IDestroy.h"
#include "core/serialization/ISerializable.h"
#include "datamodel/actions/IConstAction.h"
#include "datamodel/links/IDisconnectAndPause.h"
#include "datamodel/proxies/TICaptureObjectTimerProxy.h"
#include "skin/model/CSkinModelExposure.h"
#include "skin/model/TypedObjects.h"

namespace Zindel::System
{
class ITimerProvider;
class IThreadInvoker;
} // namespace Zindel::System

namespace Zindel::DataModel::Objects
{
class CCaptureParam;
class IAction;
} // namespace Zindel::DataModel::Objects

namespace Zindel::SkinEngine
{

using TParamWrapper = DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>;
using TConstParamWrapper = DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>;
using TParamProxy = DataModel::TICaptureObjectProxy<TConstParam, TParam>;
using TConstParamProxy = DataModel::TIConstCaptureObjectProxy<TConstParam>;
using TParamTimerProxy = DataModel::TICaptureObjectTimerProxy<TConstParam, TParam>;
using TConstParamTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<TConstParam>;
using TCurveProxy = DataModel::TICaptureObjectProxy<TConstCurve, TCurve>;
using TConstCurveWrapper =
    DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
using TConstCurveProxy = DataModel::TIConstCaptureObjectProxy<TConstCurve>;
using TConstCurveTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<TConstCurve>;
using TStringWrapper = DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>;
using TConstStringWrapper =
    DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>;
using TStringProxy = DataModel::TICaptureObjectProxy<TConstString, TString>;
using TConstStringProxy = DataModel::TIConstCaptureObjectProxy<TConstString>;
using TSurfaceProxy = DataModel::TICaptureObjectProxy<TConstSurface, TSurface>;
using TConstSurfaceWrapper = DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&,
                                                                    DataModel::Objects::IConstSurfaceInfo>;
using TConstSurfaceProxy = DataModel::TIConstCaptureObjectProxy<TConstSurface>;

// A registration takes the mask that the exposure gave for the id as its flags (Reference bits) and, with
// owned 1, hands the object to the model. It answers true when every step it took succeeded. Wrappers
// join the disconnect list and proxies the proxy update list once registered with flags other than 0.
// Used on one thread; nothing here takes a lock.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable
{
public:
    // Writes the persistent objects' values as the object "state".
    bool Serialize(Serialization::IWriteDataStream& stream) const override = 0;
    ~ISkinModel() override = default;

    virtual const char* GetName() const = 0;
    // Null empties the name.
    virtual void SetName(const char* name) = 0;

    // Stand-ins for objects that do not exist; never registered.
    virtual TParam& GetFallbackParam() = 0;
    virtual TCurve& GetFallbackCurve() = 0;
    virtual TString& GetFallbackString() = 0;
    virtual TSurface& GetFallbackSurface() = 0;
    virtual DataModel::Objects::IAction& GetFallbackAction() = 0;

    virtual System::ITimerProvider* GetTimerProvider() const = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() const = 0;

    virtual bool AddParam(const char* id, DataModel::Objects::CCaptureParam* object, int flags,
                          int owned) = 0;
    virtual bool AddParam(const char* id, TParamWrapper* object, int flags, int owned) = 0;
    virtual bool AddParam(const char* id, TParamProxy* object, int flags, int owned) = 0;
    virtual bool AddParam(const char* id, TParamTimerProxy* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyParam(const char* id, TConstParam* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyParam(const char* id, TConstParamWrapper* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyParam(const char* id, TConstParamProxy* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyParam(const char* id, TConstParamTimerProxy* object, int flags, int owned) = 0;
    virtual bool AddCurve(const char* id, TCurve* object, int flags, int owned) = 0;
    virtual bool AddCurve(const char* id, TCurveProxy* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyCurve(const char* id, TConstCurve* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyCurve(const char* id, TConstCurveWrapper* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyCurve(const char* id, TConstCurveProxy* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyCurve(const char* id, TConstCurveTimerProxy* object, int flags, int owned) = 0;
    virtual bool AddString(const char* id, TString* object, int flags, int owned) = 0;
    virtual bool AddString(const char* id, TStringWrapper* object, int flags, int owned) = 0;
    virtual bool AddString(const char* id, TStringProxy* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyString(const char* id, TConstString* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyString(const char* id, TConstStringWrapper* object, int flags, int owned) = 0;
    virtual bool AddReadOnlyString(const char* id, TConstStringProxy* object, int flags, int owned) = 0;
    virtual bool AddSurface(const char* id, TSurfaceProxy* object, int flags, int owned) = 0;
    virtual bool AddReadOnlySurface(const char* id, TConstSurface* object, int flags, int owned) = 0;
    virtual bool AddReadOnlySurface(const char* id, TConstSurfaceWrapper* object, int flags, int owned) = 0;
    virtual bool AddReadOnlySurface(const char* id, TConstSurfaceProxy* object, int flags, int owned) = 0;

    // Registered whatever the exposure says; the collections join the disconnect list.
    virtual bool AddAction(const char* id, DataModel::Objects::IConstAction* object, int owned) = 0;
    virtual bool AddReadOnlyCollection(const char* id, DataModel::IConstCollection* object, int owned) = 0;
    virtual bool AddCollection(const char* id, DataModel::ICollection* object, int owned) = 0;

    // Links paused while a state is restored and disconnected with the model; owned: destroyed with it.
    virtual void AddPausable(DataModel::IDisconnectAndPause* object, bool owned) = 0;
    virtual void AddDisconnectable(Core::IDisconnect* object, bool owned) = 0;
    // Destroyed with the model, the newest first.
    virtual void AddOwned(Core::IDestroy* object) = 0;

    virtual ISkinModelExposure& GetExposure() = 0;

    // Files a registered object among the persistent ones and reports its changes through the state
    // changed event (and, with notify, the notified one). False for an unknown or already persistent id.
    virtual bool MakePersistent(const char* id, bool notify) = 0;
    // Files a registered object among those other models may import; false for an unknown or exposed id.
    virtual bool Expose(const char* id) = 0;

    virtual const ISkinDynamicObjectsDictionary& GetExposedObjectsDictionary() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetExposedObjectsDictionary() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetPersistentObjectsDictionary() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetPersistentObjectsDictionary() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetObjectsDictionary() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetObjectsDictionary() = 0;

    // Forgets the id in the three dictionaries and stops following its changes; the object stays alive.
    virtual void RemoveObject(const char* id) = 0;

    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    virtual Core::IEventProvider& GetNotifiedStateChangedEvent() = 0;
};

} // namespace Zindel::SkinEngine
