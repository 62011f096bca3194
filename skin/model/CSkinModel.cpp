// The skin model's registry: fallback objects, lists, persistence, exposure and clearing.
#include "skin/model/CSkinModel.h"

#include "core/utilities/TDestroyAdapter.h"

#include <memory>
#include <utility>

namespace Zindel::SkinEngine
{

namespace
{

using DataModel::Objects::CParamInfo;

// The change event that a persistent object reports through: its value's, else its collection count's.
Core::IEventProvider* FindChangeEvent(Runtime::IDynamicObject& object)
{
    // Tries the value interface first, so an object that has both a value and a collection reports
    // through its value's event. GetMember gives null when the object lacks the member, so each
    // lookup is tested before use.
    auto* value = static_cast<Core::IValueChangedEventProvider*>(
        object.GetMember(Runtime::TIdOf<Core::IValueChangedEventProvider>::kId));
    if (value != nullptr)
    {
        return &value->GetValueChangedEvent();
    }
    auto* collection =
        static_cast<DataModel::ICollection*>(object.GetMember(Runtime::TIdOf<DataModel::ICollection>::kId));
    // Null when the object has neither member: it can still be filed as persistent, but its
    // changes never raise the model's state events.
    return collection != nullptr ? &collection->GetChangedEvent() : nullptr;
}

// The description that every fallback object copies: a real from 0 to 0, named "?" in "?".
CParamInfo MakeFallbackInfo()
{
    // Only the unit and the name are set, and every other field keeps CParamInfo's defaults.
    CParamInfo info;
    info.SetUnit("?");
    info.SetName("?");
    return info;
}

} // namespace

struct CSkinModel::CFallbacks
{
    CFallbacks()
    {
        const CParamInfo info = MakeFallbackInfo();
        param.GetParamInfo().CopyFrom(info);
        param.GetParamInfo().SetComment("Parameter not found");

        curve.GetCurveInfo().SetComment("Curve not found");
        curve.GetCurveInfo().SetXInfo(info);
        curve.GetCurveInfo().SetYInfo(info);
        curve.GetCurveInfo().SetName("?");

        surface.GetSurfaceInfo().SetComment("Surface not found");
        surface.GetSurfaceInfo().SetXAxisInfo(info);
        surface.GetSurfaceInfo().SetYAxisInfo(info);
        surface.GetSurfaceInfo().SetZAxisInfo(info);
        surface.GetSurfaceInfo().SetName("?");

        string.GetStringInfo().SetComment("String not found");
        string.GetStringInfo().SetName("?");
        string.SetValue("?");

        action.GetActionInfo().SetName("?");
        action.GetActionInfo().SetComment("Action not found");
    }

    DataModel::Objects::CCaptureParam param;
    DataModel::Objects::CCaptureCurve curve;
    DataModel::Objects::CCaptureSurface surface;
    DataModel::Objects::CCaptureString string;
    DataModel::Objects::CAction action{nullptr, 0};
};

// The log reaches only the all-objects dictionary. The fallbacks and the exposure are not built
// here but on their first request.
CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       Core::IMessageLog* log)
    : m_timerProvider(timerProvider), m_threadInvoker(threadInvoker), m_objects(log)
{
}

CSkinModel::CFallbacks& CSkinModel::Fallbacks()
{
    // Built once: the later calls return the same object.
    if (m_fallbacks == nullptr)
    {
        m_fallbacks = std::make_unique<CFallbacks>();
    }
    return *m_fallbacks;
}

CSkinModel::~CSkinModel()
{
    // Clear runs while every member still exists. It disconnects first and then destroys the owned
    // objects, the newest first.
    Clear();
}

const char* CSkinModel::GetName() const
{
    return m_name.GetCString();
}

void CSkinModel::SetName(const char* name)
{
    m_name = name;
}

TParam& CSkinModel::GetFallbackParam()
{
    return Fallbacks().param;
}

