// The automation output setting record and its stored form.
#include "plugin/automation/CAutomationSetting.h"

#include "core/serialization/IReadWriteDataStream.h"

namespace Zindel::Audio::Plugin
{

CAutomationSetting::CAutomationSetting() = default;

// The flag is read through the virtual IsEnabled, and the new record's two events start with no
// listeners of their own.
CAutomationSetting::CAutomationSetting(const CAutomationSetting& other) : m_enabled(other.IsEnabled()) {}

CAutomationSetting::CAutomationSetting(const IAutomationSetting& other) : m_enabled(other.IsEnabled()) {}

CAutomationSetting& CAutomationSetting::operator=(const CAutomationSetting& other)
{
    // Assignment stores quietly: neither event fires, so listeners of this record learn nothing of
    // the new value.
    m_enabled.store(other.IsEnabled(), std::memory_order_relaxed);
    return *this;
}

CAutomationSetting& CAutomationSetting::operator=(const IAutomationSetting& other)
{
    m_enabled.store(other.IsEnabled(), std::memory_order_relaxed);
    return *this;
}

CAutomationSetting::~CAutomationSetting() = default;

bool CAutomationSetting::IsEnabled() const
{
    return m_enabled.load(std::memory_order_relaxed);
}

Core::IEventProvider& CAutomationSetting::GetEnabledChangedEvent()
{
    return m_enabledChangedEvent;
}

void CAutomationSetting::SetEnabled(bool enabled)
{
    // exchange stores and returns the old value in one step, so if two threads both set true over
    // false, only one sees a change and notifies.
    if (m_enabled.exchange(enabled, std::memory_order_relaxed) != enabled)
    {
        m_enabledChangedEvent.Notify();
        m_changedEvent.Notify();
    }
}

Core::IEventProvider& CAutomationSetting::GetChangedEvent()
{
    return m_changedEvent;
}

bool CAutomationSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Both writes are attempted even if the first fails; the result is true only when both
    // succeed.
    const bool versionWritten = stream.WriteInt("version", kVersion);
    const bool enabledWritten = stream.WriteBool("enabled", IsEnabled());
    return versionWritten && enabledWritten;
}

bool CAutomationSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    const bool versionRead = stream.ReadInt("version", version);
    // Seeded with the current flag so that, where the read leaves it untouched, SetEnabled gets
    // the same value and notifies nothing.
    bool enabled = IsEnabled();
    const bool enabledRead = stream.ReadBool("enabled", enabled);
    SetEnabled(enabled);
    return versionRead && enabledRead;
}

} // namespace Zindel::Audio::Plugin
