// The skin UI factory: the model pass that records what a skin refers to, the widget pass that builds
// it, and the skin's root element SKIN.
#include "skin/ui/CSkinUIFactory.h"

#include "skin/ui/PropertySets.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "core/events/TReturnCommand.h"
#include "core/log/IMessageLog.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CImageGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CResourcesManager.h"
#include "gui/CWidgetLayoutCell.h"
#include "skin/document/CSkinParser.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/ISkinWindow.h"
#include "skin/ui/SkinBuildSteps.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
using Core::IMessageLog;

namespace
{

// Both passes set this name as the parser's root element, and the SKIN row is registered under it.
constexpr const char* kSkinTag = "SKIN";

// SKIN starts the model (its id and refresh times, as MODEL does), sets the window and builds the root's
// background and cell; a light root is a light widget.
using TSkinRows = TElementRow<CSkinUIFactory>[1];
// The tables are function-local statics, so AddSkinElement and GetSkinElementInfo both use the
// same row, which lives for the whole program.
const TSkinRows& SkinRows()
{
    namespace G = AttributeGroups;
    static constexpr const char* kAttributes[] = {A::kRefreshTimeMs,
                                                  A::kShowInfo,
                                                  A::kShowWarnings,
                                                  A::kName,
                                                  A::kAuthor,
                                                  A::kComment,
                                                  A::kLanguageVersion,
                                                  A::kRefreshPriority,
                                                  A::kBackgroundImage,
                                                  A::kBackgroundImageMask,
                                                  A::kBackgroundImageMouse,
                                                  A::kBackgroundImageMouseMask,
                                                  A::kRepeat,
                                                  A::kStretch,
                                                  A::kBackgroundColor,
                                                  A::kLightMode,
                                                  A::kWindowOpacity,
                                                  A::kOffscreenType};
    static constexpr const SAttributeGroup* kGroups[] = {&G::kIdentity, &G::kTextStyle, &G::kLayoutCell,
                                                         &G::kWidget, &G::kLightWidget};
    static constexpr const SPropertySet* kProperties[] = {&PropertySets::kWindow};
    // SKIN lists no id attributes and has no pre-parse function, so it has nothing to record in
    // the model pass.
    static constexpr TSkinRows kRows = {{{kSkinTag, "Skin", {}, kAttributes, kGroups, nullptr, kProperties},
                                         &CSkinUIFactory::OnSkinStart,
                                         nullptr,
                                         &CSkinUIFactory::OnSkinEnd}};
    return kRows;
}

// The model-pass handler of one element: records the values of its id attributes as ids the skin refers
// to, then does what else its pre-parse does.
class CPreParseRecorder : public TStartHandler
{
public:
    CPreParseRecorder(ISkinModelContext& model, const SElementInfo& info) : m_model(model), m_info(info) {}
    bool Execute(const IConstNamedAttributes& attributes) override
    {
        // Each id attribute that the row names is offered to the model along with the element's
        // attributes. An element listing X and Y ids records both before its pre-parse runs.
        for (const char* name : m_info.ids)
        {
            m_model.RegisterReferencedId(attributes, name);
        }
        // If an element has no pre-parse of its own, it succeeds once its ids are recorded.
        // Otherwise the pre-parse's result becomes the handler's result.
        return m_info.preParse == nullptr || m_info.preParse(m_model, attributes);
    }

private:
    ISkinModelContext& m_model;
    // Held by reference, so the element info must outlive every parse that runs this recorder.
    const SElementInfo& m_info;
};

// Registers the recorders of the elements that have something to record; the build handlers are dropped.
class CPreParseRegistry : public IElementRegistry
{
public:
    CPreParseRegistry(CSkinParser& parser, ISkinModelContext& model) : m_parser(parser), m_model(model) {}
    // The build handlers arrive as owning pointers and are destroyed unused when Add returns.
    void Add(const SElementInfo& info, std::unique_ptr<TStartHandler>, std::unique_ptr<TEndHandler>) override
    {
        // An element with neither ids nor a pre-parse gets no start handler in the model pass.
        if (info.ids.count != 0 || info.preParse != nullptr)
        {
            m_parser.RegisterStartHandler(info.name, new CPreParseRecorder(m_model, info));
        }
    }

private:
    CSkinParser& m_parser;
    ISkinModelContext& m_model;
};

// The text of a present attribute, or null.
const char* Text(const IConstNamedAttributes& attributes, const char* name)
{
    // Returns null when the attribute is absent. The window setters below receive that null
    // unchanged.
    return attributes.GetValue(name);
}

} // namespace

