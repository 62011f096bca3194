// The standard description of a float parameter.
#include "datamodel/objects/CParamInfo.h"

#include "datamodel/objects/CParamValueToText.h"

#include <cmath>

namespace Zindel::DataModel::Objects
{

// The value-to-text stays null here and is made lazily by the first GetValueToText.
CParamInfo::CParamInfo() : CParamInfo(ParamKind::kReal, "", "", "", nullptr, 0.0f, 0.0f, 0.0f, true) {}

// A null valueToText is marked owned, so the default one made later is deleted by this object; a
// given one is deleted only when owned is true. m_defaultKind records the kind used to make that
// default.
CParamInfo::CParamInfo(int kind, const char* name, const char* unit, const char* comment,
                       IParamValueToText* valueToText, float min, float max, float defaultValue, bool owned)
    : m_kind(kind), m_name(Core::CopyText(name)), m_unit(Core::CopyText(unit)),
      m_comment(Core::CopyText(comment)), m_min(min), m_max(max), m_default(defaultValue),
      m_valueToText(valueToText), m_valueToTextOwned(valueToText == nullptr || owned), m_defaultKind(kind)
{
}

// Going through the interface constructor clones the other's value-to-text instead of sharing it,
// and gives the copy a changed event with no listeners.
CParamInfo::CParamInfo(const CParamInfo& other) : CParamInfo(static_cast<const IConstParamInfo&>(other)) {}

CParamInfo::CParamInfo(const IConstParamInfo& other)
    : m_kind(other.GetKind()), m_name(Core::CopyText(other.GetName())),
      m_unit(Core::CopyText(other.GetUnit())), m_comment(Core::CopyText(other.GetComment())),
      m_min(other.GetMin()), m_max(other.GetMax()), m_default(other.GetDefault()), m_valueToText(nullptr),
      m_valueToTextOwned(true), m_defaultKind(m_kind)
{
    // The relaxed store is enough because no other thread can reach the object during
    // construction. m_defaultKind then takes the kind the source would have used for its own
    // default.
    const SValueToTextCopy copy = CopyValueToText(other);
    m_valueToText.store(copy.clone, std::memory_order_relaxed);
    m_defaultKind = copy.defaultKind;
}

CParamInfo& CParamInfo::operator=(const CParamInfo& other)
{
    CopyFrom(other);
    return *this;
}

CParamInfo& CParamInfo::operator=(const IConstParamInfo& other)
{
    CopyFrom(other);
    return *this;
}

CParamInfo::~CParamInfo()
{
    // Passing null deletes the held object only if this description owned it.
    ReplaceValueToText(nullptr, true, m_defaultKind);
}

const char* CParamInfo::GetDefaultValueFormat(int kind)
{
    // A kInteger value of 3 shows as "3", while a real 3 shows as "3.00".
    switch (kind)
    {
    case ParamKind::kBoolean:
    case ParamKind::kInteger:
    case ParamKind::kTwoState:
        return "%.0f";
    default:
        return "%.2f";
    }
}

IParamValueToText* CParamInfo::CreateDefaultValueToText(int kind)
{
    return new CParamValueToText(GetDefaultValueFormat(kind), false, "{value}");
}

const char* CParamInfo::GetName() const
{
    return m_name.get();
}

const char* CParamInfo::GetComment() const
{
    return m_comment.get();
}

Core::IEventProvider& CParamInfo::GetChangedEvent() const
{
    return m_changedEvent;
}

int CParamInfo::GetKind() const
{
    return m_kind;
}

const char* CParamInfo::GetUnit() const
{
    return m_unit.get();
}

IParamValueToText* CParamInfo::GetValueToText() const
{
    IParamValueToText* held = m_valueToText.load(std::memory_order_acquire);
    // The acquire load pairs with the release store in ReplaceValueToText, so the object seen here
    // is fully built.
    if (held != nullptr)
    {
        return held;
    }
    // Two first requests at once each make one; the loser deletes its own and takes the stored one.
    IParamValueToText* made = CreateDefaultValueToText(m_defaultKind);
    if (m_valueToText.compare_exchange_strong(held, made, std::memory_order_acq_rel,
                                              std::memory_order_acquire))
    {
        return made;
    }
    delete made;
    return held;
}

float CParamInfo::GetMin() const
{
    return m_min;
}

float CParamInfo::GetDefault() const
{
    return m_default;
}

float CParamInfo::GetMax() const
{
    return m_max;
}

void CParamInfo::SetKind(int kind)
{
    // Only m_kind changes; a default value-to-text made lazily still uses m_defaultKind.
    if (kind == m_kind)
    {
        return;
    }
    m_kind = kind;
    NotifyChanged();
}

void CParamInfo::SetName(const char* name)
{
    // Texts are always replaced and notified, while the kind and the numbers notify only when they
    // actually change.
    m_name = Core::CopyText(name);
    NotifyChanged();
}

void CParamInfo::SetUnit(const char* unit)
{
    m_unit = Core::CopyText(unit);
    NotifyChanged();
}

void CParamInfo::SetComment(const char* comment)
{
    m_comment = Core::CopyText(comment);
    NotifyChanged();
}

void CParamInfo::SetMin(float min)
{
    // With m_min at 0, SetMin(0) and SetMin(NaN) notify nothing, while SetMin(1) stores the number
    // and notifies.
    if (StoreNumber(m_min, min))
    {
        NotifyChanged();
    }
}

void CParamInfo::SetDefault(float value)
{
    if (StoreNumber(m_default, value))
    {
        NotifyChanged();
    }
}

void CParamInfo::SetMax(float max)
{
    if (StoreNumber(m_max, max))
    {
        NotifyChanged();
    }
}

void CParamInfo::SetValueToText(IParamValueToText* valueToText, bool owned)
{
    // The current kind becomes the default kind, which applies when null is passed and a default
    // must later be made.
    ReplaceValueToText(valueToText, valueToText == nullptr || owned, m_kind);
    NotifyChanged();
}

void CParamInfo::CopyFrom(const IConstParamInfo& source)
{
    // Every text and the clone are made before anything is replaced, so copying from itself is safe.
    Core::CText comment = Core::CopyText(source.GetComment());
    Core::CText name = Core::CopyText(source.GetName());
    Core::CText unit = Core::CopyText(source.GetUnit());
    const int kind = source.GetKind();
    const SValueToTextCopy valueToText = CopyValueToText(source);

    m_comment = std::move(comment);
    // The numbers are copied as they are, NaN included, unlike the setters, which refuse NaN.
    m_default = source.GetDefault();
    m_max = source.GetMax();
    m_min = source.GetMin();
    m_name = std::move(name);
    m_kind = kind;
    m_unit = std::move(unit);
    // Marked owned because it is a clone or null; the old object is deleted only if it was owned.
    ReplaceValueToText(valueToText.clone, true, valueToText.defaultKind);
    NotifyChanged();
}

void CParamInfo::ReplaceValueToText(IParamValueToText* valueToText, bool owned, int defaultKind)
{
    // The held == valueToText check keeps the object being installed from being deleted when the
    // same pointer is passed again. The release store publishes the new object to the acquire load
    // in GetValueToText.
    IParamValueToText* held = m_valueToText.load(std::memory_order_relaxed);
    if (held != valueToText && m_valueToTextOwned)
    {
        delete held;
    }
    m_valueToText.store(valueToText, std::memory_order_release);
    m_valueToTextOwned = owned;
    m_defaultKind = defaultKind;
}

CParamInfo::SValueToTextCopy CParamInfo::CopyValueToText(const IConstParamInfo& source)
{
    // A description of ours that has not made its default yet hands on the kind, not a new object.
    if (const auto* own = dynamic_cast<const CParamInfo*>(&source); own != nullptr)
    {
        const IParamValueToText* held = own->m_valueToText.load(std::memory_order_acquire);
        return {held != nullptr ? held->Clone() : nullptr, own->m_defaultKind};
    }
    // Other descriptions are asked through GetValueToText, and their current kind is taken as the
    // default kind.
    const IParamValueToText* valueToText = source.GetValueToText();
    return {valueToText != nullptr ? valueToText->Clone() : nullptr, source.GetKind()};
}

bool CParamInfo::StoreNumber(float& field, float number)
{
    // A NaN is never stored, but a stored NaN (from a constructor) gives way to a number.
    if (std::isnan(number) || number == field)
    {
        return false;
    }
    // For a stored NaN and a number of 2, NaN == 2 is false, so 2 is stored and the caller
    // notifies.
    field = number;
    return true;
}

void CParamInfo::NotifyChanged() const
{
    m_changedEvent.Notify();
}

} // namespace Zindel::DataModel::Objects
