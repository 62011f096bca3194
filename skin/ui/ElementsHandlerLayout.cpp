// The layout: the layout elements COLUMN, ROW, LAYER_STACK, CELL, TABLE and TABLE_ROW, the placement and
// group attributes of every cell, and the layout cells of widgets with their visibility.
#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/LayoutElements.h"
#include "skin/ui/PropertySets.h"
#include "skin/ui/SkinBuildSteps.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "core/geometry/Align.h"
#include "core/log/IMessageLog.h"
#include "core/string/StringFunctions.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CTableLayoutCell.h"
#include "skin/ui/AttributeText.h"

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
    // A given axis margin wins: h_margin 4 with margin 10 gives h 4 and v 10, and with neither set
    // both are 0.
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
    // With "left" and "right" as the words, an absent or misspelt value centres.
    if (IsAttributeEqual(attributes, name, first))
    {
        return 0;
    }
    return IsAttributeEqual(attributes, name, last) ? 2 : 1;
}

// A size written as a percentage: the fraction it stands for.
bool ReadRelativeSize(const IConstNamedAttributes& attributes, const char* name, float& fraction)
{
    // fraction is left untouched when the text is not a percentage.
    double number = 0.0;
    if (!AttributeText::ReadPercentage(attributes.GetValue(name), number))
    {
        return false;
    }
    // Narrowed to float for the layout setters.
    fraction = static_cast<float>(number);
    return true;
}

// A layout element's cell follows its content along the axes the element gives no size for; its fixed
// size is the one given, -1 where none is.
void ApplyElementSize(Layout::CBaseGroupLayoutCell& cell, const IConstNamedAttributes& attributes)
{
    // Fit is on only when the attribute is absent altogether.
    cell.SetFitWidth(attributes.GetValue(A::kWidth) == nullptr);
    cell.SetFitHeight(attributes.GetValue(A::kHeight) == nullptr);
    // -1 marks an axis without a given size.
    cell.SetFixedSize(Core::C2DSize(GetIntAttribute(attributes, A::kWidth, -1),
                                    GetIntAttribute(attributes, A::kHeight, -1)));
}

// What every group cell takes from its element before anything is published.
void SetGroupCellValues(Layout::IGroupLayoutCell& cell, const IConstNamedAttributes& attributes)
{
    // Horizontal words are left and right, vertical ones top and bottom; internal_h_align "right"
    // gives 2.
    cell.SetInternalAlign(ReadAlign(attributes, A::kInternalHAlign, "left", "right"),
                          ReadAlign(attributes, A::kInternalVAlign, "top", "bottom"));
    // Only an exact "false" hides the cell; any other value or none shows it.
    cell.SetDisplay(!IsAttributeEqual(attributes, A::kDisplay, "false"));
}

} // namespace

// The four group elements end with EndLayout; TABLE and TABLE_ROW leave that slot null, close with
// their own end handlers and carry no property sets.
void AddLayoutElements(ISkinBuildContext& context, IElementRegistry& registry)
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
    // A table row takes only the text style group besides its height.
    static constexpr const SAttributeGroup* kTableRowGroups[] = {&G::kTextStyle};
    static constexpr const SPropertySet* kCellProperties[] = {&PropertySets::kGroupLayout};
    static constexpr const SPropertySet* kColumnProperties[] = {&PropertySets::kGroupLayout};
    static constexpr const SPropertySet* kRowProperties[] = {&PropertySets::kGroupLayout};
    static constexpr const SPropertySet* kLayerStackProperties[] = {&PropertySets::kGroupLayout};
    static constexpr TRow kRows[] = {
        {{"COLUMN", kSection, {}, {}, kColumnGroups, nullptr, kColumnProperties}, &E::OnColumn, &EndLayout},
        {{"ROW", kSection, {}, {}, kRowGroups, nullptr, kRowProperties}, &E::OnRow, &EndLayout},
        {{"LAYER_STACK", kSection, {}, {}, kLayerStackGroups, nullptr, kLayerStackProperties},
         &E::OnLayerStack,
         &EndLayout},
        {{"CELL", kSection, {}, kCellAttributes, kCellGroups, nullptr, kCellProperties},
         &E::OnCell,
         &EndLayout},
        {{"TABLE", kSection, {}, kTableAttributes, kTableGroups}, &E::OnTable, nullptr, &E::OnTableEnd},
        {{"TABLE_ROW", kSection, {}, kTableRowAttributes, kTableRowGroups},
         &E::OnTableRow,
         nullptr,
         &E::OnTableRowEnd},
    };
    // One shared handler object serves all six rows.
    AddElementRows(registry, context, std::make_shared<CLayoutElements>(context), kRows);
}

