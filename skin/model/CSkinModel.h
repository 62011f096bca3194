// The skin model: the registry of a skin's named objects, with its saved state.
#pragma once

#include "core/events/CEnable.h"
#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/log/IMessageLog.h"
#include "core/serialization/TSerializableNamedTypedPointer.h"
#include "core/serialization/TSerializableNamedValue.h"
#include "datamodel/actions/CAction.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/objects/CCaptureString.h"
#include "datamodel/params/CCaptureParam.h"
#include "datamodel/proxies/IProxyValueUpdate.h"
#include "datamodel/surfaces/CCaptureSurface.h"
#include "skin/model/ISkinModel.h"

#include <memory>
#include <vector>

namespace Zindel::SkinEngine
{

// Every object is filed in the all-objects dictionary, which owns the dynamic objects but never the
// objects themselves; objects handed over are owned through the destroy list. The persistent and exposed
// dictionaries share the dynamic objects without owning them. Constructed disabled; used on one thread.
class CSkinModel : public ISkinModel
{
public:
    // The values of the persistent objects, each filed under its id.
    class CState : public virtual Serialization::ISerializable
    {
    public:
        using TParamState = Serialization::TSerializableNamedValue<float>;
        using TCurveState = Serialization::TSerializableNamedTypedPointer<Math::IFunction>;
        using TSurfaceState = Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction>;
        using TStringState = Serialization::TSerializableNamedValue<char*>;
        using TCountState = Serialization::TSerializableNamedValue<int>;

        CState() = default;
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        ~CState() override = default;
        // Clears the snapshot first. A snapshot before collection counts were stored (version below 2)
        // reads without them.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;
        void Clear();
        // The skin window's part of a saved state, which the window and a plug-in that keeps it without
        // the window both write: "version" and the snapshot as the object "state"; before version 2 the
        // snapshot was written into the stream itself. An unreadable snapshot reads as an empty one.
        // Reading returns whether the part had a version.
        bool WriteWindowPart(Serialization::IWriteDataStream& stream) const;
        bool ReadWindowPart(const Serialization::IReadDataStream& stream);

        std::vector<TParamState> params;
        std::vector<TCurveState> curves;
        std::vector<TSurfaceState> surfaces;
        std::vector<TStringState> strings;
        std::vector<TCountState> collectionCounts;
    };

