// The elements handler's COLLECTION and FOREACH end tags: the recorded content becomes the item factory of
// the collection that the start tag opened.
#include "core/events/TReturnCommand.h"
#include "skin/ui/CSkinUICollectionItemFactory.h"
#include "skin/ui/CSkinUIElementsHandler.h"
#include "skin/ui/ISkinUI.h"

#include <memory>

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

// The end of a MODEL element inside a skin or an item's content: the objects are linked when the skin (or
// the item) ends, once the collections and widgets met after the MODEL element exist too.
class CLinkAtBuild : public TEndHandler
{
public:
    bool Execute() override { return true; }
};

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

void CSkinUIElementsHandler::RegisterCollectionHandlers()
{
    // The start tags stay the model factory's; these end tags replace its own.
    using TEnd = Core::TReturnCommand<CSkinUIElementsHandler, bool>;
    m_parser->RegisterEndHandler("COLLECTION", new TEnd(this, &CSkinUIElementsHandler::OnCollectionEnd));
    m_parser->RegisterEndHandler("FOREACH", new TEnd(this, &CSkinUIElementsHandler::OnForEachEnd));
    // Linking at the MODEL end tag would miss a collection count published later in the widget part, and
    // an item would hand its objects to the outer model twice: once there and once at its build.
    m_parser->RegisterEndHandler("MODEL", new CLinkAtBuild);
}

} // namespace Zindel::SkinEngine
