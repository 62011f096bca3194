// The elements handler's layout: the layout elements COLUMN, ROW, LAYER_STACK, CELL and TABLE, the
// placement and group attributes of every cell, and the layout cells of widgets with their visibility.
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/SkinAttributeNames.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "core/geometry/Align.h"
#include "core/string/StringFunctions.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CTableLayoutCell.h"
#include "skin/ui/AttributeText.h"
#include "skin/ui/ISkinUI.h"

#include <cstring>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;

namespace
{

// The start handler of a layout element with a fixed layout type.
// The layout elements, each forwarding to the builder with its layout type.
class CLayoutElements
{
public:
    explicit CLayoutElements(CSkinUIElementsHandler& builder) : m_builder(builder) {}
    bool OnColumn(const IConstNamedAttributes& attributes)
    {
        return m_builder.OnGroupStart(attributes, Layout::kLayoutVertical);
    }
    bool OnRow(const IConstNamedAttributes& attributes)
    {
        return m_builder.OnGroupStart(attributes, Layout::kLayoutHorizontal);
    }
    bool OnLayerStack(const IConstNamedAttributes& attributes)
    {
        return m_builder.OnGroupStart(attributes, Layout::kLayoutStack);
    }
    bool OnCell(const IConstNamedAttributes& attributes) { return m_builder.OnCellStart(attributes); }
    bool OnTable(const IConstNamedAttributes& attributes) { return m_builder.OnTableStart(attributes); }
    bool OnTableEnd() { return m_builder.OnTableEnd(); }
    bool OnTableRow(const IConstNamedAttributes& attributes) { return m_builder.OnTableRowStart(attributes); }
    bool OnTableRowEnd() { return m_builder.OnTableRowEnd(); }

private:
    CSkinUIElementsHandler& m_builder;
};

// "row" 0, "layer_stack" 2, anything else (case matters) 1.
int ReadLayoutType(const IConstNamedAttributes& attributes)
{
    if (IsAttributeEqual(attributes, A::kLayoutType, "row"))
    {
        return Layout::kLayoutHorizontal;
    }
    if (IsAttributeEqual(attributes, A::kLayoutType, "layer_stack"))
    {
        return Layout::kLayoutStack;
    }
    return Layout::kLayoutVertical;
}

// The margins a cell is built with: "h_margin" and "v_margin", each falling back to "margin".
struct SMargins
{
    explicit SMargins(const IConstNamedAttributes& attributes)
        : h(GetIntAttribute(attributes, A::kHMargin, GetIntAttribute(attributes, A::kMargin, 0))),
          v(GetIntAttribute(attributes, A::kVMargin, GetIntAttribute(attributes, A::kMargin, 0)))
    {
    }
    int h;
    int v;
};

// The first word gives 0, the second 2, anything else 1 (centre).
int ReadAlign(const IConstNamedAttributes& attributes, const char* name, const char* first, const char* last)
{
    if (IsAttributeEqual(attributes, name, first))
    {
        return 0;
    }
    return IsAttributeEqual(attributes, name, last) ? 2 : 1;
}

// A size written as a percentage: the fraction it stands for.
bool ReadRelativeSize(const IConstNamedAttributes& attributes, const char* name, float& fraction)
{
    double number = 0.0;
    if (!AttributeText::ReadPercentage(attributes.GetValue(name), number))
    {
        return false;
    }
    fraction = static_cast<float>(number);
    return true;
}

// A layout element's cell follows its content along the axes the element gives no size for; its fixed
// size is the one given, -1 where none is.
void ApplyElementSize(Layout::CBaseGroupLayoutCell& cell, const IConstNamedAttributes& attributes)
{
    cell.SetFitWidth(attributes.GetValue(A::kWidth) == nullptr);
    cell.SetFitHeight(attributes.GetValue(A::kHeight) == nullptr);
    cell.SetFixedSize(Core::C2DSize(GetIntAttribute(attributes, A::kWidth, -1),
                                    GetIntAttribute(attributes, A::kHeight, -1)));
}

// What every group cell takes from its element before anything is published.
void SetGroupCellValues(Layout::IGroupLayoutCell& cell, const IConstNamedAttributes& attributes)
{
    cell.SetInternalAlign(ReadAlign(attributes, A::kInternalHAlign, "left", "right"),
                          ReadAlign(attributes, A::kInternalVAlign, "top", "bottom"));
    cell.SetDisplay(!IsAttributeEqual(attributes, A::kDisplay, "false"));
}

} // namespace

