// The COLLECTION and FOREACH end tags: the recorded content becomes the item factory of the collection that
// the start tag opened.
#include "skin/ui/ElementTable.h"
#include "skin/ui/SkinBuildContext.h"
#include "skin/ui/SkinBuildSteps.h"

#include <memory>

namespace Zindel::SkinEngine
{

namespace
{

// The end tags hand the content, with the state at the end tag, to an item factory of the open
// collection; true without content.
class CCollectionElements
{
public:
    explicit CCollectionElements(ISkinBuildContext& context) : m_context(context) {}
    bool OnCollectionEnd() { return m_context.EndCollection(false); }
    bool OnForEachEnd() { return m_context.EndCollection(true); }

private:
    ISkinBuildContext& m_context;
};

} // namespace

void AddCollectionElements(ISkinBuildContext& context, IElementRegistry& registry)
{
    // The start tags and the attributes stay the model factory's; these end tags replace its own.
    using TRow = TElementRow<CCollectionElements>;
    using E = CCollectionElements;
    static constexpr const char* kSection = "Collections";
    // The objects of a MODEL element are linked when the skin (or the item) ends, once the collections and
    // widgets met after it exist too. Linking at the MODEL end tag would miss a collection count published
    // later in the widget part, and an item would hand its objects to the outer model twice: once there and
    // once at its build.
    static constexpr TRow kRows[] = {
        {{"COLLECTION", kSection, {}, {}, {}}, nullptr, nullptr, &E::OnCollectionEnd},
        {{"FOREACH", kSection, {}, {}, {}}, nullptr, nullptr, &E::OnForEachEnd},
        {{"MODEL", kSection, {}, {}, {}}, nullptr, &EndNothing},
    };
    AddElementRows(registry, context, std::make_shared<CCollectionElements>(context), kRows);
}

} // namespace Zindel::SkinEngine