// The handler is built on the window's skin UI with no outer skin UI, so this factory builds
// top-level skins only.
CSkinUIFactory::CSkinUIFactory(IMessageLog* log, CSkinParser& parser, ISkinWindow& window,
                               GUI::CResourcesManager& resources)
    : m_log(log), m_parser(&parser), m_window(&window),
      m_handler(log, parser, window.GetSkinUI(), resources, nullptr)
{
    // The stacks and base state start empty before the widget-pass handlers are registered, which
    // leaves the parser ready for Parse.
    Reset();
    RegisterSkinHandlers();
}

CSkinUIFactory::~CSkinUIFactory()
{
    // Queued open commands are destroyed unrun and the stacks are emptied before the members go.
    Reset();
}

void CSkinUIFactory::LogMessage(int type, const char* text) const
{
    // The log is optional, and with no log the messages are dropped.
    if (m_log != nullptr)
    {
        m_log->LogMessage(type, text, 0);
    }
}

void CSkinUIFactory::Reset()
{
    m_lightRoot = false;
    m_handler.ResetBaseState();
    m_handler.Clear();
}

void CSkinUIFactory::RegisterSkinHandlers()
{
    // SKIN is registered first. After it come the model's widget-pass handlers and then every
    // element table.
    CParserElementRegistry registry(*m_parser);
    AddSkinElement(registry);
    m_handler.RegisterHandlers();
}

void CSkinUIFactory::AddSkinElement(IElementRegistry& registry)
{
    AddElementRows(registry, *this, SkinRows());
}

const SElementInfo& CSkinUIFactory::GetSkinElementInfo()
{
    return SkinRows()[0].info;
}

void CSkinUIFactory::RegisterPreParseRecorders()
{
    // This walks the same element tables as the widget pass. Because it goes through
    // CPreParseRegistry, only the id recorders and pre-parse functions reach the parser.
    CPreParseRegistry registry(*m_parser, m_handler.GetModelContext());
    RegisterSkinElements(m_handler, registry);
}

bool CSkinUIFactory::PreParse(const char* path)
{
    // IsPreParsed reads true while the model pass runs. The parse result then replaces it.
    m_preParsed = true;
    // Drops the handlers left by an earlier pass, so that only the model-pass handlers below run.
    m_parser->ResetHandlers();
    m_parser->SetRootElement(kSkinTag);
    LogMessage(IMessageLog::kInformation, "Pre-Parsing the model...");
    m_handler.GetModelFactory().RegisterPreParseHandlers();
    RegisterPreParseRecorders();
    m_preParsed = m_parser->ParseFile(path);
    return m_preParsed;
}

bool CSkinUIFactory::Parse(const char* path)
{
    // A pre-parse that already succeeded is reused. Otherwise the model pass runs here, and if it
    // fails the widget pass is skipped. For example, PreParse(p) followed by Parse(p) runs only
    // the widget pass, while Parse(p) alone runs both passes.
    bool result = m_preParsed || PreParse(path);
    if (result)
    {
        LogMessage(IMessageLog::kInformation, "Parsing the skin...");
        // The model-pass handlers are removed before the build handlers are registered, so no
        // element runs both.
        m_parser->ResetHandlers();
        m_parser->SetRootElement(kSkinTag);
        RegisterSkinHandlers();
        result = m_parser->ParseFile(path);
    }
    if (!result)
    {
        LogMessage(IMessageLog::kError, "Fatal error: skin parsing failed");
    }
    // Cleared whatever the result, so the next Parse runs the model pass again.
    m_preParsed = false;
    return result;
}

