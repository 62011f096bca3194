// The skin UI factory: the model pass that records what a skin refers to, the widget pass that builds
// it, and the skin's root element SKIN.
#pragma once

#include "core/attributes/INamedAttributes.h"
#include "skin/ui/CSkinUIElementsHandler.h"

namespace Zindel::Core
{
class IMessageLog;
}
namespace Zindel::GUI
{
class CResourcesManager;
}

namespace Zindel::SkinEngine
{

class CSkinParser;
class IElementRegistry;
class ISkinWindow;
struct SElementInfo;

// Lives as long as its skin window and serves every skin the window loads; used on the GUI thread.
class CSkinUIFactory
{
public:
    using TAttributes = Containers::IConstNamedAttributes;

    // Takes the window's skin UI, which must exist already.
    CSkinUIFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinWindow& window,
                   GUI::CResourcesManager& resources);
    ~CSkinUIFactory();
    CSkinUIFactory(const CSkinUIFactory&) = delete;
    CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;

    // Records the ids the skin refers to; builds nothing.
    bool PreParse(const char* path);
    // Builds the skin, running the model pass first unless PreParse just succeeded.
    bool Parse(const char* path);
    // Back to the state before any pass: nothing queued, nothing stacked.
    void Reset();
    // SKIN and every widget and model element, each with its build handlers, in the parser.
    void RegisterSkinHandlers();
    // Hands SKIN, with handlers bound to this factory, to the registry.
    void AddSkinElement(IElementRegistry& registry);
    // SKIN's row: what it reads, for the reference page.
    static const SElementInfo& GetSkinElementInfo();

    bool OnSkinStart(const TAttributes& attributes);
    bool OnSkinEnd();

    bool IsPreParsed() const { return m_preParsed; }
    CSkinUIElementsHandler& GetHandler() { return m_handler; }

private:
    void RegisterPreParseRecorders();
    void LogMessage(int type, const char* text) const;
    // The background drawer of the skin and the size it asks for.
    Graphics::I2DGraphics* CreateBackground(const TAttributes& attributes, Core::C2DSize& size, bool& fills);
    void ApplyWindowSettings(const TAttributes& attributes);
    void ApplyOpacity(const TAttributes& attributes);

    Core::IMessageLog* m_log;
    CSkinParser* m_parser;
    bool m_preParsed = false;
    ISkinWindow* m_window;
    bool m_lightRoot = false;
    CSkinUIElementsHandler m_handler;
};

} // namespace Zindel::SkinEngine