    // The log (null allowed) receives the duplicate-id and lookup errors of the all-objects dictionary.
    CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
               Core::IMessageLog* log);
    CSkinModel(const CSkinModel&) = delete;
    CSkinModel& operator=(const CSkinModel&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CSkinModel() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    TParam& GetFallbackParam() override;
    TCurve& GetFallbackCurve() override;
    TString& GetFallbackString() override;
    TSurface& GetFallbackSurface() override;
    DataModel::Objects::IAction& GetFallbackAction() override;
    System::ITimerProvider* GetTimerProvider() const override;
    System::IThreadInvoker* GetThreadInvoker() const override;

    bool AddParam(const char* id, DataModel::Objects::CCaptureParam* object, int flags, int owned) override;
    bool AddParam(const char* id, TParamWrapper* object, int flags, int owned) override;
    bool AddParam(const char* id, TParamProxy* object, int flags, int owned) override;
    bool AddParam(const char* id, TParamTimerProxy* object, int flags, int owned) override;
    bool AddReadOnlyParam(const char* id, TConstParam* object, int flags, int owned) override;
    bool AddReadOnlyParam(const char* id, TConstParamWrapper* object, int flags, int owned) override;
    bool AddReadOnlyParam(const char* id, TConstParamProxy* object, int flags, int owned) override;
    bool AddReadOnlyParam(const char* id, TConstParamTimerProxy* object, int flags, int owned) override;
    bool AddCurve(const char* id, TCurve* object, int flags, int owned) override;
    bool AddCurve(const char* id, TCurveProxy* object, int flags, int owned) override;
    bool AddReadOnlyCurve(const char* id, TConstCurve* object, int flags, int owned) override;
    bool AddReadOnlyCurve(const char* id, TConstCurveWrapper* object, int flags, int owned) override;
    bool AddReadOnlyCurve(const char* id, TConstCurveProxy* object, int flags, int owned) override;
    bool AddReadOnlyCurve(const char* id, TConstCurveTimerProxy* object, int flags, int owned) override;
    bool AddString(const char* id, TString* object, int flags, int owned) override;
    bool AddString(const char* id, TStringWrapper* object, int flags, int owned) override;
    bool AddString(const char* id, TStringProxy* object, int flags, int owned) override;
    bool AddReadOnlyString(const char* id, TConstString* object, int flags, int owned) override;
    bool AddReadOnlyString(const char* id, TConstStringWrapper* object, int flags, int owned) override;
    bool AddReadOnlyString(const char* id, TConstStringProxy* object, int flags, int owned) override;
    bool AddSurface(const char* id, TSurfaceProxy* object, int flags, int owned) override;
    bool AddReadOnlySurface(const char* id, TConstSurface* object, int flags, int owned) override;
    bool AddReadOnlySurface(const char* id, TConstSurfaceWrapper* object, int flags, int owned) override;
    bool AddReadOnlySurface(const char* id, TConstSurfaceProxy* object, int flags, int owned) override;
    bool AddAction(const char* id, DataModel::Objects::IConstAction* object, int owned) override;
    bool AddReadOnlyCollection(const char* id, DataModel::IConstCollection* object, int owned) override;
    bool AddCollection(const char* id, DataModel::ICollection* object, int owned) override;
    void AddPausable(DataModel::IDisconnectAndPause* object, bool owned) override;
    void AddDisconnectable(Core::IDisconnect* object, bool owned) override;
    void AddOwned(Core::IDestroy* object) override;
    ISkinModelExposure& GetExposure() override;
    bool MakePersistent(const char* id, bool notify) override;
    bool Expose(const char* id) override;
    const ISkinDynamicObjectsDictionary& GetExposedObjectsDictionary() const override;
    ISkinDynamicObjectsDictionary& GetExposedObjectsDictionary() override;
    const ISkinDynamicObjectsDictionary& GetPersistentObjectsDictionary() const override;
    ISkinDynamicObjectsDictionary& GetPersistentObjectsDictionary() override;
    const ISkinDynamicObjectsDictionary& GetObjectsDictionary() const override;
    ISkinDynamicObjectsDictionary& GetObjectsDictionary() override;
    void RemoveObject(const char* id) override;
    Core::IEventProvider& GetStateChangedEvent() override;
    Core::IEventProvider& GetNotifiedStateChangedEvent() override;

    // Reads the object "state" and applies it only when it read completely.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    // Notifies only on a change.
    void SetEnabled(bool enabled) override;

    // Disables the model, stops following the persistent objects, disconnects the wrappers and links and
    // empties the pause, disconnect and proxy lists. The objects stay alive and filed.
    void DisconnectAll();
    // DisconnectAll, then empties the dictionaries and destroys the owned objects, the newest first.
    void Clear();
    // Hands over the owned objects, the oldest first: the model owns none afterwards. For a model that
    // goes while others may still hold its objects (a collection's removed item).
    std::vector<std::unique_ptr<Core::IDestroy>> ReleaseOwned();

    // Returns the previous log.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log);

    // Files the object under the id as kind K (flags kId), publishes what the other flags ask for, then
    // applies the ownership: owned 1 with flags 0 destroys the object at once, owned 1 otherwise hands it
    // to the destroy list whatever the outcome. Instantiated for the kinds of the add operations.
    template <class K>
    bool RegisterObject(const char* id, K* object, int ownership, int flags);

    // The snapshot of the persistent objects' values, and its application: counts first, then absent
    // objects reset to their defaults and present ones set, with the links paused; leaves the model enabled.
    void StoreState(CState& state) const;
    void RestoreState(const CState& state);

private:
    // Registers the object as kind K and, once filed with flags other than 0, appends it to the list.
    template <class K, class TObject, class TListed>
    bool RegisterListed(const char* id, TObject* object, int flags, int owned, std::vector<TListed*>& list);
    // The derived parameters ".default", ".min" and ".max" that the flags ask for: read-only ones over a
    // copy of the description, writable ones that change the model parameter's own description.
    bool PublishParamLimits(const char* id, TConstParam& source, int flags);
    bool PublishParamLimits(const char* id, DataModel::Objects::CCaptureParam& source, int flags);
    // Files a derived parameter under its name with the members TMembers; owned by the model once filed,
    // destroyed at once when the name is taken.
    template <class TWrapper, class... TMembers>
    bool PublishCompanion(const char* name, std::unique_ptr<TWrapper> wrapper);
    void OnStateChanged();
    void OnNotifiedStateChanged();
    // Stops the two state commands listening to the object's change event.
    void StopFollowing(Runtime::IDynamicObject& object);

    std::vector<DataModel::IDisconnectAndPause*> m_pauseList;
    std::vector<Core::IDisconnect*> m_disconnectList;
    std::vector<DataModel::IProxyValueUpdate*> m_proxyUpdateList;
    // The oldest first: destroyed from the back.
    std::vector<std::unique_ptr<Core::IDestroy>> m_destroyList;
    // The objects that stand in for a missing one. Built at the first request: most models (one per
    // collection item) never ask.
    struct CFallbacks;
    CFallbacks& Fallbacks();
    std::unique_ptr<CFallbacks> m_fallbacks;
    System::ITimerProvider* m_timerProvider;
    System::IThreadInvoker* m_threadInvoker;
    CDynamicObjectsDictionary m_persistentObjects;
    CDynamicObjectsDictionary m_exposedObjects;
    CDynamicObjectsDictionary m_objects;
    Core::CCharString m_name;
    Core::CEventProvider m_notifiedStateChangedEvent;
    Core::CEventProvider m_stateChangedEvent;
    Core::CEnable m_enabled{false};
    Core::TCommand<CSkinModel> m_stateChangeCommand{*this, &CSkinModel::OnStateChanged};
    Core::TCommand<CSkinModel> m_notifiedStateChangeCommand{*this, &CSkinModel::OnNotifiedStateChanged};
    // Built at the first request: the models of collection items record their ids in their owner's.
    std::unique_ptr<CSkinModelExposure> m_exposure;
};

} // namespace Zindel::SkinEngine
