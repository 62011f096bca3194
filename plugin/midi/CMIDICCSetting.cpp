// The MIDI CC setting record, its stored form and the copy between lists.
#include "plugin/midi/CMIDICCSetting.h"

#include "core/runtime/TObjectFactory.h"
#include "core/serialization/IReadWriteDataStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Zindel::Audio::Plugin
{

using DataModel::Objects::EParamValueCurve;
using DataModel::Objects::GetValueCurveName;
using DataModel::Objects::kCurveLinear;
using DataModel::Objects::kValueCurveCount;

namespace
{

// This runs during the static initialisation of this file; the bool exists only so that the call
// is made.
[[maybe_unused]] const bool kMIDICCSettingRegistered = Runtime::RegisterObjectClass<CMIDICCSetting>();

constexpr auto kRelaxed = std::memory_order_relaxed;

// Stores value when it differs; a NaN is never stored, but a stored NaN gives way.
bool StoreNumber(std::atomic<float>& field, float value)
{
    // A comparison with a stored NaN is always false, so any number replaces it. Because -0.0
    // equals 0.0, storing -0.0 over 0.0 reports no change.
    if (std::isnan(value) || value == field.load(kRelaxed))
    {
        return false;
    }
    field.store(value, kRelaxed);
    return true;
}

template <class T>
bool Store(std::atomic<T>& field, T value)
{
    // The exchange stores unconditionally and reports a change only when the previous value
    // differed.
    return field.exchange(value, kRelaxed) != value;
}

// The kind named by the text, or -1 when no kind has that name.
int FindCurveKind(const char* name)
{
    // This is a linear scan over kinds 0 to kValueCurveCount - 1; the caller guarantees that name
    // is not null before strcmp.
    for (int kind = 0; kind < kValueCurveCount; ++kind)
    {
        if (std::strcmp(name, GetValueCurveName(kind)) == 0)
        {
            return kind;
        }
    }
    return -1;
}

bool SameNumber(float a, float b)
{
    // NaN-aware equality stops DeSerialize from notifying when a stored NaN is still NaN.
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

CMIDICCSetting::CMIDICCSetting() = default;

// The default constructor runs first so that the events exist. The cast selects the interface
// assignment, which copies values only.
CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other) : CMIDICCSetting()
{
    *this = static_cast<const IMIDICCSetting&>(other);
}

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& other) : CMIDICCSetting()
{
    *this = other;
}

CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& other)
{
    // Without the cast, this call would select this same operator and recurse.
    return *this = static_cast<const IMIDICCSetting&>(other);
}

CMIDICCSetting& CMIDICCSetting::operator=(const IMIDICCSetting& other)
{
    // The fields are stored directly, not through the setters, so nothing is notified. A NaN min
    // or max from the other setting is taken as it is.
    m_channel.store(other.GetChannel(), kRelaxed);
    m_number.store(other.GetNumber(), kRelaxed);
    m_enabled.store(other.IsEnabled(), kRelaxed);
    m_curve.store(other.GetCurve(), kRelaxed);
    m_min.store(other.GetMin(), kRelaxed);
    m_max.store(other.GetMax(), kRelaxed);
    return *this;
}

CMIDICCSetting::~CMIDICCSetting() = default;

bool CMIDICCSetting::IsEnabled() const
{
    return m_enabled.load(kRelaxed);
}

Core::IEventProvider& CMIDICCSetting::GetEnabledChangedEvent()
{
    return m_enabledChangedEvent;
}

void CMIDICCSetting::SetEnabled(bool enabled)
{
    // The enabled event is notified before the general changed event.
    if (Store(m_enabled, enabled))
    {
        m_enabledChangedEvent.Notify();
        NotifyChanged();
    }
}

int CMIDICCSetting::GetChannel() const
{
    return m_channel.load(kRelaxed);
}

void CMIDICCSetting::SetChannel(int channel)
{
    if (Store(m_channel, channel))
    {
        NotifyChanged();
    }
}

int CMIDICCSetting::GetNumber() const
{
    return m_number.load(kRelaxed);
}

void CMIDICCSetting::SetNumber(int number)
{
    if (Store(m_number, number))
    {
        NotifyChanged();
    }
}

EParamValueCurve CMIDICCSetting::GetCurve() const
{
    return static_cast<EParamValueCurve>(m_curve.load(kRelaxed));
}

void CMIDICCSetting::SetCurve(EParamValueCurve curve)
{
    if (Store(m_curve, static_cast<int>(curve)))
    {
        NotifyChanged();
    }
}

float CMIDICCSetting::GetMin() const
{
    return m_min.load(kRelaxed);
}

void CMIDICCSetting::SetMin(float min)
{
    if (StoreNumber(m_min, min))
    {
        NotifyChanged();
    }
}

