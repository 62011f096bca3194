// The automation output setting record, its stored form and its lists.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/containers/TIVector.h"
#include "core/events/CMTEventProvider.h"
#include "core/serialization/ISerializable.h"
#include "core/utilities/TDynamicCollection.h"
#include "plugin/automation/IAutomationSetting.h"

#include <atomic>

namespace Zindel::Audio::Plugin
{

// The flag is a relaxed atomic: the host adapter reads it without a lock while it publishes output
// values. Stored form: "version" (1), "enabled".
class CAutomationSetting : public virtual IAutomationSetting, public virtual Serialization::ISerializable
{
public:
    static constexpr int kVersion = 1;

    // Enabled.
    CAutomationSetting();
    // Copies take the flag, never the listeners, and notify nothing.
    CAutomationSetting(const CAutomationSetting& other);
    explicit CAutomationSetting(const IAutomationSetting& other);
    CAutomationSetting& operator=(const CAutomationSetting& other);
    CAutomationSetting& operator=(const IAutomationSetting& other);

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    ~CAutomationSetting() override;
    void SetEnabled(bool enabled) override;
    Core::IEventProvider& GetChangedEvent() override;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Takes "enabled" when it reads and notifies a change; false unless both values were read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    std::atomic<bool> m_enabled{true};
    System::CMTEventProvider m_enabledChangedEvent;
    System::CMTEventProvider m_changedEvent;
};

// A list of automation settings held by value, stored like the MIDI CC settings' lists.
using CAutomationSettings = CoreUtilities::TDynamicCollection<
    CAutomationSetting, IAutomationSetting, Containers::TIVector<IAutomationSetting>,
    Core::TDynamicVector<CAutomationSetting, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>>;

} // namespace Zindel::Audio::Plugin