bool ApplyLayoutOptions(ISkinBuildContext& context, Layout::ILayoutOptions* options,
                        const IConstNamedAttributes& attributes)
{
    // No options is not an error: nothing is set and true is returned.
    if (options == nullptr)
    {
        return true;
    }
    // Alignments are always set, centre (1) when the attribute is absent.
    options->SetHAlign(ReadAlign(attributes, A::kHAlign, "left", "right"));
    options->SetVAlign(ReadAlign(attributes, A::kVAlign, "top", "bottom"));
    // Positions are set only when written, so the options keep their own otherwise.
    if (attributes.GetValue(A::kHPosition) != nullptr)
    {
        options->SetHPosition(GetIntAttribute(attributes, A::kHPosition, 0));
    }
    if (attributes.GetValue(A::kVPosition) != nullptr)
    {
        options->SetVPosition(GetIntAttribute(attributes, A::kVPosition, 0));
    }
    float fraction = 0.0f;
    // Only a percentage sets a relative size; the same fraction variable is reused for the height
    // and overwritten only when that one is a percentage too.
    if (ReadRelativeSize(attributes, A::kWidth, fraction))
    {
        options->SetRelativeWidth(fraction);
    }
    if (ReadRelativeSize(attributes, A::kHeight, fraction))
    {
        options->SetRelativeHeight(fraction);
    }
    // Flex is always set, 0 when absent.
    options->SetFlex(Containers::GetFloatAttribute(attributes, A::kFlex, 0.0f));
    // Published only after every value above is set.
    return PublishLayoutOptions(context, options, attributes);
}

// Group-cell values and their publication; the table uses this one.
bool ApplyGroupCellAttributes(ISkinBuildContext& context, Layout::IGroupLayoutCell& cell,
                              const IConstNamedAttributes& attributes)
{
    SetGroupCellValues(cell, attributes);
    return PublishGroupCellProperties(context, cell, attributes);
}

// Used by the layout elements and by CreateCell for widget cells.
bool ApplyGroupLayoutAttributes(ISkinBuildContext& context, Layout::CGroupLayoutCell& cell,
                                const IConstNamedAttributes& attributes)
{
    // The publication covers the group-cell rows too, each once.
    SetGroupCellValues(cell, attributes);
    return PublishGroupLayoutProperties(context, cell, attributes);
}

namespace
{

// The widget cell gets the margins, spacing and layout type of its element.
template <class TCell, class TWidget>
TCell* CreateCell(ISkinBuildContext& context, TWidget& widget, const IConstNamedAttributes& attributes,
                  const SCellSize& cellSize)
{
    const SMargins margins(attributes);
    auto* cell = new TCell(widget, margins.h, margins.v, GetIntAttribute(attributes, A::kSpacing, 0),
                           ReadLayoutType(attributes));
    // Fit flags come from the caller's cell size, not from the attributes.
    cell->SetFitWidth(cellSize.fitWidth);
    cell->SetFitHeight(cellSize.fitHeight);
    // The fixed size is applied only when the cell size has one and at least one axis does not fit
    // its content.
    if ((!cellSize.fitWidth || !cellSize.fitHeight) && cellSize.fixed)
    {
        cell->SetFixedSize(cellSize.size);
    }
    // Both steps run whatever the first reports; the cell belongs to its parent from the second on.
    const bool applied = ApplyGroupLayoutAttributes(context, *cell, attributes);
    const bool placed = context.AddLayoutCell(cell, attributes);
    // Visibility is published only when both earlier steps succeeded; any failure returns nullptr.
    if (!applied || !placed)
    {
        return nullptr;
    }
    return PublishWidgetVisibility(context, *cell, attributes) ? cell : nullptr;
}

} // namespace

// Same steps as the light-widget overload below, through CreateCell.
GUI::CWidgetLayoutCell* CreateLayoutCell(ISkinBuildContext& context, GUI::IWidget& widget,
                                         const IConstNamedAttributes& attributes, const SCellSize& cellSize)
{
    return CreateCell<GUI::CWidgetLayoutCell>(context, widget, attributes, cellSize);
}

GUI::CLightWidgetLayoutCell* CreateLayoutCell(ISkinBuildContext& context, GUI::ILightWidget& widget,
                                              const IConstNamedAttributes& attributes,
                                              const SCellSize& cellSize)
{
    return CreateCell<GUI::CLightWidgetLayoutCell>(context, widget, attributes, cellSize);
}

