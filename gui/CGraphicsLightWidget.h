// The two simplest light widgets: one that shows any drawer, and the image widget with its own image
// graphics.
#pragma once

#include "core/ownership/TOwnership.h"
#include "graphics/CImageGraphics.h"
#include "gui/CLightWidget.h"

namespace Zindel::GUI::LightWidgets
{

// The graphics is deleted with the widget only when owned is exactly 1.
class CGraphicsLightWidget : public CLightWidget
{
public:
    CGraphicsLightWidget(Graphics::I2DGraphics* graphics, int owned);
    ~CGraphicsLightWidget() override;

    Graphics::I2DGraphics& GetGraphics() override { return *m_graphics.Get(); }
    using CLightWidget::GetGraphics;

private:
    Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

// The skin's image element: the builder sets the image, drawing mode and size on its image graphics.
class CBitmapLightWidget : public CLightWidget
{
public:
    CBitmapLightWidget();
    ~CBitmapLightWidget() override;

    Graphics::CImageGraphics& GetGraphics() override { return m_imageGraphics; }
    using CLightWidget::GetGraphics;

private:
    Graphics::CImageGraphics m_imageGraphics;
};

} // namespace Zindel::GUI::LightWidgets

namespace Zindel::GUI
{

// The part of the widget that its ancestors do not clip away, in host coordinates; may be empty.
Core::C2DRectangle GetLightWidgetRectInHost(const ILightWidget& widget);
// The widget's origin on the screen; (0, 0) without a host.
Core::C2DPoint GetLightWidgetScreenPosition(const ILightWidget& widget);

} // namespace Zindel::GUI
