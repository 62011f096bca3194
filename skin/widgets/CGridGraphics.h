// The grid drawer: scale lines of two axes counted from the position of each axis's default value.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/graphics/CColor.h"
#include "datamodel/controls/IParamViewerConfig.h"
#include "graphics/C2DGraphicsBase.h"

namespace Zindel::DataModel::GUIWidgets
{

// Lines lie one visible position apart (every pixel on a continuous axis), on both sides of the origin,
// with optional subdivisions between them. The horizontal origin line is drawn before the horizontal
// lines, the vertical one after everything, so it lies over the grid. The pen styles are handed to the
// surface as they are. An axis whose origin is not a finite position draws no lines; nor does one that
// would need more than 2^20 lines with its subdivisions (a positions count from a skin can be anything).
// Both configurations must outlive the drawer.
class CGridGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig);
    CGridGraphics(const CGridGraphics&) = delete;
    CGridGraphics& operator=(const CGridGraphics&) = delete;
    ~CGridGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool IsTransparent() const override { return true; }

    void SetXLinesEnabled(bool enabled) { SetAndRedraw(m_xLinesEnabled, enabled); }
    void SetYLinesEnabled(bool enabled) { SetAndRedraw(m_yLinesEnabled, enabled); }
    void SetColor(const Graphics::CColor& color) { SetAndRedraw(m_color, color); }
    void SetOriginColor(const Graphics::CColor& color) { SetAndRedraw(m_originColor, color); }
    void SetSubdivColor(const Graphics::CColor& color) { SetAndRedraw(m_subdivColor, color); }
    void SetPenStyle(int style) { SetAndRedraw(m_penStyle, style); }
    void SetOriginPenStyle(int style) { SetAndRedraw(m_originPenStyle, style); }
    void SetSubdivPenStyle(int style) { SetAndRedraw(m_subdivPenStyle, style); }
    // Lines between two main lines; 0 or less for none.
    void SetXSubdivCount(int count) { SetAndRedraw(m_xSubdivCount, count); }
    void SetYSubdivCount(int count) { SetAndRedraw(m_ySubdivCount, count); }
    bool IsXLinesEnabled() const { return m_xLinesEnabled; }
    bool IsYLinesEnabled() const { return m_yLinesEnabled; }
    int GetXSubdivCount() const { return m_xSubdivCount; }
    const Graphics::CColor& GetColor() const { return m_color; }
    const Graphics::CColor& GetOriginColor() const { return m_originColor; }
    const Graphics::CColor& GetSubdivColor() const { return m_subdivColor; }
    int GetYSubdivCount() const { return m_ySubdivCount; }

    // (zoom - 1) x width and (zoom - 1) x height.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    // Notified on a zoom change of either configuration and on a size change.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChangedEvent; }

private:
    void OnConfigChanged() { RequestRedraw(); }
    void OnExtraPixelsChanged() { m_extraPixelsChangedEvent.Notify(); }

    Controls::IParamViewerConfig& m_xConfig;
    Controls::IParamViewerConfig& m_yConfig;
    bool m_xLinesEnabled = true;
    bool m_yLinesEnabled = true;
    Graphics::CColor m_color;
    int m_penStyle = 0;
    Graphics::CColor m_originColor;
    int m_originPenStyle = 0;
    Graphics::CColor m_subdivColor;
    int m_subdivPenStyle = 0;
    Core::CEventProvider m_extraPixelsChangedEvent;
    int m_xSubdivCount = 0;
    int m_ySubdivCount = 0;
    Core::TCommand<CGridGraphics> m_redrawCommand{*this, &CGridGraphics::OnConfigChanged};
    Core::TCommand<CGridGraphics> m_extraPixelsCommand{*this, &CGridGraphics::OnExtraPixelsChanged};
};

} // namespace Zindel::DataModel::GUIWidgets