TCurve& CSkinModel::GetFallbackCurve()
{
    return Fallbacks().curve;
}

TString& CSkinModel::GetFallbackString()
{
    return Fallbacks().string;
}

TSurface& CSkinModel::GetFallbackSurface()
{
    return Fallbacks().surface;
}

DataModel::Objects::IAction& CSkinModel::GetFallbackAction()
{
    return Fallbacks().action;
}

System::ITimerProvider* CSkinModel::GetTimerProvider() const
{
    return m_timerProvider;
}

System::IThreadInvoker* CSkinModel::GetThreadInvoker() const
{
    return m_threadInvoker;
}

void CSkinModel::AddPausable(DataModel::IDisconnectAndPause* object, bool owned)
{
    // Null is dropped, so the lists never hold null and DisconnectAll calls through every entry
    // without a check.
    if (object == nullptr)
    {
        return;
    }
    m_pauseList.push_back(object);
    if (owned)
    {
        // The object is listed twice: in the pause list for disconnection and, through the
        // adapter, in the destroy list for ownership. DisconnectAll empties only the first, so the
        // object stays alive until Clear.
        AddOwned(new CoreUtilities::TDestroyAdapter<DataModel::IDisconnectAndPause>(object));
    }
}

void CSkinModel::AddDisconnectable(Core::IDisconnect* object, bool owned)
{
    if (object == nullptr)
    {
        return;
    }
    m_disconnectList.push_back(object);
    if (owned)
    {
        AddOwned(new CoreUtilities::TDestroyAdapter<Core::IDisconnect>(object));
    }
}

void CSkinModel::AddOwned(Core::IDestroy* object)
{
    // Null is dropped. A listed object belongs to the model from now on and must not be destroyed
    // elsewhere.
    if (object != nullptr)
    {
        m_destroyList.emplace_back(object);
    }
}

ISkinModelExposure& CSkinModel::GetExposure()
{
    if (m_exposure == nullptr)
    {
        // Built at the first request and kept until the model goes.
        m_exposure = std::make_unique<CSkinModelExposure>();
    }
    return *m_exposure;
}

bool CSkinModel::MakePersistent(const char* id, bool notify)
{
    Runtime::IDynamicObject* object = m_objects.GetObject(id);
    // Only an id already filed in the all-objects dictionary qualifies. When the persistent
    // dictionary refuses it, false returns before any command is connected.
    if (object == nullptr || !m_persistentObjects.AddObject(id, object, 0))
    {
        return false;
    }
    Core::IEventProvider* changed = FindChangeEvent(*object);
    if (changed != nullptr)
    {
        // Every change of a persistent object raises the state-changed event. With notify set, the
        // same change also raises the notified one.
        changed->Connect(m_stateChangeCommand);
        if (notify)
        {
            changed->Connect(m_notifiedStateChangeCommand);
        }
    }
    return true;
}

bool CSkinModel::Expose(const char* id)
{
    Runtime::IDynamicObject* object = m_objects.GetObject(id);
    // Uses the same lookup as MakePersistent, but connects nothing.
    return object != nullptr && m_exposedObjects.AddObject(id, object, 0);
}

const ISkinDynamicObjectsDictionary& CSkinModel::GetExposedObjectsDictionary() const
{
    return m_exposedObjects;
}

ISkinDynamicObjectsDictionary& CSkinModel::GetExposedObjectsDictionary()
{
    return m_exposedObjects;
}

const ISkinDynamicObjectsDictionary& CSkinModel::GetPersistentObjectsDictionary() const
{
    return m_persistentObjects;
}

ISkinDynamicObjectsDictionary& CSkinModel::GetPersistentObjectsDictionary()
{
    return m_persistentObjects;
}

const ISkinDynamicObjectsDictionary& CSkinModel::GetObjectsDictionary() const
{
    return m_objects;
}

