// The placement of a widget element's widget: light or inside a native host, the
// attributes every widget element accepts, its layout cell and its mouse sensitivity.
#include "core/attributes/NamedAttributeReaders.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/ICursor.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/AttributeText.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/SkinBuildSteps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;

namespace
{

// The skin UI's refresh priority that asks the hosts to redraw ahead of the rest.
constexpr int kHighRefreshPriority = 2;

// How a native host draws: straight onto the window, or through a cached offscreen bitmap.
constexpr int kDirectMode = 0;
constexpr int kCardMode = 1;
constexpr int kBufferedMode = 2;

// Present and anything but exactly "true".
bool IsPresentAndNotTrue(const IConstNamedAttributes& attributes, const char* name)
{
    const char* value = attributes.GetValue(name);
    return value != nullptr && std::strcmp(value, "true") != 0;
}

int ReadOffscreenMode(const IConstNamedAttributes& attributes)
{
    int mode = kBufferedMode;
    if (Containers::IsAttributeEqual(attributes, A::kOffscreenType, "card"))
    {
        mode = kCardMode;
    }
    else if (Containers::IsAttributeEqual(attributes, A::kOffscreenType, "none"))
    {
        mode = kDirectMode;
    }
    if (IsPresentAndNotTrue(attributes, A::kAntiFlicker) || IsPresentAndNotTrue(attributes, A::kBuffered))
    {
        mode = kDirectMode;
    }
    return mode;
}

// The steps both kinds of widget share before their own: cursor, visibility and automatic focus.
void ApplyCursorVisibleFocus(ISkinBuildContext& context, GUI::IWidgetBase& widget,
                             const IConstNamedAttributes& attributes)
{
    const std::unique_ptr<GUI::ICursor> cursor(ReadCursor(context, attributes));
    if (cursor != nullptr)
    {
        widget.SetCursor(cursor.get());
    }
    if (const char* visible = attributes.GetValue(A::kVisible))
    {
        widget.Show(std::strcmp(visible, "false") != 0);
    }
    if (const char* autoFocus = attributes.GetValue(A::kAutoFocus))
    {
        widget.SetAutoFocus(std::strcmp(autoFocus, "false") != 0);
    }
}

// The enabled state (a refused enabled property changes nothing) and the opacity.
void ApplyEnabledOpacity(ISkinModelContext& model, GUI::IWidgetBase& widget,
                         const IConstNamedAttributes& attributes)
{
    model.ReadEnabledAttribute(widget, attributes, nullptr);
    float opacity = 1.0f;
    if (SkinEngine::ReadOpacity(attributes, A::kOpacity, opacity))
    {
        widget.SetOpacity(opacity);
    }
}

} // namespace

bool ReadOpacity(const IConstNamedAttributes& attributes, const char* name, float& opacity)
{
    return AttributeText::ReadOpacity(attributes.GetValue(name), opacity);
}

bool ApplyWidgetAttributes(ISkinBuildContext& context, GUI::IWidget& widget,
                           const IConstNamedAttributes& attributes)
{
    ApplyCursorVisibleFocus(context, widget, attributes);
    widget.SetOffscreenMode(ReadOffscreenMode(attributes));
    if (context.GetSkinUI().GetRefreshPriority() == kHighRefreshPriority)
    {
        widget.SetHighRefreshPriority(true);
    }
    ApplyEnabledOpacity(context.GetModelContext(), widget, attributes);
    return PublishWidgetProperties(context, widget, attributes);
}

bool ApplyLightWidgetAttributes(ISkinBuildContext& context, GUI::ILightWidget& widget,
                                const IConstNamedAttributes& attributes)
{
    ApplyCursorVisibleFocus(context, widget, attributes);
    ApplyEnabledOpacity(context.GetModelContext(), widget, attributes);
    // A present "buffered" decides alone; "anti_flicker" only stands in for it.
    const char* cached = attributes.GetValue(A::kBuffered);
    if (cached == nullptr)
    {
        cached = attributes.GetValue(A::kAntiFlicker);
    }
    if (cached != nullptr && std::strcmp(cached, "true") == 0)
    {
        widget.SetCached(true);
    }
    return PublishWidgetProperties(context, widget, attributes);
}

bool AddHostLayoutCell(ISkinBuildContext& context, GUI::CLightWidgetAdapter& host,
                       const IConstNamedAttributes& attributes, const SCellSize& cellSize)
{
    // Read before the cell is pushed: the parent of the host is the context the element started in.
    GUI::ILightWidget* container = context.GetWidgetParent().lightWidget;
    GUI::CWidgetLayoutCell* cell = CreateLayoutCell(context, host, attributes, cellSize);
    if (cell != nullptr)
    {
        cell->SetContainer(container);
        context.QueueOpenWidget(host);
    }
    // Pushed whatever happened: the element's end tag pops it.
    context.PushWidgetParent(CWidgetPair{&host, host.GetLightWidget()});
    return cell != nullptr;
}

bool AddWidget(ISkinBuildContext& context, GUI::ILightWidget* widget, const IConstNamedAttributes& attributes,
               EMouseDefault mouse, const SCellSize& cellSize)
{
    bool result = true;
    GUI::ILightWidget* container = context.GetWidgetParent().lightWidget;
    if (container != nullptr && context.IsLightMode() &&
        !Containers::IsAttributeEqual(attributes, A::kSystemWidget, "true"))
    {
        const bool applied = ApplyLightWidgetAttributes(context, *widget, attributes);
        const bool placed = CreateLayoutCell(context, *widget, attributes, cellSize) != nullptr;
        container->AddChild(*widget, true);
        context.GetSkinUI().AddLightWidget(widget);
        context.PushWidgetParent(CWidgetPair{nullptr, widget});
        result = applied && placed;
    }
    else
    {
        auto* host = new GUI::CLightWidgetAdapter(widget, 1);
        context.GetSkinUI().AddChildObject(host);
        const bool applied = ApplyWidgetAttributes(context, *host, attributes);
        const bool placed = AddHostLayoutCell(context, *host, attributes, cellSize);
        result = applied && placed;
    }
    const char* sensitive = attributes.GetValue(A::kMouseSensitive);
    widget->SetMouseSensitive(mouse == EMouseDefault::kSensitive
                                  ? (sensitive == nullptr || std::strcmp(sensitive, "false") != 0)
                                  : (sensitive != nullptr && std::strcmp(sensitive, "true") == 0));
    return result;
}

} // namespace Zindel::SkinEngine
