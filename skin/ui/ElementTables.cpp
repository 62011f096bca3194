// The one list of the skin's widget element tables, and the ends they share.
#include "skin/ui/ElementTable.h"
#include "skin/ui/SkinBuildContext.h"
#include "skin/ui/SkinBuildSteps.h"

namespace Zindel::SkinEngine
{

// Pops in the reverse order of a widget element's start: its widget parent, then its text style,
// then its layout cell.
bool EndWidget(ISkinBuildContext& context)
{
    context.PopWidgetParent();
    context.PopTextStyle();
    context.PopLayoutCell();
    return true;
}

// This ending is for elements that push a text style and a layout cell but no widget parent.
bool EndLayout(ISkinBuildContext& context)
{
    context.PopTextStyle();
    context.PopLayoutCell();
    return true;
}

// Elements whose start pushes nothing use this ending.
bool EndNothing(ISkinBuildContext&)
{
    return true;
}

void RegisterSkinElements(ISkinBuildContext& context, IElementRegistry& registry)
{
    // The tables are handed over in this order. Both the widget pass and the model pass go through
    // this single list.
    AddLayoutElements(context, registry);
    AddFontElements(context, registry);
    AddKnobElements(context, registry);
    AddGraphElements(context, registry);
    AddPadElements(context, registry);
    AddCollectionElements(context, registry);
    AddButtonElements(context, registry);
    AddTextElements(context, registry);
    Add3DElements(context, registry);
}

} // namespace Zindel::SkinEngine
