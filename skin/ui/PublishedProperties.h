// The properties a skin can publish of the objects its elements build: the wrapper of each kind of property
// and the step that publishes one into the skin model when the skin refers to its name.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "core/events/CEventProvider.h"
#include "core/geometry/Align.h"
#include "datamodel/capture/TCaptureValueWrapper.h"
#include "datamodel/capture/TConstCaptureValueWrapper.h"
#include "datamodel/controls/CParamControl.h"
#include "datamodel/controls/ICurveViewer.h"
#include "datamodel/controls/IParamViewer.h"
#include "datamodel/objects/CParamInfo.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/IObject.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/IGroupLayoutCell.h"
#include "skin/model/CSkinModelExposure.h"
#include "skin/model/ISkinModel.h"
#include "skin/ui/ISkinWindow.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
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

// The kinds of published property, one per wrapped class and value type. The enabled and reverse
// switches are published by the model factory's readers with wrappers of their own.
using CWindowOpacityProperty = TProperty<ISkinWindow, float, float>;
using CWindowLoadedProperty = TConstProperty<ISkinWindow, bool>;
using CMouseOverProperty = TConstProperty<GUI::IWidgetBase, bool>;
using CObjectFlagProperty = TProperty<GUI::IObject, bool, bool>;
using CObjectNumberProperty = TProperty<GUI::IObject, float, float>;
using CWidgetCellFlagProperty = TProperty<GUI::CWidgetLayoutCell, bool, bool>;
using CLightWidgetCellFlagProperty = TProperty<GUI::CLightWidgetLayoutCell, bool, bool>;
using COptionsHAlignProperty = TProperty<Layout::ILayoutOptions, Core::Align::EHAlign, int>;
using COptionsVAlignProperty = TProperty<Layout::ILayoutOptions, Core::Align::EVAlign, int>;
using COptionsNumberProperty = TProperty<Layout::ILayoutOptions, float, float>;
using CCellFlagProperty = TProperty<Layout::ILayoutCell, bool, bool>;
using CGroupHAlignProperty = TProperty<Layout::IGroupLayoutCell, Core::Align::EHAlign, int>;
using CGroupVAlignProperty = TProperty<Layout::IGroupLayoutCell, Core::Align::EVAlign, int>;
using CGroupIntegerProperty = TProperty<Layout::IGroupLayoutCell, int, int>;
using CGroupLayoutTypeProperty = TProperty<Layout::CGroupLayoutCell, Layout::ELayoutType, int>;
using CGroupLayoutIntegerProperty = TProperty<Layout::CGroupLayoutCell, int, int>;
using CControlValueProperty = TProperty<DataModel::Controls::CParamControl, float, float>;
using CViewerValueProperty = TConstProperty<DataModel::Controls::IParamViewer, float>;
using CDisplayIntegerProperty = TProperty<DataModel::Controls::IParamViewerConfig, int, int>;
using CDisplayNumberProperty = TProperty<DataModel::Controls::IParamViewerConfig, float, float>;
using CCurveViewerFlagProperty = TProperty<DataModel::Controls::ICurveViewer, bool, bool>;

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
    // The ";"-separated texts of the values 0, 1, ...; null for none.
    const char* texts = nullptr;
    // A number format shown through the pattern "{value}"; null (with no texts) keeps the description's
    // own "%.2f", whatever its kind.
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

// The name of a property, built on the stack while it fits.
class CPropertyName
{
public:
    CPropertyName() = default;
    CPropertyName(const CPropertyName&) = delete;
    CPropertyName& operator=(const CPropertyName&) = delete;

    // The parts run together; null parts are empty.
    void Assign(const char* first, const char* second, const char* third, const char* fourth);
    const char* Get() const { return m_text; }

private:
    static constexpr std::size_t kBufferSize = 128;
    char m_buffer[kBufferSize] = {};
    std::string m_long;
    const char* m_text = m_buffer;
};

// Publishes properties of the objects of one element under its id, a point and the prefix, or under fixed
// names. A property whose name and companions nobody refers to costs a look-up: no wrapper, no description
// and no heap memory. Used on the thread that builds the skin.
class CPropertyPublisher
{
public:
    using TAttributes = Containers::IConstNamedAttributes;

    // An element without an id, or with an empty one, publishes nothing. The prefix may be null.
    CPropertyPublisher(ISkinModel& model, const ISkinModelExposure& exposure, const TAttributes& attributes,
                       const char* prefix);
    // Names are the rows' suffixes alone; there are no attributes.
    CPropertyPublisher(ISkinModel& model, const ISkinModelExposure& exposure);
    CPropertyPublisher(const CPropertyPublisher&) = delete;
    CPropertyPublisher& operator=(const CPropertyPublisher&) = delete;

    // make() returns the wrapper as a std::unique_ptr and runs only when the name is referenced. True when
    // nothing was to be published or the model took the property; false when the model refused the name
    // (it then destroyed the wrapper and logged why).
    template <class TMake>
    bool Publish(const SPropertyRow& row, TMake make)
    {
        const int flags = Lookup(row);
        if (flags == 0)
        {
            return true;
        }
        auto wrapper = make();
        Describe(wrapper->GetOwnInfo(), row, row.zeroDefault ? 0.0f : wrapper->GetValue());
        using TWrapper = typename decltype(wrapper)::element_type;
        if constexpr (std::is_base_of_v<TParamWrapper, TWrapper>)
        {
            return m_model->AddParam(m_name.Get(), static_cast<TParamWrapper*>(wrapper.release()), flags, 1);
        }
        else
        {
            return m_model->AddReadOnlyParam(m_name.Get(),
                                             static_cast<TConstParamWrapper*>(wrapper.release()), flags, 1);
        }
    }

    // The reference flags of the row's name, which becomes the current name; 0 when nothing is published.
    int Lookup(const SPropertyRow& row);
    const char* GetName() const { return m_name.Get(); }
    ISkinModel& GetModel() const { return *m_model; }

private:
    // The description as it is published: made real-valued, then given its name, range, texts, default
    // and kind, and copied into the wrapper's own.
    void Describe(DataModel::Objects::CParamInfo& target, const SPropertyRow& row, float defaultValue) const;
    float ReadLimit(const SPropertyRow& row, const char* attribute, float fallback) const;

    ISkinModel* m_model;
    const ISkinModelExposure* m_exposure;
    const TAttributes* m_attributes;
    const char* m_id;
    const char* m_prefix;
    CPropertyName m_name;
};

} // namespace Zindel::SkinEngine
