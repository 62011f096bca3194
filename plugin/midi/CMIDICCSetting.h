// The MIDI CC setting record, its stored form, its lists and the copy between lists.
#pragma once

#include "core/containers/TDynamicVector.h"
#include "core/containers/TIVector.h"
#include "core/events/CMTEventProvider.h"
#include "core/serialization/ISerializable.h"
#include "core/utilities/TDynamicCollection.h"
#include "plugin/midi/IMIDICCSetting.h"

#include <atomic>

namespace Zindel::Audio::Plugin
{

// The fields are relaxed atomics: the render thread reads them while the GUI writes them, with no
// lock between. The events are thread-safe and notify on the thread that changed the setting.
// Stored form: "channel", "version" (1), "number", "enabled", "curve" (the kind's name), "min", "max".
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ITypeSerializable
{
public:
    static constexpr const char* kClassId = "{F6541269-6409-4db8-B203-22D1BA7AD106}";
    static constexpr int kVersion = 1;

    // Channel 0, number 0, disabled, min and max 0, curve Linear.
    CMIDICCSetting();
    // Copies take the values, never the listeners, and notify nothing.
    CMIDICCSetting(const CMIDICCSetting& other);
    explicit CMIDICCSetting(const IMIDICCSetting& other);
    CMIDICCSetting& operator=(const CMIDICCSetting& other);
    CMIDICCSetting& operator=(const IMIDICCSetting& other);

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    ~CMIDICCSetting() override;
    void SetEnabled(bool enabled) override;
    int GetChannel() const override;
    void SetChannel(int channel) override;
    int GetNumber() const override;
    void SetNumber(int number) override;
    DataModel::Objects::EParamValueCurve GetCurve() const override;
    void SetCurve(DataModel::Objects::EParamValueCurve curve) override;
    float GetMin() const override;
    // A NaN is never stored; a stored NaN (copied from another implementation) gives way to a number.
    void SetMin(float min) override;
    float GetMax() const override;
    void SetMax(float max) override;
    Core::IEventProvider& GetChangedEvent() override;

    // Every write is attempted. A curve kind outside the table writes no "curve" and fails.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Takes every value that reads, then notifies what changed. The curve is Linear unless "curve"
    // names a kind; a missing value, an unknown curve name or a NaN range end fails the read (the NaN
    // is not taken).
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const char* GetTypeId() const override;

private:
    void NotifyChanged();

    std::atomic<int> m_channel{0};
    std::atomic<int> m_number{0};
    std::atomic<bool> m_enabled{false};
    std::atomic<float> m_min{0.0f};
    std::atomic<float> m_max{0.0f};
    std::atomic<int> m_curve{DataModel::Objects::kCurveLinear};
    System::CMTEventProvider m_enabledChangedEvent;
    System::CMTEventProvider m_changedEvent;
};

// A list of settings held by value: the form of the MIDI controller's and the global settings' lists.
// Stored inside an object as prefix + "Count", then prefix + index for each setting
// (Serialization::TVectorSerializer over GetVector()); reading fills the present settings only
// (TVectorDeSerializer).
using CMIDICCSettings = CoreUtilities::TDynamicCollection<
    CMIDICCSetting, IMIDICCSetting, Containers::TIVector<IMIDICCSetting>,
    Core::TDynamicVector<CMIDICCSetting, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier>>;

// For every index below both counts, sets the target's channel, enabled flag, number, curve, max and
// min from the source through its setters, so the target notifies what changed.
void CopyMIDICCSettings(const Containers::TIConstVector<IMIDICCSetting>& source,
                        Containers::TIVector<IMIDICCSetting>& target);

} // namespace Zindel::Audio::Plugin
