// The light-widget adapter: hosting the root, following its size and enabled state, its cursor and drawing.
#include "gui/CLightWidgetAdapter.h"

#include "core/graphics/I2DGraphics.h"

namespace Zindel::GUI
{

// The members are built in declaration order, so the manager exists before the mouse target takes
// it. The root is dereferenced here, so it must not be null.
CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, int owned)
    : CWidgetEventsTarget(&GetNativeEventsHandler()), m_root(root, owned), m_inputManager(*this),
      m_mouseTarget(*root, m_inputManager), m_keyboardTarget(m_inputManager),
      m_sizeCommand(*this, &CLightWidgetAdapter::TakeRootSize),
      m_enableCommand(*this, &CLightWidgetAdapter::TakeRootEnabled)
{
    // The manager passes widget removals on to the mouse target only once this link is set.
    m_inputManager.SetMouseTarget(&m_mouseTarget);
    SetOffscreenMode(2);
    root->SetHost(this, &m_inputManager);
    root->GetEnabledChangedEvent().Connect(m_enableCommand);
    root->GetGraphics().GetSizeChangedEvent().Connect(m_sizeCommand);
    // These two calls copy the root's current size and enabled state now; later changes arrive
    // through the two commands connected above.
    TakeRootSize();
    TakeRootEnabled();
}

CLightWidgetAdapter::~CLightWidgetAdapter()
{
    // The commands are disconnected first, so no size or enable change reaches an adapter that is
    // being torn down. Detach then stops the manager from moving the native focus during the rest
    // of the teardown.
    ILightWidget& root = *m_root.Get();
    root.GetGraphics().GetSizeChangedEvent().Disconnect(m_sizeCommand);
    root.GetEnabledChangedEvent().Disconnect(m_enableCommand);
    m_inputManager.Detach();
    if (m_root.IsOwned())
    {
        // The root is deleted in the body because the m_root member is destroyed only after the
        // manager and mouse target; this way the root's teardown can still reach both.
        m_root.Reset(nullptr, 0);
    }
    else
    {
        // A surviving root must not reach the adapter, nor its manager, once they are gone.
        root.SetHost(nullptr, nullptr);
    }
}

void CLightWidgetAdapter::TakeRootSize()
{
    SetSize(m_root.Get()->GetGraphics().GetSize());
}

void CLightWidgetAdapter::TakeRootEnabled()
{
    SetEnabled(m_root.Get()->IsEnabled());
}

void CLightWidgetAdapter::SetMouseSensitive(bool sensitive)
{
    // The root's flag is set first, then the native flag that HitTestPoint reads.
    m_root.Get()->SetMouseSensitive(sensitive);
    CWidget::SetMouseSensitive(sensitive);
}

void CLightWidgetAdapter::SetCursor(const ICursor* cursor)
{
    m_root.Get()->SetCursor(cursor);
}

ICursor* CLightWidgetAdapter::GetCursor()
{
    // Null when the pointer is over no light widget, whatever cursor was set on the root.
    ILightWidget* hover = m_mouseTarget.GetHover();
    return hover != nullptr ? hover->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::CreateNativeView(IWidget& parent)
{
    return CreateNativeViewInWidget(parent);
}

bool CLightWidgetAdapter::HitTestPoint(const Core::C2DPoint& point)
{
    // The point is in the root's coordinates, and the search is the same one that mouse routing
    // uses.
    return IsMouseSensitive() && m_mouseTarget.FindWidgetAt(point) != nullptr;
}

Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics() const
{
    // This is the root's recursive graphics rather than its plain graphics, which OnSize resizes
    // too.
    return &m_root.Get()->GetRecursiveGraphics();
}

void CLightWidgetAdapter::OnSize(const ISizeEvent& event)
{
    m_root.Get()->GetRecursiveGraphics().SetSize(event.GetSize());
    CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnEnable(const IEnableEvent& event)
{
    m_root.Get()->SetEnabled(event.IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

} // namespace Zindel::GUI
