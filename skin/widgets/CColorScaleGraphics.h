// The colour scale: a drawer that paints a colour gradient along one axis of a parameter, and the light
// widget that shows it.
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CBitmap.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CColorGradient.h"

namespace Zindel::DataModel::GUIWidgets
{

// Fills one row (or column) of a bitmap with a colour per position of the axis and stretches it over its
// area, so the scale paints every pixel. The configuration is not owned and must outlive the drawer.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EOrientation
    {
        kHorizontal = 0,
        kVertical = 1
    };

    explicit CColorScaleGraphics(Controls::IParamViewerConfig& config);
    ~CColorScaleGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool IsTransparent() const override { return false; }

    // Both ask for a redraw even when the colour is unchanged.
    void SetLowColor(const Graphics::CColor& color);
    void SetHighColor(const Graphics::CColor& color);
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_orientation; }

private:
    void Fill(int count);

    Controls::IParamViewerConfig& m_config;
    int m_orientation = kHorizontal;
    CColorGradient m_gradient;
    // One row or column of colours; it grows on demand and never shrinks.
    Graphics::CDIBBitmap m_bitmap{Core::C2DSize(0, 0), 32};
    Core::TConstCommand<CColorScaleGraphics> m_redrawCommand{*this, &CColorScaleGraphics::RequestRedraw};
};

// The skin's colour scale: a configuration over a parameter description and the drawer over it.
class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
    // The description must outlive the widget.
    explicit CGUIColorScaleViewer(const Objects::IConstParamInfo& info);
    ~CGUIColorScaleViewer() override;

    CColorScaleGraphics& GetGraphics() override { return m_graphics; }
    using CLightWidget::GetGraphics;
    Controls::CParamViewerConfig& GetConfig() { return m_config; }

private:
    Controls::CParamViewerConfig m_config;
    CColorScaleGraphics m_graphics;
};

} // namespace Zindel::DataModel::GUIWidgets
