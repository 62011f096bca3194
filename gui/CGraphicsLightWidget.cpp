// The drawer and image light widgets, and where a light widget lies in its host and on the screen.
#include "gui/CGraphicsLightWidget.h"

#include "gui/osx/OSXGUIUtils.h"

namespace Zindel::GUI
{

namespace LightWidgets
{

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics, int owned)
    : m_graphics(graphics, owned)
{
    // Connects once m_graphics holds the drawer; the destructor body disconnects before the
    // members are destroyed.
    ConnectGraphicsEvents();
}

CGraphicsLightWidget::~CGraphicsLightWidget()
{
    DisconnectGraphicsEvents();
}

CBitmapLightWidget::CBitmapLightWidget()
{
    // Follows the same order around the image graphics member.
    ConnectGraphicsEvents();
}

CBitmapLightWidget::~CBitmapLightWidget()
{
    DisconnectGraphicsEvents();
}

} // namespace LightWidgets

// Each ancestor's position moves the rectangle into that ancestor's parent's coordinates, where it
// is clipped to the ancestor. A widget at (5, 5), 20 by 20, in a parent at (10, 10), 15 by 15,
// becomes (15, 15) clipped to 10 by 10.
Core::C2DRectangle GetLightWidgetRectInHost(const ILightWidget& widget)
{
    Core::C2DRectangle rectangle(widget.GetPosition(), widget.GetSize());
    for (const ILightWidget* ancestor = widget.GetParent(); ancestor != nullptr;
         ancestor = ancestor->GetParent())
    {
        const Core::C2DPoint position = ancestor->GetPosition();
        rectangle.x += position.x;
        rectangle.y += position.y;
        rectangle = rectangle.GetIntersection(Core::C2DRectangle(position, ancestor->GetSize()));
    }
    return rectangle;
}

void CLightWidget::ClientToScreen(const ILightWidget& widget, Core::C2DPoint& point)
{
    const IWidget* host = widget.GetHostWidget();
    if (host == nullptr)
    {
        // Without a host, the point is left as it is.
        return;
    }
    // The client point is first moved into window coordinates and then converted to screen
    // coordinates through the host.
    point += widget.GetWindowPosition();
    OSXGUIUtils::WidgetToScreen(host, point);
}

Core::C2DPoint GetLightWidgetScreenPosition(const ILightWidget& widget)
{
    Core::C2DPoint origin;
    CLightWidget::ClientToScreen(widget, origin);
    return origin;
}

} // namespace Zindel::GUI
