// The elements handler's COLLECTION and FOREACH end tags: the recorded content becomes the item factory of
// the collection that the start tag opened.
#include "skin/ui/CSkinUICollectionItemFactory.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/ISkinUI.h"

#include <memory>
#include <vector>

namespace Zindel::SkinEngine
{

namespace
{

// Makes the item factory of a collection end tag and hands it to the collection the start tag opened.
bool EndCollection(CSkinUIElementsHandler& handler, ISkinUI* outerSkinUI, ISkinWidgetOpenList& openList,
                   std::vector<CSkinUICollectionItemFactory*>& factories, bool forEach)
{
    CSkinParser& parser = handler.GetParser();
    void* context = nullptr;
    std::unique_ptr<IParsedTemplate> content = parser.StopRecording(&context);
    if (content == nullptr)
    {
        return true;
    }
    CSkinModelFactory& model = handler.GetModelFactory();
    // A start tag that failed opened nothing: the content is dropped with the factory.
    if (!(forEach ? model.HasPendingForEach() : model.HasPendingCollection()))
    {
        return true;
    }
    auto* factory = new CSkinUICollectionItemFactory(
        outerSkinUI != nullptr ? *outerSkinUI : handler.GetSkinUI(), std::move(content),
        handler.GetResources(), handler.SaveCurrentState(), parser.GetPublicState(),
        model.GetCollectionItemBudget());
    factory->SetBuildContext(&openList);
    factories.push_back(factory);
    return forEach ? model.SetPendingForEachItemFactory(factory)
                   : model.SetPendingCollectionItemFactory(factory);
}

} // namespace

bool CSkinUIElementsHandler::OnCollectionEnd()
{
    return EndCollection(*this, m_outerSkinUI, *m_openListTarget, m_itemFactories, false);
}

bool CSkinUIElementsHandler::OnForEachEnd()
{
    return EndCollection(*this, m_outerSkinUI, *m_openListTarget, m_itemFactories, true);
}

void CSkinUIElementsHandler::DetachItemFactories()
{
    for (CSkinUICollectionItemFactory* factory : m_itemFactories)
    {
        factory->SetBuildContext(nullptr);
    }
    m_itemFactories.clear();
}

void AddCollectionElements(CSkinUIElementsHandler& builder, IElementRegistry& registry)
{
    // The start tags and the attributes stay the model factory's; these end tags replace its own.
    using TRow = TElementRow<CSkinUIElementsHandler>;
    using H = CSkinUIElementsHandler;
    static constexpr const char* kSection = "Collections";
    // The objects of a MODEL element are linked when the skin (or the item) ends, once the collections and
    // widgets met after it exist too. Linking at the MODEL end tag would miss a collection count published
    // later in the widget part, and an item would hand its objects to the outer model twice: once there and
    // once at its build.
    static constexpr TRow kRows[] = {
        {{"COLLECTION", kSection, {}, {}, {}}, nullptr, nullptr, &H::OnCollectionEnd},
        {{"FOREACH", kSection, {}, {}, {}}, nullptr, nullptr, &H::OnForEachEnd},
        {{"MODEL", kSection, {}, {}, {}}, nullptr, &EndNothing},
    };
    const std::shared_ptr<H> self(std::shared_ptr<H>(), &builder);
    AddElementRows(registry, builder, self, kRows);
}

} // namespace Zindel::SkinEngine
