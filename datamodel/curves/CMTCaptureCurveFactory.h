// The thread-safe curve factory: one output curve handed between the audio side and its readers.
#pragma once

#include "core/events/CMTEventProvider.h"
#include "core/system/ILock.h"
#include "datamodel/curves/CFunctionContainer.h"
#include "datamodel/curves/ICurveFactory.h"

#include <atomic>

namespace Zindel::Audio::Plugin
{

// The function is guarded by a lock the owner gives (shared by every factory of a collection); until
// one is given nothing is locked. Replacing and copying hold it only to swap or clone. The events lock
// themselves and run their listeners on the notifying thread, so listeners only set flags: the owner
// may notify while holding the shared lock. Description and lock are set once, before the factory is
// handed to other threads.
class CMTCaptureCurveFactory : public virtual DataModel::Objects::ICaptureCurveFactory,
                               public virtual Core::ILock
{
public:
    CMTCaptureCurveFactory() = default;
    CMTCaptureCurveFactory(const CMTCaptureCurveFactory&) = delete;
    // Takes the other's description, lock and a copy of its function; events, listeners and the
    // capture state stay this factory's.
    CMTCaptureCurveFactory& operator=(const CMTCaptureCurveFactory& other);

    // An empty description until one is set.
    const DataModel::Objects::IConstCurveInfo& GetInfo() const override;
    const DataModel::Objects::IConstCurveInfo& GetConstInfo() const override;
    // Without a function yet, the constant 0.
    Math::IFunction* CreateFunction() const override;
    Core::IEventProvider& GetChangedEvent() override;
    ~CMTCaptureCurveFactory() override;
    void Lock() override;
    int Unlock() override;
    // Replaces the function under the lock, then notifies the changed event after releasing it.
    void SetFunction(const Math::IFunction& function) override;
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;

    // For a caller that holds the lock already and notifies afterwards: replaces without either.
    void SetFunctionUnlocked(const Math::IFunction& function);
    void NotifyChanged();
    void SetInfo(const DataModel::Objects::IConstCurveInfo* info);
    void SetLock(Core::ILock* lock);

private:
    // A copy of the function under the lock, or null without one.
    Math::IFunction* CloneFunction() const;

    CFunctionContainer m_container;
    Core::ILock* m_lock = nullptr;
    const DataModel::Objects::IConstCurveInfo* m_info = nullptr;
    System::CMTEventProvider m_changedEvent;
    System::CMTEventProvider m_beginCaptureEvent;
    System::CMTEventProvider m_endCaptureEvent;
    std::atomic<bool> m_captured{false};
};

} // namespace Zindel::Audio::Plugin