ISkinDynamicObjectsDictionary& CSkinModel::GetObjectsDictionary()
{
    return m_objects;
}

void CSkinModel::StopFollowing(Runtime::IDynamicObject& object)
{
    Core::IEventProvider* changed = FindChangeEvent(object);
    if (changed != nullptr)
    {
        // Both commands are disconnected, even when notify never connected the second.
        changed->Disconnect(m_stateChangeCommand);
        changed->Disconnect(m_notifiedStateChangeCommand);
    }
}

void CSkinModel::RemoveObject(const char* id)
{
    Runtime::IDynamicObject* object = m_objects.GetObject(id);
    if (object == nullptr)
    {
        // An unknown id is ignored.
        return;
    }
    // The change event is unhooked first, so the object no longer reaches this model's commands.
    // The sharing dictionaries drop the object before the all-objects dictionary, which owns its
    // dynamic object.
    StopFollowing(*object);
    m_exposedObjects.RemoveObject(id);
    m_persistentObjects.RemoveObject(id);
    m_objects.RemoveObject(id);
}

Core::IEventProvider& CSkinModel::GetStateChangedEvent()
{
    return m_stateChangedEvent;
}

Core::IEventProvider& CSkinModel::GetNotifiedStateChangedEvent()
{
    return m_notifiedStateChangedEvent;
}

void CSkinModel::OnStateChanged()
{
    m_stateChangedEvent.Notify();
}

void CSkinModel::OnNotifiedStateChanged()
{
    m_notifiedStateChangedEvent.Notify();
}

bool CSkinModel::IsEnabled() const
{
    return m_enabled.IsEnabled();
}

Core::IEventProvider& CSkinModel::GetEnabledChangedEvent()
{
    return m_enabled.GetEnabledChangedEvent();
}

void CSkinModel::SetEnabled(bool enabled)
{
    m_enabled.SetEnabled(enabled);
}

void CSkinModel::DisconnectAll()
{
    // Disabling comes first. It raises the enabled-changed event only when the model was enabled.
    SetEnabled(false);
    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> persistent(
        m_persistentObjects.CreateIterator());
    // Walks the persistent dictionary as it stands. An object that RemoveObject took out was
    // already unhooked there.
    for (persistent->First(); !persistent->IsEnd(); persistent->Next())
    {
        StopFollowing(*persistent->GetCurrent());
    }
    for (Core::IDisconnect* object : m_disconnectList)
    {
        object->Disconnect();
    }
    for (DataModel::IDisconnectAndPause* object : m_pauseList)
    {
        // Pausables are disconnected after the disconnectables. Both lists are emptied only after
        // both loops.
        object->Disconnect();
    }
    m_pauseList.clear();
    m_disconnectList.clear();
    // The proxy list is only emptied: its entries get no call.
    m_proxyUpdateList.clear();
}

void CSkinModel::Clear()
{
    DisconnectAll();
    // The sharing dictionaries are emptied before the owning one. Only then are the objects
    // themselves destroyed.
    m_exposedObjects.Clear();
    m_persistentObjects.Clear();
    m_objects.Clear();
    // Each round takes the back entry, so the objects go in the reverse of the order in which
    // AddOwned received them.
    while (!m_destroyList.empty())
    {
        // Taken off the list first, so that a destructor that reaches the model finds a consistent list.
        std::unique_ptr<Core::IDestroy> newest = std::move(m_destroyList.back());
        m_destroyList.pop_back();
    }
}

std::vector<std::unique_ptr<Core::IDestroy>> CSkinModel::ReleaseOwned()
{
    // Leaves the list empty, so a later Clear or the destructor destroys nothing that was handed
    // over.
    return std::exchange(m_destroyList, {});
}

Core::IMessageLog* CSkinModel::SetMessageLog(Core::IMessageLog* log)
{
    // Only the all-objects dictionary logs.
    return m_objects.SetMessageLog(log);
}

} // namespace Zindel::SkinEngine