float CMIDICCSetting::GetMax() const
{
    return m_max.load(kRelaxed);
}

void CMIDICCSetting::SetMax(float max)
{
    if (StoreNumber(m_max, max))
    {
        NotifyChanged();
    }
}

Core::IEventProvider& CMIDICCSetting::GetChangedEvent()
{
    return m_changedEvent;
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Each write is evaluated before the && with earlier results, so a failed write never skips
    // the writes after it.
    bool written = stream.WriteInt("channel", GetChannel());
    written = stream.WriteInt("version", kVersion) && written;
    written = stream.WriteInt("number", GetNumber()) && written;
    written = stream.WriteBool("enabled", IsEnabled()) && written;
    const char* curveName = GetValueCurveName(GetCurve());
    // A null name writes no "curve" and makes the result false.
    written = (curveName != nullptr && stream.WriteString("curve", curveName)) && written;
    written = stream.WriteFloat("min", GetMin()) && written;
    written = stream.WriteFloat("max", GetMax()) && written;
    return written;
}

bool CMIDICCSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // This snapshot holds values only and is compared after all the reads, so every notification
    // happens once the setting is complete.
    const CMIDICCSetting before(*this);

    int version = 0;
    bool read = stream.ReadInt("version", version);
    // The variable starts at the current value and is stored whatever the read returns, so a read
    // that leaves it untouched keeps the current channel.
    int channel = GetChannel();
    read = stream.ReadInt("channel", channel) && read;
    m_channel.store(channel, kRelaxed);
    int number = GetNumber();
    read = stream.ReadInt("number", number) && read;
    m_number.store(number, kRelaxed);
    bool enabled = IsEnabled();
    read = stream.ReadBool("enabled", enabled) && read;
    m_enabled.store(enabled, kRelaxed);

    // The curve is reset to Linear first, so a missing or unknown name leaves Linear rather than
    // the previous curve.
    m_curve.store(kCurveLinear, kRelaxed);
    char* curveText = nullptr;
    const bool curveRead = stream.ReadString("curve", curveText);
    // The buffer from ReadString is owned here and released with delete[] on every path out of
    // DeSerialize.
    const std::unique_ptr<char[]> curveName(curveText);
    // A failed read or a null text gives -1, the same as an unknown name.
    const int kind = curveRead && curveName ? FindCurveKind(curveName.get()) : -1;
    if (kind >= 0)
    {
        m_curve.store(kind, kRelaxed);
    }
    // An unknown or missing curve fails the whole read, even when every other value was read.
    read = kind >= 0 && read;

    // A NaN range end would map every controller value to NaN: it is not taken.
    const auto readRangeEnd = [&stream](const char* name, std::atomic<float>& field)
    {
        float value = field.load(kRelaxed);
        // On a failed read or a NaN, the field keeps its previous value.
        if (!stream.ReadFloat(name, value) || std::isnan(value))
        {
            return false;
        }
        field.store(value, kRelaxed);
        return true;
    };
    // Min is read before max, and both reads are attempted even after an earlier failure.
    read = readRangeEnd("min", m_min) && read;
    read = readRangeEnd("max", m_max) && read;

    if (before.IsEnabled() != IsEnabled())
    {
        m_enabledChangedEvent.Notify();
    }
    // The general event covers all six fields, so a change to enabled notifies both events.
    if (before.GetChannel() != GetChannel() || before.GetNumber() != GetNumber() ||
        before.IsEnabled() != IsEnabled() || !SameNumber(before.GetMin(), GetMin()) ||
        !SameNumber(before.GetMax(), GetMax()) || before.GetCurve() != GetCurve())
    {
        NotifyChanged();
    }
    return read;
}

const char* CMIDICCSetting::GetTypeId() const
{
    return kClassId;
}

void CMIDICCSetting::NotifyChanged()
{
    m_changedEvent.Notify();
}

void CopyMIDICCSettings(const Containers::TIConstVector<IMIDICCSetting>& source,
                        Containers::TIVector<IMIDICCSetting>& target)
{
    // Only the shorter length is copied. For example, with 4 source settings and 2 targets,
    // indices 0 and 1 are copied, extra targets keep their values and extra sources are ignored.
    const int count = std::min(source.GetCount(), target.GetCount());
    for (int i = 0; i < count; ++i)
    {
        const IMIDICCSetting& from = source.GetAt(i);
        IMIDICCSetting& to = target.GetAt(i);
        // Each setter notifies on its own change, so one target can send up to six changed
        // notifications. A NaN min or max from the source is refused by SetMin and SetMax, and the
        // target keeps its previous value.
        to.SetChannel(from.GetChannel());
        to.SetEnabled(from.IsEnabled());
        to.SetNumber(from.GetNumber());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
}

} // namespace Zindel::Audio::Plugin
