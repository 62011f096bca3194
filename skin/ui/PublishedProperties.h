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
#include "skin/model/PropertyParts.h"
#include "skin/ui/ISkinWindow.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace Zindel::SkinEngine
{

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