void CSkinUIFactory::ApplyWindowSettings(const IConstNamedAttributes& attributes)
{
    // The two attributes default differently. Info is shown only for an exact "true", while
    // warnings are shown unless the value is exactly "false". With both attributes absent, info is
    // hidden and warnings are shown.
    m_window->ShowInfo(IsAttributeEqual(attributes, A::kShowInfo, "true"));
    m_window->ShowWarnings(!IsAttributeEqual(attributes, A::kShowWarnings, "false"));
    m_window->SetName(Text(attributes, A::kName));
    m_window->SetAuthor(Text(attributes, A::kAuthor));
    m_window->SetComment(Text(attributes, A::kComment));
    m_window->SetEngineVersion("1.7");
    m_window->SetLanguageVersion(Text(attributes, A::kLanguageVersion));
    const char* priority = Text(attributes, A::kRefreshPriority);
    // When the attribute is absent, the window's refresh priority is not touched. For example,
    // "high" gives 2, "normal" gives 1, and "low" gives 0.
    if (priority != nullptr)
    {
        // An unknown text means no priority, as an absent one would, without a message.
        int value = 0;
        if (std::strcmp(priority, "normal") == 0)
        {
            value = 1;
        }
        else if (std::strcmp(priority, "high") == 0)
        {
            value = 2;
        }
        m_window->SetRefreshPriority(value);
    }
}

Graphics::I2DGraphics* CSkinUIFactory::CreateBackground(const IConstNamedAttributes& attributes,
                                                        Core::C2DSize& size, bool& fills)
{
    // The size stays 0x0 unless a non-repeated image or an explicit width or height sets it.
    size = Core::C2DSize(0, 0);
    std::unique_ptr<Graphics::I2DGraphics> background;
    Graphics::ISharedImage* loaded = nullptr;
    Graphics::ISharedBitmap* mouseMask = nullptr;
    LoadImageAttribute(m_handler, attributes, A::kBackgroundImage, loaded, mouseMask);
    // Both loaded objects are owned here and destroyed when the function returns, on every path.
    const std::unique_ptr<Graphics::ISharedImage> image(loaded);
    const std::unique_ptr<Graphics::ISharedBitmap> mouseMaskHolder(mouseMask);
    if (image != nullptr)
    {
        auto graphics = std::make_unique<Graphics::CImageGraphics>();
        graphics->SetImage(*image, mouseMask);
        const bool repeat = IsAttributeEqual(attributes, A::kRepeat, "true");
        if (repeat)
        {
            graphics->SetDrawMode(Graphics::CImageGraphics::kTiled);
        }
        // Stretch is applied after tiling, so it wins when both are "true". Because repeat was
        // set, fills stays true and the size stays 0x0.
        if (IsAttributeEqual(attributes, A::kStretch, "true"))
        {
            graphics->SetDrawMode(Graphics::CImageGraphics::kStretched);
        }
        // A non-repeated image asks for its own pixel size. A tiled one asks for nothing and fills
        // whatever it is given.
        if (!repeat)
        {
            size = graphics->GetImageSize();
        }
        fills = repeat;
        background = std::move(graphics);
    }
    else
    {
        // With no image, the background is a solid colour, black by default, and it always fills.
        background = std::make_unique<Graphics::CColorDrawer>(
            Containers::GetColorAttribute(attributes, A::kBackgroundColor, Graphics::CColor(0, 0, 0)), true);
        fills = true;
    }
    const int width = Containers::GetIntAttribute(attributes, A::kWidth, -1);
    const int height = Containers::GetIntAttribute(attributes, A::kHeight, -1);
    // Here -1 means the attribute is absent. An explicit dimension replaces the image size, and a
    // missing one is taken from the window. For example, width 300 on a 640x480 window gives
    // 300x480.
    if (width != -1 || height != -1)
    {
        const Core::C2DSize current = m_window->GetSize();
        size = Core::C2DSize(width != -1 ? width : current.width, height != -1 ? height : current.height);
    }
    // The caller takes ownership of the drawer.
    return background.release();
}

void CSkinUIFactory::ApplyOpacity(const IConstNamedAttributes& attributes)
{
    float opacity = 1.0f;
    // If no opacity is read, the window keeps its current opacity.
    if (ReadOpacity(attributes, A::kWindowOpacity, opacity))
    {
        m_window->SetOpacity(opacity);
    }
}