// Shared by all four group elements; only the layout type differs.
bool CLayoutElements::OnGroup(const IConstNamedAttributes& attributes, int layoutType)
{
    m_context.PushTextStyle(attributes);
    const SMargins margins(attributes);
    // Width and height default to 0 here; ApplyElementSize below then sets the fit flags and the
    // fixed size, -1 where absent.
    auto cell = std::make_unique<Layout::CGroupLayoutCell>(
        GetIntAttribute(attributes, A::kWidth, 0), GetIntAttribute(attributes, A::kHeight, 0), margins.h,
        margins.v, GetIntAttribute(attributes, A::kSpacing, 0), layoutType);
    // Attributes before size, and both before the cell is handed to the context.
    const bool applied = ApplyGroupLayoutAttributes(m_context, *cell, attributes);
    ApplyElementSize(*cell, attributes);
    // release passes ownership whatever AddLayoutCell returns.
    const bool placed = m_context.AddLayoutCell(cell.release(), attributes);
    return applied && placed;
}

bool CLayoutElements::OnColumn(const IConstNamedAttributes& attributes)
{
    return OnGroup(attributes, Layout::kLayoutVertical);
}

bool CLayoutElements::OnRow(const IConstNamedAttributes& attributes)
{
    return OnGroup(attributes, Layout::kLayoutHorizontal);
}

bool CLayoutElements::OnLayerStack(const IConstNamedAttributes& attributes)
{
    return OnGroup(attributes, Layout::kLayoutStack);
}

bool CLayoutElements::OnCell(const IConstNamedAttributes& attributes)
{
    // CELL is the only group element whose type comes from an attribute, vertical by default.
    return OnGroup(attributes, ReadLayoutType(attributes));
}

bool CLayoutElements::OnTable(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    const SMargins margins(attributes);
    // The shared spacing, 0 when absent.
    const int spacing = GetIntAttribute(attributes, A::kSpacing, 0);
    // -1 stands for no value of its own.
    const auto axisSpacing = [&attributes, spacing](const char* name)
    {
        // With spacing 6, an h_spacing of -1 or none gives 6 and a v_spacing of 2 gives 2.
        const int value = GetIntAttribute(attributes, name, spacing);
        return value == -1 ? spacing : value;
    };
    // The table is built with 0 for width and height; ApplyElementSize below sets its fit flags
    // and fixed size.
    auto table = std::make_unique<Layout::CTableLayoutCell>(
        0, 0, margins.h, margins.v, axisSpacing(A::kHSpacing), axisSpacing(A::kVSpacing));
    // Pushed before its rows are parsed, so TABLE_ROW finds it through GetTable; OnTableEnd pops
    // it.
    m_context.PushTable(table.get());
    // A refused property of a table does not fail it.
    ApplyGroupCellAttributes(m_context, *table, attributes);
    ApplyElementSize(*table, attributes);
    // Only the placement decides the result.
    return m_context.AddLayoutCell(table.release(), attributes);
}

bool CLayoutElements::OnTableEnd()
{
    // Popped before the generic layout end, the reverse of OnTable's push-then-add order.
    m_context.PopTable();
    return EndLayout(m_context);
}

bool CLayoutElements::OnTableRow(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    // A row needs an open table on the context.
    Layout::CTableLayoutCell* table = m_context.GetTable();
    if (table == nullptr)
    {
        m_context.LogMessage(Core::IMessageLog::kError, "Cannot TABLE_ROW element outside a TABLE element.");
        return false;
    }
    Layout::CTableLayoutCell::SRowSettings settings;
    // A percentage is a share of the table's height; anything else is read as pixels.
    const char* height = attributes.GetValue(A::kHeight);
    double fraction = 0.0;
    // A percentage sets only the relative height, any other text only the fixed height.
    if (AttributeText::ReadPercentage(height, fraction))
    {
        settings.relativeHeight = static_cast<float>(fraction);
    }
    else
    {
        AttributeText::ReadInteger(height, settings.fixedHeight);
    }
    // The row is added to the table before the context is told to keep it.
    table->AddRow(settings);
    m_context.KeepTableRow(*table);
    // Once inside a table the row never fails.
    return true;
}

bool CLayoutElements::OnTableRowEnd()
{
    // TABLE_ROW has no layout end, so only the text style it pushed is popped here.
    m_context.PopTextStyle();
    return true;
}

} // namespace Zindel::SkinEngine
