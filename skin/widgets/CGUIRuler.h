// The ruler: a drawer that writes a parameter's values as text labels along one axis of a view, the light
// widget of the RULER element and the two rulers that label the axes of a curve graph.
#pragma once

#include "core/events/TCommand.h"
#include "datamodel/controls/CCurveViewer.h"
#include "datamodel/controls/CParamTextViewer.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "datamodel/params/CCaptureParam.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CTextDrawer.h"
#include "gui/CLightWidget.h"

#include <string>
#include <unordered_map>

namespace Zindel::DataModel::GUIWidgets
{

// One label per visible position of the configuration (one per pixel along a continuous view), each the
// value at that position in the parameter's own text format; no tick marks. Labels are laid out from the
// default value outwards, so one of them falls on it exactly. The configuration is not owned and must
// outlive the drawer; every change of it redraws the whole ruler.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EOrientation
    {
        kHorizontal = 0,
        kVertical = 1
    };

    explicit CGUIRulerGraphics(Controls::IParamViewerConfig& config);
    CGUIRulerGraphics(const CGUIRulerGraphics&) = delete;
    CGUIRulerGraphics& operator=(const CGUIRulerGraphics&) = delete;
    ~CGUIRulerGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool IsTransparent() const override { return true; }

    // Each redraws the whole ruler only when the value changes.
    void SetColor(const Graphics::CColor& color);
    void SetMargin(int margin);
    void SetOrientation(int orientation);
    void SetTextCentered(bool centered);
    // Always redraws: a font description may differ in what it renders while comparing equal.
    void SetFont(const Graphics::IFont& font);
    // The height of one label line (kept when the text measures 0 high), at the current width.
    void FitHeightToText();
    void RedrawAll();

    int GetMargin() const { return m_margin; }
    int GetOrientation() const { return m_orientation; }
    bool IsTextCentered() const { return m_centered; }
    // The label text settings (content, value format, suffix, significant digits).
    Objects::CParamDataToText& GetTextMaker() { return m_labelText.GetTextMaker(); }
    const Graphics::CTextDrawer& GetTextDrawer() const { return m_textDrawer; }

private:
    void DrawLabel(Graphics::IDrawSurface& surface, float position, float value);
    // The current label's size in the current font. A frame measures every label, and the next frames
    // measure the same texts again: the sizes are kept until the font changes.
    Core::C2DSize MeasureLabel();

    Controls::IParamViewerConfig& m_config;
    int m_orientation = kHorizontal;
    int m_margin = 0;
    bool m_centered = true;
    Objects::CCaptureParam m_labelParam;
    Controls::CParamTextViewer m_labelText{m_labelParam};
    Graphics::CTextDrawer m_textDrawer{m_labelText};
    std::unordered_map<std::string, Core::C2DSize> m_labelSizes;
    Core::TCommand<CGUIRulerGraphics> m_redrawCommand{*this, &CGUIRulerGraphics::RedrawAll};
};

// The RULER element's widget: a view configuration of its own over a parameter description, which must
// outlive the widget. Takes no input.
class CGUIRuler : public GUI::CLightWidget
{
public:
    explicit CGUIRuler(const Objects::IConstParamInfo& info);
    CGUIRuler(const CGUIRuler&) = delete;
    CGUIRuler& operator=(const CGUIRuler&) = delete;
    ~CGUIRuler() override;

    CGUIRulerGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    Controls::CParamViewerConfig& GetConfig() { return m_config; }

private:
    Controls::CParamViewerConfig m_config;
    CGUIRulerGraphics m_drawer{m_config};
};

// Labels one axis of a curve through a curve viewer of its own, so that it follows the same zoom, offset,
// positions and scale as a curve graph given the same attributes. The y ruler is vertical whatever the
// viewer's orientation. The curve must outlive the widget or be replaced through the viewer first.
class CGUICurveRuler : public GUI::CLightWidget
{
public:
    CGUICurveRuler(const CGUICurveRuler&) = delete;
    CGUICurveRuler& operator=(const CGUICurveRuler&) = delete;
    ~CGUICurveRuler() override;

    CGUIRulerGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }

protected:
    CGUICurveRuler(Objects::IConstCaptureCurve& curve, bool yAxis);

private:
    Controls::CCurveViewer m_viewer;
    CGUIRulerGraphics m_drawer;
};

class CGUIXCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIXCurveRuler(Objects::IConstCaptureCurve& curve) : CGUICurveRuler(curve, false) {}
};

class CGUIYCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIYCurveRuler(Objects::IConstCaptureCurve& curve) : CGUICurveRuler(curve, true) {}
};

} // namespace Zindel::DataModel::GUIWidgets
