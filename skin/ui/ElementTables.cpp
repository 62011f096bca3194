// The one list of the skin's widget element tables, and the ends they share.
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/SkinAttributeNames.h"

#include <memory>

namespace Zindel::SkinEngine
{

bool EndWidget(CSkinUIElementsHandler& builder)
{
    return builder.OnWidgetEnd();
}

bool EndLayout(CSkinUIElementsHandler& builder)
{
    return builder.OnLayoutEnd();
}

bool EndNothing(CSkinUIElementsHandler&)
{
    return true;
}

namespace
{

// LOAD_FONT leaves nothing open and has no end handler.
void AddFontElements(CSkinUIElementsHandler& builder, IElementRegistry& registry)
{
    namespace G = AttributeGroups;
    namespace A = AttributeNames;
    using TRow = TElementRow<CSkinUIElementsHandler>;
    using H = CSkinUIElementsHandler;
    static constexpr const char* kLoadFontAttributes[] = {A::kFile};
    static constexpr TRow kRows[] = {
        {{"LOAD_FONT", "Fonts", {}, kLoadFontAttributes, {}}, &H::OnLoadFontStart},
    };
    const std::shared_ptr<H> self(std::shared_ptr<H>(), &builder);
    AddElementRows(registry, builder, self, kRows);
}

} // namespace

void RegisterSkinElements(CSkinUIElementsHandler& builder, IElementRegistry& registry)
{
    AddLayoutElements(builder, registry);
    AddFontElements(builder, registry);
    AddKnobElements(builder, registry);
    AddGraphElements(builder, registry);
    AddPadElements(builder, registry);
    AddCollectionElements(builder, registry);
    AddButtonElements(builder, registry);
    AddTextElements(builder, registry);
    Add3DElements(builder, registry);
}

} // namespace Zindel::SkinEngine
