// The OpenGL widget with a camera (translation, rotation, per-axis scale) that the mouse turns, pans and
// zooms, and the 3D object viewer that shows a scene of 3D objects through it.
#pragma once

#include "core/capture/CCapture.h"
#include "core/events/CEventProvider.h"
#include "core/events/TCommand.h"
#include "core/geometry/C2DPoint.h"
#include "gui/CInputTargets.h"
#include "gui/osx/COpenGLWidgetBase.h"
#include "skin/widgets/I3DObject.h"

namespace Zindel::GUI::OpenGL
{

// A scene point p is shown at T + R x S x p: scaled by the ratios, rotated about the scene origin, then
// moved. Angles are degrees at the interface and radians inside. Without a subclass it draws a fixed
// demonstration scene. GUI thread only.
class COpenGLWidget : public COpenGLWidgetBase
{
public:
    COpenGLWidget();
    ~COpenGLWidget() override;

    // Each setter changes nothing for the value it already holds; otherwise it stores the value, redraws
    // and notifies the matching changed event (the ratios notify nothing).
    void SetTx(float tx);
    void SetTy(float ty);
    void SetTz(float tz);
    float GetTx() const { return m_tx; }
    float GetTy() const { return m_ty; }
    float GetTz() const { return m_tz; }
    void SetRx(float degrees);
    void SetRy(float degrees);
    void SetRz(float degrees);
    float GetRx() const;
    float GetRy() const;
    float GetRz() const;
    void SetXRatio(float ratio);
    void SetYRatio(float ratio);
    void SetZRatio(float ratio);
    float GetXRatio() const { return m_xRatio; }
    float GetYRatio() const { return m_yRatio; }
    float GetZRatio() const { return m_zRatio; }

    // The viewpoint that ResetViewpoint restores; stored only.
    void SetDefaultTx(float tx) { m_defaultTx = tx; }
    void SetDefaultTy(float ty) { m_defaultTy = ty; }
    void SetDefaultTz(float tz) { m_defaultTz = tz; }
    void SetDefaultRx(float degrees);
    void SetDefaultRy(float degrees);
    void SetDefaultRz(float degrees);

    // The default viewpoint becomes current; redraws, then notifies all six events once, tx to rz.
    void ResetViewpoint();

    Core::IEventProvider& GetTxChangedEvent() { return m_txChanged; }
    Core::IEventProvider& GetTyChangedEvent() { return m_tyChanged; }
    Core::IEventProvider& GetTzChangedEvent() { return m_tzChanged; }
    Core::IEventProvider& GetRxChangedEvent() { return m_rxChanged; }
    Core::IEventProvider& GetRyChangedEvent() { return m_ryChanged; }
    Core::IEventProvider& GetRzChangedEvent() { return m_rzChanged; }
    // The edit gesture of the camera, begun and ended around every mouse interaction.
    Core::ICapture& GetCapture() { return m_capture; }

    IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }

    // The 4 x 4 column-major rotation Rx(-rx) Ry(-ry) Rz(-rz), radians.
    static void EulerAnglesToMatrix(float rx, float ry, float rz, float matrix[16]);
    // The angles (radians) for which EulerAnglesToMatrix gives the rotation back, also at a quarter turn
    // about y, where rz is 0 and rx takes the whole turn about the shared axis.
    static void MatrixToEulerAngles(const float matrix[16], float& rx, float& ry, float& rz);

protected:
    // Viewport, perspective (45 degrees; aspect 1 for a widget less than a pixel high) and the fixed state.
    void InitGL() override;
    // Clears, then draws the scene inside the camera transform.
    void RenderGL() override;
    virtual void DrawScene();

private:
    class CMouseTarget : public GUI::CMouseTarget
    {
    public:
        CMouseTarget(COpenGLWidget& widget, IMouseTarget* delegate)
            : GUI::CMouseTarget(delegate), m_widget(widget)
        {
        }
        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

    private:
        COpenGLWidget& m_widget;
        bool m_dragging = false;
        Core::C2DPoint m_last;
    };

    // Stores the value when it differs: redraws and notifies the event.
    void Change(float& field, float value, Core::CEventProvider* event);
    void Drag(const Core::C2DPoint& from, const Core::C2DPoint& to, bool pan);

    float m_tx = 0, m_ty = 0, m_tz = 0;
    float m_defaultTx = 0, m_defaultTy = 0, m_defaultTz = 0;
    float m_xRatio = 1, m_yRatio = 1, m_zRatio = 1;
    float m_rx = 0, m_ry = 0, m_rz = 0;
    float m_defaultRx = 0, m_defaultRy = 0, m_defaultRz = 0;
    CMouseTarget m_mouseTarget;
    Core::CEventProvider m_txChanged, m_tyChanged, m_tzChanged;
    Core::CEventProvider m_rxChanged, m_ryChanged, m_rzChanged;
    Core::CCapture m_capture;
};

// Shows one scene object (not owned; it must outlive the viewer) and redraws whenever it reports a change.
class CGUI3DObjectViewer : public COpenGLWidget
{
public:
    explicit CGUI3DObjectViewer(I3DObject* scene);
    ~CGUI3DObjectViewer() override;

protected:
    // The scene, when it is visible.
    void DrawScene() override;

private:
    I3DObject* const m_scene;
    Core::TCommand<CGUI3DObjectViewer> m_redraw{*this, &CGUI3DObjectViewer::Invalidate};
};

} // namespace Zindel::GUI::OpenGL