void AddLayoutElements(CSkinUIElementsHandler& builder, IElementRegistry& registry)
{
    namespace G = AttributeGroups;
    using TRow = TElementRow<CLayoutElements>;
    using E = CLayoutElements;
    static constexpr const char* kSection = "Layout";
    static constexpr const SAttributeGroup* kColumnGroups[] = {&G::kIdentity, &G::kTextStyle,
                                                               &G::kLayoutCell};
    static constexpr const SAttributeGroup* kRowGroups[] = {&G::kIdentity, &G::kTextStyle, &G::kLayoutCell};
    static constexpr const SAttributeGroup* kLayerStackGroups[] = {&G::kIdentity, &G::kTextStyle,
                                                                   &G::kLayoutCell};
    static constexpr const char* kCellAttributes[] = {A::kLayoutType};
    static constexpr const SAttributeGroup* kCellGroups[] = {&G::kIdentity, &G::kTextStyle, &G::kLayoutCell};
    static constexpr const char* kTableAttributes[] = {A::kHSpacing, A::kVSpacing};
    static constexpr const SAttributeGroup* kTableGroups[] = {&G::kIdentity, &G::kTextStyle, &G::kLayoutCell};
    static constexpr const char* kTableRowAttributes[] = {A::kHeight};
    static constexpr const SAttributeGroup* kTableRowGroups[] = {&G::kTextStyle};
    static constexpr TRow kRows[] = {
        {{"COLUMN", kSection, {}, {}, kColumnGroups}, &E::OnColumn, &EndLayout},
        {{"ROW", kSection, {}, {}, kRowGroups}, &E::OnRow, &EndLayout},
        {{"LAYER_STACK", kSection, {}, {}, kLayerStackGroups}, &E::OnLayerStack, &EndLayout},
        {{"CELL", kSection, {}, kCellAttributes, kCellGroups}, &E::OnCell, &EndLayout},
        {{"TABLE", kSection, {}, kTableAttributes, kTableGroups}, &E::OnTable, nullptr, &E::OnTableEnd},
        {{"TABLE_ROW", kSection, {}, kTableRowAttributes, kTableRowGroups},
         &E::OnTableRow,
         nullptr,
         &E::OnTableRowEnd},
    };
    AddElementRows(registry, builder, std::make_shared<CLayoutElements>(builder), kRows);
}

bool CSkinUIElementsHandler::ApplyLayoutOptions(Layout::ILayoutOptions* options,
                                                const IConstNamedAttributes& attributes)
{
    if (options == nullptr)
    {
        return true;
    }
    options->SetHAlign(ReadAlign(attributes, A::kHAlign, "left", "right"));
    options->SetVAlign(ReadAlign(attributes, A::kVAlign, "top", "bottom"));
    if (attributes.GetValue(A::kHPosition) != nullptr)
    {
        options->SetHPosition(GetIntAttribute(attributes, A::kHPosition, 0));
    }
    if (attributes.GetValue(A::kVPosition) != nullptr)
    {
        options->SetVPosition(GetIntAttribute(attributes, A::kVPosition, 0));
    }
    float fraction = 0.0f;
    if (ReadRelativeSize(attributes, A::kWidth, fraction))
    {
        options->SetRelativeWidth(fraction);
    }
    if (ReadRelativeSize(attributes, A::kHeight, fraction))
    {
        options->SetRelativeHeight(fraction);
    }
    options->SetFlex(Containers::GetFloatAttribute(attributes, A::kFlex, 0.0f));
    return PublishLayoutOptions(options, attributes);
}

bool CSkinUIElementsHandler::ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell,
                                                      const IConstNamedAttributes& attributes)
{
    SetGroupCellValues(cell, attributes);
    return PublishGroupCellProperties(cell, attributes);
}

bool CSkinUIElementsHandler::ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell,
                                                        const IConstNamedAttributes& attributes)
{
    // The publication covers the group-cell rows too, each once.
    SetGroupCellValues(cell, attributes);
    return PublishGroupLayoutProperties(cell, attributes);
}

bool CSkinUIElementsHandler::AddLayoutCell(Layout::IGroupLayoutCell* cell,
                                           const IConstNamedAttributes& attributes)
{
    bool result = true;
    Layout::IGroupLayoutCell* parent = GetLayoutParent();
    if (m_layoutCells.size() >= kMaxLayoutNesting)
    {
        // Laying out, drawing and destroying walk the cell tree one call per level, so a deeper cell would
        // take the editor down with it: it is kept aside, attached to nothing, and the skin is refused.
        const std::string text = "Line " + std::to_string(m_parser->GetCurrentLine()) + ", '" +
                                 m_parser->GetCurrentElementName() + "': layout cells nested deeper than " +
                                 std::to_string(kMaxLayoutNesting) + " levels";
        if (m_layoutCells.size() == kMaxLayoutNesting)
        {
            LogMessage(Core::IMessageLog::kError, text.c_str());
        }
        m_skinUI->AddLayoutCell(cell);
        PushLayoutCell(cell);
        return false;
    }
    if (parent != nullptr)
    {
        // A table takes cells only into a row: cells that come before its first TABLE_ROW get a row of
        // their own, sized by them.
        auto* table = dynamic_cast<Layout::CTableLayoutCell*>(parent);
        if (table != nullptr && table->GetCurrentRow() == nullptr)
        {
            table->AddRow(Layout::CTableLayoutCell::SRowSettings());
        }
        Layout::ILayoutOptions* options = parent->AddChild(cell, Layout::CLayoutOptions(), 1);
        if (options == nullptr || parent == m_baseState.layoutParent)
        {
            // A cell its parent refused is kept by the skin UI all the same, so that it goes with the skin.
            m_skinUI->AddLayoutCell(cell);
        }
        result = ApplyLayoutOptions(options, attributes);
    }
    PushLayoutCell(cell);
    return result;
}

