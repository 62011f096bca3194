// The parts a published property is written from by name: the row that describes it and the wrapper
// that reads and writes it through its owner.
#pragma once

#include "core/events/CEventProvider.h"
#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/capture/TConstCaptureValueWrapper.h"
#include "datamodel/objects/CParamInfo.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace Zindel::SkinEngine
{

// A property read through an owner and shown as a float parameter.
template <class Owner, class T>
using TConstProperty =
    DataModel::TConstCaptureValueWrapper<Owner, DataModel::Objects::IConstParamInfo,
                                         DataModel::Objects::CParamInfo, T, Core::CEventProvider>;
// The same, written back through T2.
template <class Owner, class T, class T2>
using TProperty =
    DataModel::TCaptureValueWrapper<Owner, DataModel::Objects::IConstParamInfo,
                                    DataModel::Objects::CParamInfo, T, T2, Core::CEventProvider>;

// One row of a property table: the last part of the name and what the description holds. A row is written
// by name, PropertyRow("h_margin").Kind(kInteger).Range(-100, 100).Title("H Margin"), and whatever it does
// not set keeps the default given here.
struct SPropertyRow
{
    const char* suffix = nullptr;
    // The description's name; null names it after the property.
    const char* title = nullptr;
    int kind = 0;
    float min = 0.0f;
    float max = 0.0f;
    // The unit shown after the value; null for none.
    const char* unit = nullptr;
    // The ";"-separated texts of the values 0, 1, ...; null for none.
    const char* texts = nullptr;
    // A number format shown through the pattern "{value}". Null (with no texts) leaves the format to the
    // publisher: a widget's property keeps the description's own "%.2f" whatever its kind, a setting of
    // a model object takes its kind's own format.
    const char* format = nullptr;
    // Attributes (after the prefix) that move the range; read as integers for an integer kind.
    const char* minAttribute = nullptr;
    const char* maxAttribute = nullptr;
    // The default is the value at publication unless the row pins it to 0.
    bool zeroDefault = false;
    // The value the first of the texts stands for.
    int firstTextValue = 0;

    constexpr SPropertyRow Kind(int value) const
    {
        SPropertyRow row = *this;
        row.kind = value;
        return row;
    }
    constexpr SPropertyRow Range(float low, float high) const
    {
        SPropertyRow row = *this;
        row.min = low;
        row.max = high;
        return row;
    }
    constexpr SPropertyRow Title(const char* text) const
    {
        SPropertyRow row = *this;
        row.title = text;
        return row;
    }
    constexpr SPropertyRow Unit(const char* text) const
    {
        SPropertyRow row = *this;
        row.unit = text;
        return row;
    }
    constexpr SPropertyRow Texts(const char* list) const
    {
        SPropertyRow row = *this;
        row.texts = list;
        return row;
    }
    constexpr SPropertyRow FirstTextValue(int value) const
    {
        SPropertyRow row = *this;
        row.firstTextValue = value;
        return row;
    }
    constexpr SPropertyRow Format(const char* text) const
    {
        SPropertyRow row = *this;
        row.format = text;
        return row;
    }
    constexpr SPropertyRow MinFrom(const char* attribute) const
    {
        SPropertyRow row = *this;
        row.minAttribute = attribute;
        return row;
    }
    constexpr SPropertyRow MaxFrom(const char* attribute) const
    {
        SPropertyRow row = *this;
        row.maxAttribute = attribute;
        return row;
    }
    constexpr SPropertyRow ZeroDefault() const
    {
        SPropertyRow row = *this;
        row.zeroDefault = true;
        return row;
    }
};

// The start of a row: its suffix, with the rest left to the named setters.
constexpr SPropertyRow PropertyRow(const char* suffix)
{
    SPropertyRow row;
    row.suffix = suffix;
    return row;
}

namespace Detail
{
template <class TFunction>
struct SOwnerOf;
template <class TResult, class TOwner>
struct SOwnerOf<std::function<TResult(TOwner&)>>
{
    using TType = TOwner;
};

// A read-only wrapper has neither setter nor gesture methods; it takes the null pointer in their place.
template <class TWrapper, class = void>
struct SWriteParts
{
    static constexpr bool kWritable = false;
    using TSetter = std::nullptr_t;
    using TCaptureMethod = std::nullptr_t;
};
template <class TWrapper>
struct SWriteParts<TWrapper, std::void_t<typename TWrapper::TSetter>>
{
    static constexpr bool kWritable = true;
    using TSetter = typename TWrapper::TSetter;
    using TCaptureMethod = typename TWrapper::TCaptureMethod;
};
} // namespace Detail

// The parts of one property wrapper, given by name: what it reads and writes of its owner, the owner's
// gesture methods it calls and the owner's events it follows. A part not given is none; a writable
// wrapper must be given what it writes.
template <class TWrapper>
class TWrapperParts
{
    using TWriteParts = Detail::SWriteParts<TWrapper>;

public:
    using TGetter = typename TWrapper::TGetter;
    using TOwner = typename Detail::SOwnerOf<TGetter>::TType;
    using TSetter = typename TWriteParts::TSetter;
    using TCaptureMethod = typename TWriteParts::TCaptureMethod;

    explicit TWrapperParts(TOwner& owner) : m_owner(&owner) {}

    TWrapperParts& Reads(TGetter getter)
    {
        m_getter = std::move(getter);
        return *this;
    }
    TWrapperParts& Writes(TSetter setter)
    {
        m_setter = std::move(setter);
        return *this;
    }
    // The owner's own begin and end of a gesture, called when the model begins or ends one.
    TWrapperParts& CapturesThrough(TCaptureMethod begin, TCaptureMethod end)
    {
        m_beginMethod = std::move(begin);
        m_endMethod = std::move(end);
        return *this;
    }
    // The owner's event announcing a new value; null for none, the wrapper then announces its writes.
    TWrapperParts& FollowsChanges(Core::IEventProvider* changed)
    {
        m_changed = changed;
        return *this;
    }
    // The owner's events announcing the begin and end of a gesture; null for none.
    TWrapperParts& FollowsCaptures(Core::IEventProvider* begin, Core::IEventProvider* end)
    {
        m_begin = begin;
        m_end = end;
        return *this;
    }

    std::unique_ptr<TWrapper> Make() const
    {
        if constexpr (TWriteParts::kWritable)
        {
            return std::make_unique<TWrapper>(m_owner, m_getter, m_setter, m_beginMethod, m_endMethod,
                                              m_changed, m_begin, m_end);
        }
        else
        {
            return std::make_unique<TWrapper>(m_owner, m_getter, m_changed, m_begin, m_end);
        }
    }

private:
    TOwner* m_owner;
    TGetter m_getter;
    TSetter m_setter = nullptr;
    TCaptureMethod m_beginMethod = nullptr;
    TCaptureMethod m_endMethod = nullptr;
    Core::IEventProvider* m_changed = nullptr;
    Core::IEventProvider* m_begin = nullptr;
    Core::IEventProvider* m_end = nullptr;
};

// The start of a wrapper over the owner: WrapperOver<CObjectFlagProperty>(object).Reads(...).Make().
template <class TWrapper>
TWrapperParts<TWrapper> WrapperOver(typename TWrapperParts<TWrapper>::TOwner& owner)
{
    return TWrapperParts<TWrapper>(owner);
}

} // namespace Zindel::SkinEngine