bool CSkinUIFactory::OnSkinStart(const IConstNamedAttributes& attributes)
{
    // The model start's result is carried along and combined with each later step, so a failure
    // there does not stop the root from being built.
    bool result = m_handler.GetModelFactory().OnModelStart(attributes);
    m_handler.CopyOuterRefreshPriority();
    // OnSkinEnd pops this text style, and the elements inside SKIN inherit it.
    m_handler.PushTextStyle(attributes);
    ApplyWindowSettings(attributes);

    Core::C2DSize size;
    bool fills = false;
    std::unique_ptr<Graphics::I2DGraphics> background(CreateBackground(attributes, size, fills));
    // A side fits its cell only when its attribute is absent and the background fills. For
    // example, a colour background with no width fits the width, but a plain image never fits.
    const bool fitWidth = Text(attributes, A::kWidth) == nullptr && fills;
    const bool fitHeight = Text(attributes, A::kHeight) == nullptr && fills;

    CSkinUIElementsHandler::CHandlerState state;
    // Light mode is on unless the attribute is exactly "false".
    state.lightMode = !IsAttributeEqual(attributes, A::kLightMode, "false");
    // The root is built against a fresh context, whatever a previous skin left.
    m_handler.SetBaseState(state);

    const CWidgetPair windowPair{m_window, nullptr};
    GUI::CWidgetLayoutCell* root = nullptr;
    // A heavy root is used when light mode is off or the skin asks for a system widget. The window
    // itself carries the background and the widget attributes, and it becomes the widget parent.
    if (!state.lightMode || IsAttributeEqual(attributes, A::kSystemWidget, "true"))
    {
        m_lightRoot = false;
        m_window->SetBackground(background.release());
        result = ApplyWidgetAttributes(m_handler, *m_window, attributes) && result;
        root = CreateLayoutCell(m_handler, *m_window, attributes,
                                SCellSize::Fixed(size).FitWidth(fitWidth).FitHeight(fitHeight));
        m_handler.PushWidgetParent(windowPair);
    }
    else
    {
        // A light root gives the window a fitted cell with no attributes. The background then goes
        // into a light widget that takes the skin's attributes and size.
        m_lightRoot = true;
        const Containers::CNamedAttributes none;
        root = CreateLayoutCell(m_handler, *m_window, none, SCellSize::Fitted());
        m_handler.PushWidgetParent(windowPair);
        auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(background.release(), 1);
        result = AddWidget(m_handler, widget, attributes, EMouseDefault::kInsensitive,
                           SCellSize::Fixed(size).FitWidth(fitWidth).FitHeight(fitHeight)) &&
                 result;
    }
    // A missing root cell fails the element, but whatever was already built stays.
    result = root != nullptr && result;
    if (root != nullptr)
    {
        m_handler.GetSkinUI().AddLayoutCell(root);
        // The root is added with its layout off. Build enables it once everything in the pass
        // exists.
        root->EnableLayout(false);
    }
    state.layoutParent = root;
    // This is set a second time so that the empty layout stack yields the root. The root itself
    // was built against a base state with no layout parent.
    m_handler.SetBaseState(state);
    ApplyOpacity(attributes);
    // Published last, so the window properties see the settings applied above.
    result = PublishWindowProperties(m_handler, *m_window) && result;
    return result;
}

bool CSkinUIFactory::OnSkinEnd()
{
    // Each pop undoes the matching push from OnSkinStart. A light root pops one more level of the
    // widget-parent, text-style and layout-cell stacks before the levels that every root closes.
    m_handler.PopWidgetParent();
    if (m_lightRoot)
    {
        m_handler.PopWidgetParent();
        m_handler.PopTextStyle();
        m_handler.PopLayoutCell();
    }
    m_handler.PopTextStyle();
    m_handler.PopLayoutCell();
    // Build runs only after all the root's levels are popped, and its result is the end handler's
    // result.
    return m_handler.Build();
}

} // namespace Zindel::SkinEngine
