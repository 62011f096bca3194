// The camera of the OpenGL widget, its OpenGL set-up and frame, the mouse gestures that move the camera,
// the demonstration scene, and the 3D object viewer.
#include "skin/widgets/COpenGLWidget.h"

#include "platform/OpenGL/GLFunctions.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace Zindel::GUI::OpenGL
{

namespace
{

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kInverseOfPi = 0.3183098861837907;
constexpr float kSphereEpsilon = 4.37114e-05f;
// This is the range the wheel keeps the camera's z translation within; SetTz itself does no
// clamping.
constexpr float kMinTz = -10.0f;
constexpr float kMaxTz = 0.0f;

float ToRadians(float degrees)
{
    return static_cast<float>(degrees * kDegreesToRadians);
}

float ToDegrees(float radians)
{
    return static_cast<float>(static_cast<double>(radians * 180.0f) * kInverseOfPi);
}

// Passed as the modelview to gluProject and gluUnProject, so points are mapped through the
// projection alone.
constexpr GLdouble kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct SVector
{
    float x = 0, y = 0, z = 0;
};

// The arcball point of the mouse point p around the centre c, for a widget of w x h (both above 1).
SVector MapToSphere(const Core::C2DPoint& p, float cx, float cy, int w, int h)
{
    // The window is scaled so its width and height span 2 units: with w = 101 and cx = 50, p.x =
    // 100 gives x = 1. y is negated because window y grows downwards.
    const float x = 2.0f * (static_cast<float>(p.x) - cx) / static_cast<float>(w - 1);
    const float y = -2.0f * (static_cast<float>(p.y) - cy) / static_cast<float>(h - 1);
    const float d = 1.0f - x * x - y * y;
    // Points outside the unit circle get z = 0, and the normalisation below then pulls them onto
    // the circle.
    const float z = d > 0 ? std::sqrt(d) : 0.0f;
    const float l = std::sqrt(x * x + y * y + z * z);
    // A point at the centre has nothing to normalise and maps to the zero vector. Drag's axis test
    // then turns that into no rotation.
    if (static_cast<double>(l) > static_cast<double>(kSphereEpsilon))
    {
        return SVector{x / l, y / l, z / l};
    }
    return SVector{};
}

// The point of the plane z = tz under the window point p (mouse y downwards: only differences are used).
SVector UnprojectToViewPlane(const Core::C2DPoint& p, const GLint viewport[4], const GLdouble projection[16],
                             float tz)
{
    const ZindelGLFunctions& gl = ZindelGL();
    GLdouble a[3] = {};
    GLdouble b[3] = {};
    // Unprojecting at depth 0 and depth 1 gives two points on the ray through the pixel; the code
    // then takes where the ray crosses z = tz.
    gl.gluUnProject(p.x, p.y, 0.0, kIdentity, projection, viewport, &a[0], &a[1], &a[2]);
    gl.gluUnProject(p.x, p.y, 1.0, kIdentity, projection, viewport, &b[0], &b[1], &b[2]);
    SVector result{0, 0, tz};
    // A ray parallel to the plane leaves x and y at 0.
    if (a[2] != b[2])
    {
        // With a at z = -0.1, b at z = -100 and tz = -5, t = 4.9 / 99.9, about 0.049.
        const float t = static_cast<float>((a[2] - tz) / (a[2] - b[2]));
        result.x = static_cast<float>(a[0] + t * (b[0] - a[0]));
        result.y = static_cast<float>(a[1] + t * (b[1] - a[1]));
    }
    return result;
}

} // namespace

COpenGLWidget::COpenGLWidget() : m_mouseTarget(*this, &GetNativeMouseTarget()) {}

COpenGLWidget::~COpenGLWidget() = default;

void COpenGLWidget::Change(float& field, float value, Core::CEventProvider* event)
{
    // An equal value changes nothing. A null event, as for the ratios, means only a redraw.
    if (value == field)
    {
        return;
    }
    field = value;
    Invalidate();
    if (event != nullptr)
    {
        event->Notify();
    }
}

void COpenGLWidget::SetTx(float tx)
{
    Change(m_tx, tx, &m_txChanged);
}

void COpenGLWidget::SetTy(float ty)
{
    Change(m_ty, ty, &m_tyChanged);
}

void COpenGLWidget::SetTz(float tz)
{
    Change(m_tz, tz, &m_tzChanged);
}

void COpenGLWidget::SetRx(float degrees)
{
    // Angles are stored in radians and converted back by the getters, so a getter can return
    // slightly different degrees than were set.
    Change(m_rx, ToRadians(degrees), &m_rxChanged);
}

void COpenGLWidget::SetRy(float degrees)
{
    Change(m_ry, ToRadians(degrees), &m_ryChanged);
}

void COpenGLWidget::SetRz(float degrees)
{
    Change(m_rz, ToRadians(degrees), &m_rzChanged);
}

float COpenGLWidget::GetRx() const
{
    return ToDegrees(m_rx);
}

float COpenGLWidget::GetRy() const
{
    return ToDegrees(m_ry);
}

float COpenGLWidget::GetRz() const
{
    return ToDegrees(m_rz);
}

void COpenGLWidget::SetXRatio(float ratio)
{
    Change(m_xRatio, ratio, nullptr);
}

void COpenGLWidget::SetYRatio(float ratio)
{
    Change(m_yRatio, ratio, nullptr);
}

void COpenGLWidget::SetZRatio(float ratio)
{
    Change(m_zRatio, ratio, nullptr);
}

void COpenGLWidget::SetDefaultRx(float degrees)
{
    // Default angles take effect only at the next ResetViewpoint; setting them neither redraws nor
    // notifies.
    m_defaultRx = ToRadians(degrees);
}

void COpenGLWidget::SetDefaultRy(float degrees)
{
    m_defaultRy = ToRadians(degrees);
}

void COpenGLWidget::SetDefaultRz(float degrees)
{
    m_defaultRz = ToRadians(degrees);
}

void COpenGLWidget::ResetViewpoint()
{
    // All six fields are reset and all six events notified, even when nothing changed. The ratios
    // are left as they are.
    m_rx = m_defaultRx;
    m_ry = m_defaultRy;
    m_rz = m_defaultRz;
    m_tx = m_defaultTx;
    m_ty = m_defaultTy;
    m_tz = m_defaultTz;
    Invalidate();
    for (const Core::CEventProvider* event :
         {&m_txChanged, &m_tyChanged, &m_tzChanged, &m_rxChanged, &m_ryChanged, &m_rzChanged})
    {
        event->Notify();
    }
}

void COpenGLWidget::EulerAnglesToMatrix(float rx, float ry, float rz, float matrix[16])
{
    const float cx = std::cos(rx), sx = std::sin(rx);
    const float cy = std::cos(ry), sy = std::sin(ry);
    const float cz = std::cos(rz), sz = std::sin(rz);
    // Column-major: element (row, column) is matrix[column * 4 + row].
    const float m[16] = {cy * cz,
                         sx * sy * cz - cx * sz,
                         cx * sy * cz + sx * sz,
                         0,
                         cy * sz,
                         sx * sy * sz + cx * cz,
                         cx * sy * sz - sx * cz,
                         0,
                         -sy,
                         sx * cy,
                         cx * cy,
                         0,
                         0,
                         0,
                         0,
                         1};
    std::copy(m, m + 16, matrix);
}

void COpenGLWidget::MatrixToEulerAngles(const float m[16], float& rx, float& ry, float& rz)
{
    if (m[8] != -1.0f && m[8] != 1.0f)
    {
        // m[8] is -sin ry, so ry comes back within -90..90 degrees. rx comes from m[9], m[10] (sx
        // cy, cx cy) and rz from m[4], m[0] (cy sz, cy cz), with the shared cy cancelling out.
        ry = -std::asin(m[8]);
        const float s = std::cos(ry) >= 0 ? 1.0f : -1.0f;
        rx = std::atan2(s * m[9], s * m[10]);
        rz = std::atan2(s * m[4], s * m[0]);
        return;
    }
    // A quarter turn about y (sin ry = -m[8]): rx and rz turn about the same axis, so rz is 0 and rx takes
    // the whole turn, read from the first column, which is then (0, sx sin ry, cx sin ry).
    const float sinY = -m[8];
    ry = -std::asin(m[8]);
    rx = std::atan2(sinY * m[1], sinY * m[2]);
    rz = 0.0f;
}

void COpenGLWidget::InitGL()
{
    const ZindelGLFunctions& gl = ZindelGL();
    const Core::C2DSize size = GetSize();
    // The viewport and projection follow the size at the time of this call; Drag later reads them
    // back from OpenGL rather than computing them again.
    gl.glViewport(0, 0, size.width, size.height);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
    // A widget less than a pixel high would give an infinite aspect.
    const float aspect =
        size.height < 1 ? 1.0f : static_cast<float>(size.width) / static_cast<float>(size.height);
    // This sets a 45 degree vertical field of view, a near plane at 0.1 and a far plane at 100.
    gl.gluPerspective(45.0, aspect, static_cast<double>(0.1f), 100.0);
    gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();
    gl.glClearDepth(1.0);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glClearColor(0, 0, 0, 0);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glShadeModel(GL_SMOOTH);
    gl.glEnable(GL_LINE_SMOOTH);
    gl.glEnable(GL_POINT_SMOOTH);
    gl.glEnable(GL_POLYGON_SMOOTH);
    gl.glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    gl.glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    gl.glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    gl.glEnable(GL_MULTISAMPLE);
}

void COpenGLWidget::RenderGL()
{
    const ZindelGLFunctions& gl = ZindelGL();
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glMatrixMode(GL_MODELVIEW);
    // Each frame starts from an identity modelview, pushed and popped so that DrawScene's own
    // translations do not carry over. The scene is scaled by the ratios, turned, and then moved by
    // the translation.
    gl.glPushMatrix();
    gl.glLoadIdentity();
    gl.glTranslatef(m_tx, m_ty, m_tz);
    float rotation[16];
    EulerAnglesToMatrix(m_rx, m_ry, m_rz, rotation);
    gl.glMultMatrixf(rotation);
    gl.glScalef(m_xRatio, m_yRatio, m_zRatio);
    DrawScene();
    gl.glPopMatrix();
}

void COpenGLWidget::DrawScene()
{
    const ZindelGLFunctions& gl = ZindelGL();
    struct SColoredPoint
    {
        float x, y, z;
        float r, g, b;
    };
    // The demonstration pyramid has a red apex and alternating green and blue base corners, so
    // colours blend smoothly across each side.
    const SColoredPoint apex{0, 1, 0, 1, 0, 0};
    const SColoredPoint base[4] = {
        {-1, -1, 1, 0, 1, 0},
        {1, -1, 1, 0, 0, 1},
        {1, -1, -1, 0, 1, 0},
        {-1, -1, -1, 0, 0, 1},
    };
    const auto emit = [&gl](const SColoredPoint& p)
    {
        gl.glColor3f(p.r, p.g, p.b);
        gl.glVertex3f(p.x, p.y, p.z);
    };
    gl.glTranslatef(-1.5f, 0, 0);
    gl.glBegin(GL_TRIANGLES);
    // There are four side triangles, each made of the apex and two neighbouring base corners; (k +
    // 1) % 4 closes the ring from corner 3 back to 0. The base is not drawn.
    for (int k = 0; k < 4; ++k)
    {
        emit(apex);
        emit(base[k]);
        emit(base[(k + 1) % 4]);
    }
    gl.glEnd();

    // Translations add up, so the cube is centred at x = +1.5, that is -1.5 + 3.
    gl.glTranslatef(3, 0, 0);
    gl.glColor3f(0.5f, 0.5f, 1);
    // Each face: its colour and its four corners.
    struct SFace
    {
        float r, g, b;
        float corners[4][3];
    };
    // Each of the six faces has its own colour and four corners, given in face order.
    const SFace faces[] = {
        {0, 1, 0, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},
        {1, 0.5f, 0, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},
        {1, 0, 0, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},
        {1, 1, 0, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},
        {0, 0, 1, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
        {1, 0, 1, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}},
    };
    gl.glBegin(GL_QUADS);
    for (const SFace& face : faces)
    {
        gl.glColor3f(face.r, face.g, face.b);
        for (const auto& corner : face.corners)
        {
            gl.glVertex3f(corner[0], corner[1], corner[2]);
        }
    }
    gl.glEnd();
}

void COpenGLWidget::Drag(const Core::C2DPoint& from, const Core::C2DPoint& to, bool pan)
{
    const Core::C2DSize size = GetSize();
    // A widget narrower or lower than 2 pixels, or without a context to read the projection from, ignores
    // drags.
    if (size.width <= 1 || size.height <= 1 || GetContext() == nil)
    {
        return;
    }
    const ZindelGLFunctions& gl = ZindelGL();
    GLint viewport[4] = {};
    GLdouble projection[16] = {};
    // The context is made current only to read back the viewport and projection set by InitGL, and
    // it is released before any setter runs.
    MakeCurrent();
    gl.glGetIntegerv(GL_VIEWPORT, viewport);
    gl.glGetDoublev(GL_PROJECTION_MATRIX, projection);
    ReleaseCurrent();

    if (pan)
    {
        const SVector a = UnprojectToViewPlane(from, viewport, projection, m_tz);
        const SVector b = UnprojectToViewPlane(to, viewport, projection, m_tz);
        // Panning shifts the camera by how far the point under the mouse moved on the plane at
        // depth m_tz. The y difference is reversed because mouse y grows downwards while OpenGL's
        // grows upwards.
        SetTx(m_tx + b.x - a.x);
        SetTy(m_ty + a.y - b.y);
        return;
    }

    GLdouble wx = 0;
    GLdouble wy = 0;
    GLdouble wz = 0;
    // The arcball centre is the point where the model origin, at the current translation, falls on
    // screen; wy is flipped into mouse coordinates.
    gl.gluProject(m_tx, m_ty, m_tz, kIdentity, projection, viewport, &wx, &wy, &wz);
    const float cx = static_cast<float>(wx);
    const float cy = static_cast<float>(size.height - wy);
    const SVector u = MapToSphere(from, cx, cy, size.width, size.height);
    const SVector v = MapToSphere(to, cx, cy, size.width, size.height);
    // Rounding can push the dot product of two unit vectors slightly past ±1, where acos is
    // undefined, so it is clamped first.
    const float dot = std::clamp(u.x * v.x + u.y * v.y + u.z * v.z, -1.0f, 1.0f);
    const float angle = static_cast<float>(static_cast<double>(std::acos(dot) * 180.0f) * kInverseOfPi);
    const SVector axis{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const float n = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Equal or opposite points give a zero axis, and then nothing turns; the negated test also
    // stops on NaN.
    if (!(n > kSphereEpsilon))
    {
        return;
    }
    MakeCurrent();
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glPushMatrix();
    gl.glLoadIdentity();
    // Loading the identity, rotating, then multiplying by the stored matrix gives drag·current.
    // That product is read back and split into angles again.
    gl.glRotatef(angle, axis.x / n, axis.y / n, axis.z / n);
    float rotation[16];
    EulerAnglesToMatrix(m_rx, m_ry, m_rz, rotation);
    gl.glMultMatrixf(rotation);
    float turned[16] = {};
    gl.glGetFloatv(GL_MODELVIEW_MATRIX, turned);
    MatrixToEulerAngles(turned, m_rx, m_ry, m_rz);
    gl.glPopMatrix();
    ReleaseCurrent();
    // A redraw is requested and all three angle events fire, whether or not each angle changed.
    Invalidate();
    m_rxChanged.Notify();
    m_ryChanged.Notify();
    m_rzChanged.Notify();
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    // A left press opens a capture gesture that lasts until the left release; m_last becomes the
    // start of the first drag step.
    m_widget.m_capture.BeginCapture();
    m_last = event.GetPosition();
    m_dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(const IMouseEvent&)
{
    m_dragging = false;
    m_widget.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(const IMouseEvent&)
{
    // During a left drag the reset belongs to the drag's gesture, which goes on until the left release.
    const bool ownGesture = !m_dragging;
    if (ownGesture)
    {
        m_widget.m_capture.BeginCapture();
    }
    m_widget.ResetViewpoint();
    if (ownGesture)
    {
        m_widget.m_capture.EndCapture();
    }
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_widget.m_capture.BeginCapture();
    // Shift gives the fine step. From z = -5, a delta of 2 gives -5.6 (or -5.06 with Shift), and
    // the result is kept within -10..0.
    const double step = event.IsModifierDown(kShiftModifier) ? 0.03 : 0.3;
    const double wanted = m_widget.m_tz - event.GetDelta() * step;
    const float v = static_cast<float>(std::min<double>(std::max<double>(wanted, kMinTz), kMaxTz));
    m_widget.SetTz(v);
    m_widget.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    // Drag moves count only after a left press on this target.
    if (!m_dragging)
    {
        return;
    }
    const Core::C2DPoint position = event.GetPosition();
    const bool pan = event.IsModifierDown(kControlModifier) ||
                     (event.IsButtonDown(kLeftButton) && event.IsButtonDown(kRightButton));
    m_widget.Drag(m_last, position, pan);
    // Each step starts from the previous position, so turns and pans build up step by step.
    m_last = position;
}

CGUI3DObjectViewer::CGUI3DObjectViewer(I3DObject* scene) : m_scene(scene)
{
    // A null scene is allowed: nothing is connected, and DrawScene draws nothing.
    if (m_scene != nullptr)
    {
        m_scene->GetChangedEvent().Connect(m_redraw);
    }
}

CGUI3DObjectViewer::~CGUI3DObjectViewer()
{
    if (m_scene != nullptr)
    {
        m_scene->GetChangedEvent().Disconnect(m_redraw);
    }
}

void CGUI3DObjectViewer::DrawScene()
{
    // A hidden scene is not drawn.
    if (m_scene != nullptr && m_scene->IsVisible())
    {
        m_scene->Draw();
    }
}

} // namespace Zindel::GUI::OpenGL