template <class TCell, class TWidget>
TCell* CSkinUIElementsHandler::CreateCell(TWidget& widget, const IConstNamedAttributes& attributes,
                                          const Core::C2DSize& size, bool fitWidth, bool fitHeight,
                                          bool applySize)
{
    const SMargins margins(attributes);
    auto* cell = new TCell(widget, margins.h, margins.v, GetIntAttribute(attributes, A::kSpacing, 0),
                           ReadLayoutType(attributes));
    cell->SetFitWidth(fitWidth);
    cell->SetFitHeight(fitHeight);
    if ((!fitWidth || !fitHeight) && applySize)
    {
        cell->SetFixedSize(size);
    }
    // Both steps run whatever the first reports; the cell belongs to its parent from the second on.
    const bool applied = ApplyGroupLayoutAttributes(*cell, attributes);
    const bool placed = AddLayoutCell(cell, attributes);
    if (!applied || !placed)
    {
        return nullptr;
    }
    return PublishWidgetVisibility(*cell, attributes) ? cell : nullptr;
}

GUI::CWidgetLayoutCell* CSkinUIElementsHandler::CreateLayoutCell(GUI::IWidget& widget,
                                                                 const IConstNamedAttributes& attributes,
                                                                 const Core::C2DSize& size, bool fitWidth,
                                                                 bool fitHeight, bool applySize)
{
    return CreateCell<GUI::CWidgetLayoutCell>(widget, attributes, size, fitWidth, fitHeight, applySize);
}

GUI::CLightWidgetLayoutCell* CSkinUIElementsHandler::CreateLayoutCell(GUI::ILightWidget& widget,
                                                                      const IConstNamedAttributes& attributes,
                                                                      const Core::C2DSize& size,
                                                                      bool fitWidth, bool fitHeight,
                                                                      bool applySize)
{
    return CreateCell<GUI::CLightWidgetLayoutCell>(widget, attributes, size, fitWidth, fitHeight, applySize);
}

bool CSkinUIElementsHandler::OnGroupStart(const IConstNamedAttributes& attributes, int layoutType)
{
    PushTextStyle(attributes);
    const SMargins margins(attributes);
    auto cell = std::make_unique<Layout::CGroupLayoutCell>(
        GetIntAttribute(attributes, A::kWidth, 0), GetIntAttribute(attributes, A::kHeight, 0), margins.h,
        margins.v, GetIntAttribute(attributes, A::kSpacing, 0), layoutType);
    const bool applied = ApplyGroupLayoutAttributes(*cell, attributes);
    ApplyElementSize(*cell, attributes);
    const bool placed = AddLayoutCell(cell.release(), attributes);
    return applied && placed;
}

bool CSkinUIElementsHandler::OnCellStart(const IConstNamedAttributes& attributes)
{
    return OnGroupStart(attributes, ReadLayoutType(attributes));
}

bool CSkinUIElementsHandler::OnTableStart(const IConstNamedAttributes& attributes)
{
    PushTextStyle(attributes);
    const SMargins margins(attributes);
    const int spacing = GetIntAttribute(attributes, A::kSpacing, 0);
    // -1 stands for no value of its own.
    const auto axisSpacing = [&attributes, spacing](const char* name)
    {
        const int value = GetIntAttribute(attributes, name, spacing);
        return value == -1 ? spacing : value;
    };
    auto table = std::make_unique<Layout::CTableLayoutCell>(
        0, 0, margins.h, margins.v, axisSpacing(A::kHSpacing), axisSpacing(A::kVSpacing));
    PushTable(table.get());
    // A refused property of a table does not fail it.
    ApplyGroupCellAttributes(*table, attributes);
    ApplyElementSize(*table, attributes);
    return AddLayoutCell(table.release(), attributes);
}

} // namespace Zindel::SkinEngine
