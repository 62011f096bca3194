// The texts, pictures, native text boxes and tooltips: static texts and model strings,
// images and nine-part frames, edit boxes over strings and parameters, and tooltips over their parent.
#include "skin/ui/TextElements.h"

#include "core/attributes/NamedAttributeReaders.h"
#include "graphics/CFont.h"
#include "graphics/CTextDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/CResourcesManager.h"
#include "gui/CTextLightWidget.h"
#include "gui/CTooltip.h"
#include "gui/CWidgetLayoutCell.h"
#include "skin/document/SkinAttributeNames.h"
#include "skin/model/CSkinModel.h"
#include "skin/ui/AttributeGroups.h"
#include "skin/ui/AttributeText.h"
#include "skin/ui/ElementTable.h"
#include "skin/ui/ISkinUI.h"
#include "skin/ui/ImageBinding.h"
#include "skin/ui/SkinBuildSteps.h"
#include "skin/widgets/CGUIImageGroupBox.h"
#include "skin/widgets/CGUIStringEditableViewer.h"
#include "skin/widgets/CGUIStringViewer.h"
#include "skin/widgets/CGUISysParamTextEditBox.h"
#include "skin/widgets/CGUISysParamTooltip.h"
#include "skin/widgets/CGUISysStringEditBox.h"
#include "skin/widgets/CGUISysStringTooltip.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Zindel::SkinEngine
{

namespace A = AttributeNames;

using Containers::GetColorAttribute;
using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Containers::IsAttributeEqual;
namespace Widgets = DataModel::GUIWidgets;

namespace
{

// The text format's flag that breaks lines between words.
constexpr int kWordBreak = 2;

using AttributeText::Has;

// A tooltip's colour as 0xRRGGBB and back.
Graphics::CColor ToColor(unsigned int packed)
{
    // Takes bits 16 to 23 as red, 8 to 15 as green and 0 to 7 as blue; anything above bit 23 is
    // dropped. For example, 0x336699 gives red 0x33, green 0x66 and blue 0x99.
    return Graphics::CColor(static_cast<unsigned char>(packed >> 16), static_cast<unsigned char>(packed >> 8),
                            static_cast<unsigned char>(packed));
}

unsigned int ToPacked(const Graphics::CColor& color)
{
    // The inverse of ToColor, so ToPacked(ToColor(0x336699)) is 0x336699 again.
    return (static_cast<unsigned int>(color.r) << 16) | (static_cast<unsigned int>(color.g) << 8) | color.b;
}

// The single image of a picture drawer seen as a catalog of one entry, for the shared image binding.
struct SImageSlot
{
    // A reference into the widget's drawer: the slot is only valid while that widget is alive, and
    // OnImage uses it before handing the widget on.
    Graphics::CImageGraphics& graphics;

    // The index is ignored: there is only one image, so any index fills it.
    void SetImage(int, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask)
    {
        graphics.SetImage(image, mask);
    }
    void SetAlphaImage(int, const Graphics::ISharedImage& image, const Graphics::IBitmap* mask,
                       unsigned char alpha)
    {
        graphics.SetAlphaImage(image, mask, alpha);
    }
};

// The nine frame images and the drawer part each one fills.
struct SFramePart
{
    const char* attribute;
    // The image index in the group box drawer that this attribute's image is bound to.
    int index;
};
// Corners take indices 0 to 3, edges 4 to 7 and the centre 8. The array itself runs row by row,
// top-left to bottom-right.
constexpr SFramePart kFrameParts[] = {
    {A::kImageTopLeft, 0},    {A::kImageTop, 4},    {A::kImageTopRight, 1},
    {A::kImageLeft, 5},       {A::kImageCenter, 8}, {A::kImageRight, 6},
    {A::kImageBottomLeft, 2}, {A::kImageBottom, 7}, {A::kImageBottomRight, 3},
};

// The text and picture elements over one context; each start handler is one of its members. It also
// keeps the font that every tooltip starts from, for as long as the element set's handlers live.
class CTextElements
{
public:
    // The tooltip font is not made here; ApplyTooltipAttributes creates it on first use.
    explicit CTextElements(ISkinBuildContext& context) : m_context(context) {}

    bool OnText(const IConstNamedAttributes& attributes);
    bool OnTextField(const IConstNamedAttributes& attributes);
    bool OnTextEditBox(const IConstNamedAttributes& attributes);
    bool OnParamTextEditBox(const IConstNamedAttributes& attributes);
    bool OnImage(const IConstNamedAttributes& attributes);
    bool OnImageGroupBox(const IConstNamedAttributes& attributes);
    bool OnTooltip(const IConstNamedAttributes& attributes);
    bool OnParamTooltip(const IConstNamedAttributes& attributes);

private:
    CSkinModel& Model() { return m_context.GetSkinUI().GetSkinModel(); }
    // The text box settings, then its placement; true when a cell was made and the common attributes went
    // through. The box is handed to the skin UI whatever happens.
    bool ApplyEditBoxAttributes(GUI::Widgets::CTextEditBoxBase* box, const IConstNamedAttributes& attributes);
    // Places a native widget (taken) at exactly that size, queues its creation in the current parent and
    // pushes it as the parent of its content; whether a layout cell was made.
    bool AddNativeWidget(GUI::CWidget* widget, const IConstNamedAttributes& attributes,
                         const Core::C2DSize& size);
    // Colours, delays, show-on-click and the tooltip's own font, which starts from the default font and
    // not from the enclosing elements' style.
    template <class TTooltip>
    void ApplyTooltipAttributes(TTooltip& tooltip, const IConstNamedAttributes& attributes);

    ISkinBuildContext& m_context;
    // Created at the first tooltip and reused as the starting font of every later one. Because one
    // instance serves all rows, that sharing spans the whole skin.
    std::unique_ptr<Graphics::CFont> m_tooltipFont;
};

// The style is pushed first because ApplyTextAttributes reads the current font and colour. With a
// string id the text comes from a model string viewer; otherwise it is the fixed value attribute.
// The drawer pointer stays valid after each move into widget, since only ownership of the object
// moves.
bool CTextElements::OnText(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    std::unique_ptr<GUI::CLightWidget> widget;
    Graphics::CTextDrawer* drawer = nullptr;
    if (Has(attributes, A::kStringId))
    {
        // The fallback string is a placeholder that shows until ConnectConstStringById's link is
        // resolved.
        auto viewer = std::make_unique<Widgets::CGUIStringViewer>(Model().GetFallbackString(), true);
        ConnectConstStringById(m_context, viewer->GetStringViewer(), attributes);
        drawer = &viewer->GetGraphics();
        widget = std::move(viewer);
    }
    else
    {
        auto text = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
        text->GetText().SetValue(attributes.GetValue(A::kValue));
        drawer = &text->GetGraphics();
        widget = std::move(text);
    }
    const bool textRead = ApplyTextAttributes(m_context, *drawer, attributes);
    // Sizing has to follow ApplyTextAttributes: it reads the format written there and may clear
    // its word-break flag.
    const Core::C2DSize size = SizeTextToElement(*drawer, attributes);
    // A model string is linked after parsing and may change later: without a width its cell is not fixed at
    // the size of the empty placeholder but follows the text's size, at the link and at each new value.
    const bool follows = Has(attributes, A::kStringId) && !Has(attributes, A::kWidth);
    // release() hands ownership to AddWidget. The element's success needs both the text attributes
    // and the placement.
    const bool placed = AddWidget(m_context, widget.release(), attributes, EMouseDefault::kInsensitive,
                                  follows ? SCellSize::FollowingContent(size) : SCellSize::Fixed(size));
    if (follows)
    {
        // The element's cell is the current layout parent until its end tag.
        if (auto* cell = dynamic_cast<GUI::CLightWidgetLayoutCell*>(m_context.GetLayoutParent()))
        {
            // Only a light widget cell can follow its content. Any other kind of layout parent is
            // left at the size measured above.
            cell->FollowGraphicsSize(true);
        }
    }
    return textRead && placed;
}

// Editable and mouse-sensitive, unlike TEXT. The control reference is taken before release() and
// stays valid because the viewer object itself is only handed on. It is registered as a capture
// object after placement.
bool CTextElements::OnTextField(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto viewer = std::make_unique<Widgets::CGUIStringEditableViewer>(Model().GetFallbackString(), true);
    DataModel::Controls::CStringControl& control = viewer->GetStringControl();
    ConnectStringById(m_context, control, attributes);
    const bool textRead = ApplyTextAttributes(m_context, viewer->GetGraphics(), attributes);
    const Core::C2DSize size = SizeTextToElement(viewer->GetGraphics(), attributes);
    const bool placed =
        AddWidget(m_context, viewer.release(), attributes, EMouseDefault::kSensitive, SCellSize::Fixed(size));
    m_context.GetSkinUI().AddCaptureObject(&control);
    return textRead && placed;
}

// The control is taken before the box is released into ApplyEditBoxAttributes. It is registered as
// a capture object whatever that returns.
bool CTextElements::OnTextEditBox(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto box = std::make_unique<Widgets::CGUISysStringEditBox>(Model().GetFallbackString());
    DataModel::Controls::CStringControl& control = box->GetControl();
    ConnectStringById(m_context, control, attributes);
    const bool result = ApplyEditBoxAttributes(box.release(), attributes);
    m_context.GetSkinUI().AddCaptureObject(&control);
    return result;
}

bool CTextElements::OnParamTextEditBox(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto box = std::make_unique<Widgets::CGUISysParamTextEditBox>(Model().GetFallbackParam());
    DataModel::Controls::CParamTextControl& control = box->GetControl();
    ConnectParamById(m_context, control, attributes);
    // An unreadable format is warned about by the reader and leaves the default one: not a failure here.
    m_context.GetModelContext().ReadValueTextAttributes(control.GetTextMaker(), attributes);
    // Update runs after the format attributes are read, so the first text shown already uses them.
    control.Update();
    const bool result = ApplyEditBoxAttributes(box.release(), attributes);
    m_context.GetSkinUI().AddCaptureObject(&control);
    return result;
}

// The text colour and font come from the current style, so the caller must push it first. Edges
// are shown unless show-edges is exactly "false". Change-on-type is on only for exactly "true".
// The size defaults to 100x20.
bool CTextElements::ApplyEditBoxAttributes(GUI::Widgets::CTextEditBoxBase* box,
                                           const IConstNamedAttributes& attributes)
{
    box->SetTextColor(m_context.GetCurrentTextColor());
    const Graphics::CColor background =
        GetColorAttribute(attributes, A::kBackgroundColor, box->GetBackgroundColor());
    box->SetBackgroundColor(background);
    // The editing background follows the plain one unless the skin gives its own.
    const Graphics::CColor editing =
        GetColorAttribute(attributes, A::kBackgroundColor, box->GetEditBackgroundColor());
    box->SetEditBackgroundColor(GetColorAttribute(attributes, A::kBackgroundEditColor, editing));
    box->SetBordered(!IsAttributeEqual(attributes, A::kShowEdges, "false"));
    box->SetFont(m_context.GetCurrentFont());
    box->SetChangeOnType(IsAttributeEqual(attributes, A::kChangeOnType, "true"));
    const bool applied = ApplyWidgetAttributes(m_context, *box, attributes);
    const Core::C2DSize size(GetIntAttribute(attributes, A::kWidth, 100),
                             GetIntAttribute(attributes, A::kHeight, 20));
    const bool placed = AddNativeWidget(box, attributes, size);
    return applied && placed;
}

bool CTextElements::AddNativeWidget(GUI::CWidget* widget, const IConstNamedAttributes& attributes,
                                    const Core::C2DSize& size)
{
    // The skin UI is given the widget before anything can fail, so it is taken even when no cell
    // is made.
    m_context.GetSkinUI().AddChildObject(widget);
    // Read before the cell is pushed: the container is the parent the element started in.
    GUI::ILightWidget* container = m_context.GetWidgetParent().lightWidget;
    GUI::CWidgetLayoutCell* cell = CreateLayoutCell(m_context, *widget, attributes, SCellSize::Fixed(size));
    if (cell != nullptr)
    {
        cell->SetContainer(container);
        // Creation is queued only for a placed widget; an unplaced one is still registered and
        // pushed.
        m_context.QueueOpenWidget(*widget);
    }
    // Pushed whatever happened: the element's end tag pops it.
    m_context.PushWidgetParent(CWidgetPair{widget, nullptr});
    return cell != nullptr;
}

// Repeat sets tiled drawing and stretch sets stretched drawing; with both, stretch wins because it
// is set last. Each is on only for the exact value "true".
bool CTextElements::OnImage(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto widget = std::make_unique<GUI::LightWidgets::CBitmapLightWidget>();
    Graphics::CImageGraphics& graphics = widget->GetGraphics();
    SImageSlot slot{graphics};
    // A missing or unreadable file leaves the drawer empty.
    BindImage(m_context, slot, attributes, AttributeText::MakeNameParts({A::kImage}), 0);
    const bool repeat = IsAttributeEqual(attributes, A::kRepeat, "true");
    if (repeat)
    {
        graphics.SetDrawMode(Graphics::CImageGraphics::kTiled);
    }
    if (IsAttributeEqual(attributes, A::kStretch, "true"))
    {
        graphics.SetDrawMode(Graphics::CImageGraphics::kStretched);
    }
    graphics.FitSizeToImage();
    const int width = GetIntAttribute(attributes, A::kWidth, -1);
    const int height = GetIntAttribute(attributes, A::kHeight, -1);
    const Core::C2DSize natural = graphics.GetSize();
    // Width and height override the image's natural size one at a time. For example, a 32x16 image
    // with width 100 and no height gives 100x16.
    const Core::C2DSize size(width != -1 ? width : natural.width, height != -1 ? height : natural.height);
    graphics.SetSize(size);
    return AddWidget(
        m_context, widget.release(), attributes, EMouseDefault::kInsensitive,
        SCellSize::Fixed(size).FitWidth(repeat && width == -1).FitHeight(repeat && height == -1));
}

// Each of the nine frame parts binds its own image attribute to its drawer index; missing ones
// leave that part empty.
bool CTextElements::OnImageGroupBox(const IConstNamedAttributes& attributes)
{
    m_context.PushTextStyle(attributes);
    auto box = std::make_unique<Widgets::CGUIImageGroupBox>();
    Widgets::CImageGroupBoxGraphics& graphics = box->GetGraphics();
    for (const SFramePart& part : kFrameParts)
    {
        BindImage(m_context, graphics, attributes, AttributeText::MakeNameParts({part.attribute}),
                  part.index);
    }
    const int width = GetIntAttribute(attributes, A::kWidth, -1);
    const int height = GetIntAttribute(attributes, A::kHeight, -1);
    // An absent width or height gives 0 in the cell size, and the cell fits that dimension
    // instead.
    const Core::C2DSize size(std::max(width, 0), std::max(height, 0));
    const bool placed = AddWidget(m_context, box.release(), attributes, EMouseDefault::kInsensitive,
                                  SCellSize::Fixed(size).FitWidth(width == -1).FitHeight(height == -1));
    // The drawer is sized only when both dimensions are given; otherwise it keeps the size the
    // layout gives it.
    if (width != -1 && height != -1)
    {
        graphics.SetSize(size);
    }
    return placed;
}

template <class TTooltip>
void CTextElements::ApplyTooltipAttributes(TTooltip& tooltip, const IConstNamedAttributes& attributes)
{
    // Handed over for a platform that draws them; this one keeps only the font.
    tooltip.SetBackgroundColor(
        ToPacked(GetColorAttribute(attributes, A::kBackgroundColor, ToColor(tooltip.GetBackgroundColor()))));
    tooltip.SetTextColor(
        ToPacked(GetColorAttribute(attributes, A::kTextColor, ToColor(tooltip.GetTextColor()))));
    // An absent delay or show time passes -1.
    tooltip.SetDelay(GetIntAttribute(attributes, A::kDelayMs, -1));
    tooltip.SetShowTime(GetIntAttribute(attributes, A::kShowTimeMs, -1));
    tooltip.SetShowOnClick(IsAttributeEqual(attributes, A::kShowOnClick, "true"));
    if (m_tooltipFont == nullptr)
    {
        m_tooltipFont = std::make_unique<Graphics::CFont>();
    }
    // Each tooltip gets a fresh shared font that starts from m_tooltipFont, then takes this
    // element's font attributes.
    Graphics::CSharedFont font(GUI::CResourcesManager::GetFontManager(), *m_tooltipFont);
    ApplyFontAttributes(font, attributes);
    tooltip.SetFont(font);
}

// The tooltip is raw-allocated and handed to the skin UI right away, before it is linked or
// styled. It shows the model string for a string id, and otherwise the text attribute. A tooltip
// is a window, not a layout widget: it pushes no style and no parent, and it always succeeds.
bool CTextElements::OnTooltip(const IConstNamedAttributes& attributes)
{
    const bool balloon = IsAttributeEqual(attributes, A::kTipStyle, "balloon");
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    if (Has(attributes, A::kStringId))
    {
        auto* stringTooltip = new Widgets::CGUISysStringTooltip(Model().GetFallbackString(), balloon);
        m_context.GetSkinUI().AddChildObject(stringTooltip);
        ConnectConstStringById(m_context, stringTooltip->GetViewer(), attributes);
        tooltip = stringTooltip;
    }
    else
    {
        auto* textTooltip = new GUI::Widgets::CTooltip(balloon);
        m_context.GetSkinUI().AddChildObject(textTooltip);
        textTooltip->SetText(attributes.GetValue(A::kText));
        tooltip = textTooltip;
    }
    ApplyTooltipAttributes(*tooltip, attributes);
    m_context.QueueOpenWindow(*tooltip);
    return true;
}

bool CTextElements::OnParamTooltip(const IConstNamedAttributes& attributes)
{
    const bool balloon = IsAttributeEqual(attributes, A::kTipStyle, "balloon");
    auto* tooltip = new Widgets::CGUISysParamTooltip(Model().GetFallbackParam(), balloon);
    m_context.GetSkinUI().AddChildObject(tooltip);
    DataModel::Controls::CParamTextViewer& viewer = tooltip->GetViewer();
    ConnectConstParamById(m_context, viewer, attributes);
    ApplyTooltipAttributes(*tooltip, attributes);
    // The element's result is whether the value-text attributes were read. The tooltip is still
    // updated and queued when that reading fails.
    const bool valueText =
        m_context.GetModelContext().ReadValueTextAttributes(viewer.GetTextMaker(), attributes);
    viewer.Update();
    m_context.QueueOpenWindow(*tooltip);
    return valueText;
}

} // namespace

// A width or height of -1 means the attribute is absent. The text is measured at the given width,
// or at 0 without one, and any dimension not given is taken from that measurement and left to
// auto-size. For example, width 120 with no height keeps 120, takes the measured height, and
// auto-sizes the height only.
Core::C2DSize SizeTextToElement(Graphics::CTextDrawer& drawer, const IConstNamedAttributes& attributes)
{
    const int width = GetIntAttribute(attributes, A::kWidth, -1);
    const int height = GetIntAttribute(attributes, A::kHeight, -1);
    if (width == -1)
    {
        // Without a width there is nothing to break lines at: the text keeps its words on one line each.
        const int* current = drawer.GetTextFormat();
        // Only the word-break bit is cleared. The single-line flag and both alignments stay as
        // ApplyTextAttributes set them.
        const int format[3] = {current[0] & ~kWordBreak, current[1], current[2]};
        drawer.SetTextFormat(format);
    }
    const Core::C2DSize measured = drawer.GetTextSize(width == -1 ? 0 : width);
    const Core::C2DSize size(width == -1 ? measured.width : width, height == -1 ? measured.height : height);
    drawer.SetSize(size);
    drawer.SetAutoSize(width == -1, height == -1);
    return size;
}

void AddTextElements(ISkinBuildContext& context, IElementRegistry& registry)
{
    namespace G = AttributeGroups;
    using TRow = TElementRow<CTextElements>;
    using E = CTextElements;
    static constexpr const char* kSection = "Texts, images and tooltips";
    static constexpr const char* kStringIds[] = {A::kStringId};
    static constexpr const char* kParamIds[] = {A::kParamId};
    // The tooltips are windows of their own: nothing stays open after their start.
    static constexpr const char* kTextAttributes[] = {A::kMultiline, A::kTextHAlign, A::kTextVAlign,
                                                      A::kValue, A::kWordBreak};
    static constexpr const SAttributeGroup* kTextGroups[] = {&G::kIdentity, &G::kTextStyle, &G::kLayoutCell,
                                                             &G::kWidget, &G::kLightWidget};
    static constexpr const char* kTextFieldAttributes[] = {A::kMultiline, A::kTextHAlign, A::kTextVAlign,
                                                           A::kWordBreak};
    static constexpr const SAttributeGroup* kTextFieldGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget};
    static constexpr const char* kTextEditBoxAttributes[] = {
        A::kBackgroundColor, A::kBackgroundEditColor, A::kChangeOnType, A::kOffscreenType, A::kShowEdges};
    static constexpr const SAttributeGroup* kTextEditBoxGroups[] = {&G::kIdentity, &G::kTextStyle,
                                                                    &G::kLayoutCell, &G::kWidget};
    static constexpr const char* kParamTextEditBoxAttributes[] = {
        A::kBackgroundColor, A::kBackgroundEditColor, A::kChangeOnType, A::kOffscreenType, A::kShowEdges};
    static constexpr const SAttributeGroup* kParamTextEditBoxGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kValueText};
    static constexpr const char* kImageAttributes[] = {A::kRepeat, A::kStretch};
    static constexpr const SAttributeGroup* kImageGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget, &G::kImage};
    static constexpr const SAttributeGroup* kImageGroupBoxGroups[] = {
        &G::kIdentity, &G::kTextStyle, &G::kLayoutCell, &G::kWidget, &G::kLightWidget, &G::kGroupBoxFrame};
    static constexpr const char* kTooltipAttributes[] = {A::kBackgroundColor, A::kDelayMs, A::kShowOnClick,
                                                         A::kShowTimeMs,      A::kText,    A::kTipStyle};
    static constexpr const SAttributeGroup* kTooltipGroups[] = {&G::kTextStyle};
    static constexpr const char* kParamTooltipAttributes[] = {A::kBackgroundColor, A::kDelayMs,
                                                              A::kShowOnClick, A::kShowTimeMs, A::kTipStyle};
    static constexpr const SAttributeGroup* kParamTooltipGroups[] = {&G::kTextStyle, &G::kValueText};
    // Each row gives the element name, its section, its id attributes, its own attributes, its
    // attribute groups, then its start and end handlers. The widget elements end with EndWidget
    // and the two tooltips with EndNothing.
    static constexpr TRow kRows[] = {
        {{"TEXT", kSection, kStringIds, kTextAttributes, kTextGroups}, &E::OnText, &EndWidget},
        {{"TEXT_FIELD", kSection, kStringIds, kTextFieldAttributes, kTextFieldGroups},
         &E::OnTextField,
         &EndWidget},
        {{"TEXT_EDIT_BOX", kSection, kStringIds, kTextEditBoxAttributes, kTextEditBoxGroups},
         &E::OnTextEditBox,
         &EndWidget},
        {{"PARAM_TEXT_EDIT_BOX", kSection, kParamIds, kParamTextEditBoxAttributes, kParamTextEditBoxGroups},
         &E::OnParamTextEditBox,
         &EndWidget},
        {{"IMAGE", kSection, {}, kImageAttributes, kImageGroups}, &E::OnImage, &EndWidget},
        {{"IMAGE_GROUP_BOX", kSection, {}, {}, kImageGroupBoxGroups}, &E::OnImageGroupBox, &EndWidget},
        {{"TOOLTIP", kSection, kStringIds, kTooltipAttributes, kTooltipGroups}, &E::OnTooltip, &EndNothing},
        {{"PARAM_TOOLTIP", kSection, kParamIds, kParamTooltipAttributes, kParamTooltipGroups},
         &E::OnParamTooltip,
         &EndNothing},
    };
    // One CTextElements instance, shared by all eight rows, serves every handler and holds the
    // tooltip font.
    AddElementRows(registry, context, std::make_shared<CTextElements>(context), kRows);
}

} // namespace Zindel::SkinEngine
