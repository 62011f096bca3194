// The native tooltip: its owner class, the rectangle on the host's view and the text at a point.
#include "gui/osx/CTooltipBase.h"
#include "graphics/CFont.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/ILightWidget.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/ObjCClasses.h"
#include "platform/AppKit/AppKit.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime.h"

namespace Zindel::GUI::Widgets
{

namespace
{

// Name of the owner object's instance variable that holds the tooltip; the destructor sets it to
// null before it releases the owner.
constexpr const char* kOwnerVariable = "m_CallbackDataMember";

// The owner's view:stringForToolTip:point:userData: method. The system passes back the userData
// given to addToolTipRect in Register, which is the tooltip itself. A null userData, or a point
// the host's hit test refuses, gives nil and so no tooltip. The string is autoreleased so the
// caller does not have to release it; if autorelease answers nil, the string itself is returned.
id StringForToolTip(id, SEL, id view, NSInteger, CGPoint point, void* userData)
{
    if (userData == nullptr)
    {
        return nil;
    }
    const char* text = static_cast<CTooltipBase*>(userData)->GetTextAt(view, point);
    if (text == nullptr)
    {
        return nil;
    }
    const id string = OSXGUIUtils::MakeNSString(text);
    const id pooled = ZindelSend<id>(string, sel_registerName("autorelease"));
    return pooled != nil ? pooled : string;
}

// Run once, when the owner class is first made. The variable is pointer-sized with an alignment
// argument of 3, which class_addIvar reads as log2, so 8 bytes.
void BuildOwnerClass(Class cls)
{
    class_addIvar(cls, kOwnerVariable, sizeof(void*), 3, "^{CTooltipBase=}");
    OSXGUIUtils::AddToolTipMethod(cls, sel_registerName("view:stringForToolTip:point:userData:"),
                                  ZindelIMP(&StringForToolTip));
}

} // namespace

// The owner class is looked up by name and built only on first use, so every tooltip shares it.
// The tooltip connects to the value's change event, but OnTextChanged does nothing because the
// text is read fresh on each request.
CTooltipBase::CTooltipBase(Core::TIConstValue<const char*>& text, bool balloon)
    : m_text(text), m_font(std::make_unique<Graphics::CFont>()),
      m_textChangedCommand(*this, &CTooltipBase::OnTextChanged),
      m_updateCommand(*this, &CTooltipBase::UpdateRectangle), m_balloon(balloon)
{
    const Class ownerClass =
        OSXGUIUtils::GetOrCreateClass("CTooltipBase_COSXTooltipOwner", nullptr, &BuildOwnerClass);
    // If the class cannot be made, m_owner stays null and Register never adds a rectangle.
    if (ownerClass != nullptr)
    {
        m_owner = ZindelSend<id>(class_createInstance(ownerClass, 0), sel_registerName("init"));
        object_setInstanceVariable(m_owner, kOwnerVariable, this);
    }
    m_text.GetValueChangedEvent().Connect(m_textChangedCommand);
}

// Detach must run while the host pointers are still set, because HostView needs them to remove the
// registered rectangle by its tag.
CTooltipBase::~CTooltipBase()
{
    m_text.GetValueChangedEvent().Disconnect(m_textChangedCommand);
    m_font.reset();
    Detach();
    if (m_owner != nil)
    {
        object_setInstanceVariable(m_owner, kOwnerVariable, nullptr);
        ZindelSend<void>(m_owner, sel_registerName("release"));
    }
}

// The view that carries the rectangle: the widget's own view, or for a light widget the view of
// the widget that hosts it. Null when neither is set.
void* CTooltipBase::HostView() const
{
    if (m_hostWidget != nullptr)
    {
        return m_hostWidget->GetSystemHandle();
    }
    if (m_hostLightWidget != nullptr)
    {
        if (const IWidget* host = m_hostLightWidget->GetHostWidget())
        {
            return host->GetSystemHandle();
        }
    }
    return nullptr;
}

// The rectangle is in host coordinates. A widget gets its whole area from (0,0), and a light
// widget gets its rectangle inside its host. With no usable host, or no owner, nothing is
// registered and m_tag stays -1.
void CTooltipBase::Register()
{
    Core::C2DRectangle rect;
    if (m_hostWidget != nullptr)
    {
        rect = Core::C2DRectangle(Core::C2DPoint(0, 0), m_hostWidget->GetSize());
    }
    else if (m_hostLightWidget != nullptr && m_hostLightWidget->GetHostWidget() != nullptr)
    {
        rect = GetLightWidgetRectInHost(*m_hostLightWidget);
    }
    else
    {
        return;
    }
    const id view = static_cast<id>(HostView());
    if (view == nil || m_owner == nil)
    {
        return;
    }
    const CGRect native = OSXGUIUtils::ToNativeViewRect(view, rect);
    // The returned tag is the only handle for removing this rectangle later.
    m_tag = static_cast<long>(ZindelSend<NSInteger>(view, sel_registerName("addToolTipRect:owner:userData:"),
                                                    native, m_owner, static_cast<void*>(this)));
}

bool CTooltipBase::CreateInWidget(IWidget& parent)
{
    Detach();
    m_hostWidget = &parent;
    Register();
    ConnectHostEvents();
    return true;
}

// Host events are connected even when the light widget has no host yet, so a later size change
// runs UpdateRectangle, and that registers the rectangle once a host exists.
bool CTooltipBase::CreateInLightWidget(ILightWidget& parent)
{
    Detach();
    m_hostLightWidget = &parent;
    const bool hosted = parent.GetHostWidget() != nullptr;
    if (hosted)
    {
        Register();
    }
    ConnectHostEvents();
    return hosted;
}

bool CTooltipBase::CreateInWindow(IWindow& parent)
{
    if (IWidget* content = parent.GetContentWidget())
    {
        return CreateInWidget(*content);
    }
    return false;
}

// The rectangle is removed before the host pointers are cleared, because HostView reads them. All
// three size events are disconnected, whichever ones were connected.
void CTooltipBase::Detach()
{
    if (m_tag != -1)
    {
        ZindelSend<void>(static_cast<id>(HostView()), sel_registerName("removeToolTip:"), (NSInteger)m_tag);
        m_tag = -1;
    }
    if (m_hostWidget != nullptr)
    {
        m_hostWidget->GetSizeChangedEvent().Disconnect(m_updateCommand);
    }
    if (m_hostLightWidget != nullptr)
    {
        m_hostLightWidget->GetSizeChangedEvent().Disconnect(m_updateCommand);
    }
    if (m_hostGraphics != nullptr)
    {
        m_hostGraphics->GetSizeChangedEvent().Disconnect(m_updateCommand);
    }
    m_hostWidget = nullptr;
    m_hostLightWidget = nullptr;
    m_hostGraphics = nullptr;
}

void CTooltipBase::ConnectHostEvents()
{
    if (m_hostWidget != nullptr)
    {
        m_hostWidget->GetSizeChangedEvent().Connect(m_updateCommand);
    }
    if (m_hostLightWidget != nullptr)
    {
        m_hostLightWidget->GetSizeChangedEvent().Connect(m_updateCommand);
        // Kept so that Detach can disconnect from the same graphics object later.
        m_hostGraphics = &m_hostLightWidget->GetGraphics();
        m_hostGraphics->GetSizeChangedEvent().Connect(m_updateCommand);
    }
}

// Re-registers at the current size. For example, a widget growing from 100x20 to 150x20 gets its
// old tag removed and a new rectangle (0,0,150,20) with a new tag.
void CTooltipBase::UpdateRectangle()
{
    if (m_tag != -1)
    {
        ZindelSend<void>(static_cast<id>(HostView()), sel_registerName("removeToolTip:"), (NSInteger)m_tag);
        m_tag = -1;
    }
    Register();
}

void CTooltipBase::SetFont(const Graphics::IFont& font)
{
    m_font.reset(font.Clone());
}

// A widget host tests the whole point. A light widget host first checks the point against its
// bounds, then tests it in the light widget's own coordinates. For example, with origin (10,5) and
// size 40x20, point (30,12) is tested as (20,7), while (60,12) leaves hit false.
const char* CTooltipBase::GetTextAt(void* view, CGPoint point)
{
    const Core::C2DPoint local = OSXGUIUtils::FromNativeViewPoint(view, point);
    bool hit = m_hostWidget != nullptr && m_hostWidget->HitTest(local);
    if (m_hostLightWidget != nullptr)
    {
        const Core::C2DPoint origin = m_hostLightWidget->GetWindowPosition();
        const Core::C2DSize size = m_hostLightWidget->GetSize();
        if (local.x >= origin.x && local.y >= origin.y && local.x < origin.x + size.width &&
            local.y < origin.y + size.height)
        {
            hit = m_hostLightWidget->HitTest(Core::C2DPoint(local.x - origin.x, local.y - origin.y));
        }
    }
    return hit ? m_text.GetValue() : nullptr;
}

} // namespace Zindel::GUI::Widgets
