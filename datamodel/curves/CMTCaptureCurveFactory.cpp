// The thread-safe curve factory: one output curve handed between the audio side and its readers.
#include "datamodel/curves/CMTCaptureCurveFactory.h"

#include "core/system/CAutoLock.h"
#include "datamodel/objects/CCurveInfo.h"
#include "math/constants/CConstantFunction.h"

#include <optional>

namespace Zindel::Audio::Plugin
{

CMTCaptureCurveFactory& CMTCaptureCurveFactory::operator=(const CMTCaptureCurveFactory& other)
{
    if (this != &other)
    {
        // CloneFunction holds the other factory's lock, not this one's, while it copies. The
        // exchange into this factory's container is made without any lock.
        std::unique_ptr<Math::IFunction> clone(other.CloneFunction());
        m_info = other.m_info;
        m_lock = other.m_lock;
        // The previous function comes back from Exchange and is deleted at the end of this
        // statement.
        m_container.Exchange(std::move(clone));
    }
    return *this;
}

CMTCaptureCurveFactory::~CMTCaptureCurveFactory() = default;

const DataModel::Objects::IConstCurveInfo& CMTCaptureCurveFactory::GetInfo() const
{
    if (m_info == nullptr)
    {
        // A function-local static, so the reference handed out stays valid however long the caller
        // keeps it.
        static const DataModel::Objects::CCurveInfo kNoInfo;
        return kNoInfo;
    }
    return *m_info;
}

const DataModel::Objects::IConstCurveInfo& CMTCaptureCurveFactory::GetConstInfo() const
{
    return GetInfo();
}

Math::IFunction* CMTCaptureCurveFactory::CreateFunction() const
{
    Math::IFunction* clone = CloneFunction();
    // Keeps the interface's rule of never returning null.
    return clone != nullptr ? clone : new Math::CConstantFunction(0.0f);
}

Core::IEventProvider& CMTCaptureCurveFactory::GetChangedEvent()
{
    return m_changedEvent;
}

void CMTCaptureCurveFactory::Lock()
{
    // With no lock given, Lock does nothing and Unlock returns 0. During setup, and in factories
    // that share no lock, the same code therefore runs without locking.
    if (m_lock != nullptr)
    {
        m_lock->Lock();
    }
}

int CMTCaptureCurveFactory::Unlock()
{
    return m_lock != nullptr ? m_lock->Unlock() : 0;
}

void CMTCaptureCurveFactory::SetFunction(const Math::IFunction& function)
{
    // Cloning and deleting need no lock: only the exchange does.
    std::unique_ptr<Math::IFunction> clone(function.Clone());
    std::unique_ptr<Math::IFunction> old;
    {
        // CAutoLock takes this factory's own Lock and Unlock, so it honours the case of no lock.
        Core::CAutoLock lock(*this);
        old = m_container.Exchange(std::move(clone));
    }
    // The old function is freed after the lock is released and before listeners run.
    old.reset();
    NotifyChanged();
}

void CMTCaptureCurveFactory::BeginCapture()
{
    // The exchange makes the flag flip and the test one step. Of several callers, only the one
    // that turns it from false to true notifies begin. The relaxed order covers the flag alone,
    // not the function.
    if (!m_captured.exchange(true, std::memory_order_relaxed))
    {
        m_beginCaptureEvent.Notify();
    }
}

void CMTCaptureCurveFactory::EndCapture()
{
    if (m_captured.exchange(false, std::memory_order_relaxed))
    {
        m_endCaptureEvent.Notify();
    }
}

bool CMTCaptureCurveFactory::IsCaptured() const
{
    return m_captured.load(std::memory_order_relaxed);
}

Core::IEventProvider& CMTCaptureCurveFactory::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

Core::IEventProvider& CMTCaptureCurveFactory::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

void CMTCaptureCurveFactory::SetFunctionUnlocked(const Math::IFunction& function)
{
    // The old function returned by Exchange is deleted at once, still inside whatever lock the
    // caller holds.
    m_container.Exchange(std::unique_ptr<Math::IFunction>(function.Clone()));
}

void CMTCaptureCurveFactory::NotifyChanged()
{
    m_changedEvent.Notify();
}

void CMTCaptureCurveFactory::SetInfo(const DataModel::Objects::IConstCurveInfo* info)
{
    m_info = info;
}

void CMTCaptureCurveFactory::SetLock(Core::ILock* lock)
{
    m_lock = lock;
}

Math::IFunction* CMTCaptureCurveFactory::CloneFunction() const
{
    // The optional lets the lock be taken only when one is set. It stays held until return,
    // covering both the read and the clone.
    std::optional<Core::CAutoLock> lock;
    if (m_lock != nullptr)
    {
        lock.emplace(*m_lock);
    }
    const Math::IFunction* function = m_container.Get();
    return function != nullptr ? function->Clone() : nullptr;
}

} // namespace Zindel::Audio::Plugin
