// The 3D objects that a skin places in a 3D view: a three-axis grid, a surface drawn as a mesh coloured by
// value, and a space curve made of two curves with a translucent band under it.
#pragma once

#include "datamodel/controls/CCurveViewer.h"
#include "datamodel/controls/CParamViewerConfig.h"
#include "datamodel/controls/CSurfaceViewer.h"
#include "skin/widgets/CColorGradient.h"
#include "skin/widgets/I3DObject.h"

#include <cstdint>
#include <vector>

namespace Zindel::DataModel::GUIWidgets
{

// Coordinates are display positions of the axes (normally 0 to 1). Degenerate axes and counts beyond
// kMax3DPoints points draw nothing.
constexpr int64_t kMax3DPoints = int64_t{1} << 20;

// Three grid planes through the axes' origins (their default positions), each spanning its two axes'
// ranges, with lines at every step counted from the origin both ways.
class C3DGrid : public GUI::OpenGL::C3DObjectBase
{
public:
    // The descriptions must outlive the grid (or be replaced through the configurations).
    C3DGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y,
            const Objects::IConstParamInfo& z);
    ~C3DGrid() override;

    Controls::CParamViewerConfig& GetXConfig() { return m_x; }
    Controls::CParamViewerConfig& GetYConfig() { return m_y; }
    Controls::CParamViewerConfig& GetZConfig() { return m_z; }

protected:
    void DrawObject() override;

private:
    Controls::CParamViewerConfig m_x;
    Controls::CParamViewerConfig m_y;
    Controls::CParamViewerConfig m_z;
};

// How a surface's quads are drawn.
enum E3DDrawStyle : int
{
    k3DDrawPoints = 0,
    k3DDrawWireframe = 1,
    k3DDrawSolid = 2,
};

// A mesh over the x and y axes whose vertices sit at the surface's z positions, coloured between the low
// and the high colour by the position clamped to 0..1. Heights are not clamped; a height that is not a
// number is drawn at 0 and an infinite one at the end of the axis it runs to.
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase
{
public:
    // The surface must outlive the object or be replaced through the viewer.
    explicit C3DColorSurface(Objects::IConstCaptureSurface* surface);
    ~C3DColorSurface() override;

    Controls::CSurfaceViewer& GetSurfaceViewer() { return m_viewer; }

    int GetDrawStyle() const { return m_drawStyle; }
    void SetDrawStyle(int style);
    void SetLowColor(uint8_t r, uint8_t g, uint8_t b);
    void SetHighColor(uint8_t r, uint8_t g, uint8_t b);

protected:
    void DrawObject() override;

private:
    struct SRGB
    {
        uint8_t r, g, b;
        bool operator!=(const SRGB& other) const { return r != other.r || g != other.g || b != other.b; }
    };

    Controls::CSurfaceViewer m_viewer;
    SRGB m_low{0, 0, 0};
    SRGB m_high{255, 255, 255};
    int m_drawStyle = k3DDrawSolid;
    CColorGradient m_gradient;
    // The heights and colours of the last column drawn, kept between frames.
    std::vector<float> m_rowHeights;
    std::vector<SFloatColor> m_rowColors;
};

// A curve in space: x from the x curve, y from the y curve, z the mean of their x positions; and a band
// (half as opaque) joining it to the line through the two curves' origin values.
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase
{
public:
    // The curves must outlive the object or be replaced through the viewers.
    C3DXYZCurves(Objects::IConstCaptureCurve* xCurve, Objects::IConstCaptureCurve* yCurve);
    ~C3DXYZCurves() override;

    Controls::CCurveViewer& GetXCurveViewer() { return m_xViewer; }
    Controls::CCurveViewer& GetYCurveViewer() { return m_yViewer; }

    int GetPositionsCount() const { return m_positionsCount; }
    void SetPositionsCount(int count);
    void SetColor(uint8_t r, uint8_t g, uint8_t b);

protected:
    void DrawObject() override;

private:
    Controls::CCurveViewer m_xViewer;
    Controls::CCurveViewer m_yViewer;
    uint8_t m_color[3] = {0, 0, 0};
    int m_positionsCount = 1024;
};

} // namespace Zindel::DataModel::GUIWidgets
