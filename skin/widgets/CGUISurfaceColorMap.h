// The surface colour map: a drawer that paints a function of two variables as a picture whose colours follow
// its value, and the light widget that shows it.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "datamodel/controls/CSurfaceViewer.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CBitmap.h"
#include "gui/CLightWidget.h"
#include "skin/widgets/CColorGradient.h"

namespace Zindel::DataModel::GUIWidgets
{

// Samples the surface into a bitmap, one pixel per sample with y growing upwards, and stretches the samples
// over its area. The bitmap is kept and only grows, so drawing again allocates nothing. The viewer is not
// owned and must outlive the drawer.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase
{
public:
    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
    ~CGUISurfaceColorMapDrawer() override;

    // Nothing is drawn on a continuous axis whose sample rate is negative, NaN or above the bounded rate, nor
    // when a side of the picture would exceed the bounded size.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool IsTransparent() const override { return false; }

    // Each stores a different value and notifies the settings-changed event; none asks for a redraw, so a
    // change shows at the next drawing.
    void SetLowColor(const Graphics::CColor& color);
    void SetHighColor(const Graphics::CColor& color);
    void SetSampleRate(float rate);
    void SetAntiAlias(bool antiAlias);

    Graphics::CColor GetLowColor() const { return m_lowColor; }
    Graphics::CColor GetHighColor() const { return m_highColor; }
    float GetSampleRate() const { return m_sampleRate; }
    // Stored and published only: the picture is the same either way.
    bool GetAntiAlias() const { return m_antiAlias; }
    Core::IEventProvider& GetSettingsChangedEvent() { return m_settingsChangedEvent; }
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChangedEvent; }

private:
    // The samples along an axis of the given pixels, or -1 when the axis cannot be drawn.
    int SampleCount(const Controls::IParamViewerConfig& config, int pixels) const;
    void Fill(int columns, int rows);
    void NotifyExtraPixels() { m_extraPixelsChangedEvent.Notify(); }

    Controls::ISurfaceViewer& m_viewer;
    Graphics::CColor m_lowColor{0, 0, 0};
    Graphics::CColor m_highColor{255, 255, 255};
    Core::CEventProvider m_settingsChangedEvent;
    Core::CEventProvider m_extraPixelsChangedEvent;
    float m_sampleRate = 1.0f;
    bool m_antiAlias = false;
    Graphics::CDIBBitmap m_bitmap{Core::C2DSize(0, 0), 32};
    Core::TCommand<CGUISurfaceColorMapDrawer> m_extraPixelsCommand{
        *this, &CGUISurfaceColorMapDrawer::NotifyExtraPixels};
    Core::TConstCommand<CGUISurfaceColorMapDrawer> m_redrawCommand{*this,
                                                                   &CGUISurfaceColorMapDrawer::RequestRedraw};
    CColorGradient m_gradient;
};

// The skin's surface colour map: a surface viewer and the drawer over it.
class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
    // A null surface gives a viewer whose every position maps to 0.
    explicit CGUISurfaceColorMap(Objects::IConstCaptureSurface* surface);
    ~CGUISurfaceColorMap() override;

    CGUISurfaceColorMapDrawer& GetGraphics() override { return m_drawer; }
    using CLightWidget::GetGraphics;
    Controls::CSurfaceViewer& GetViewer() { return m_viewer; }

private:
    Controls::CSurfaceViewer m_viewer;
    CGUISurfaceColorMapDrawer m_drawer;
};

} // namespace Zindel::DataModel::GUIWidgets
