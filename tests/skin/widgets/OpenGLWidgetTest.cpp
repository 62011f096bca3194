// Tests of the OpenGL widget's camera and mouse gestures in a window, its OpenGL set-up and frame as
// recorded calls, its rotation matrices, and the 3D object viewer's rendering of a scene.
#include "datamodel/surfaces/CCaptureSurface.h"
#include "gui/CCustomWidget.h"
#include "skin/widgets/C3DObjects.h"
#include "skin/widgets/COpenGLWidget.h"
#include "skin/widgets/GLTestSupport.h"

#include "platform/AppKit/AppKit.h"
#include "support/LiveObjects.h"
#include "support/MouseEventAt.h"
#include "support/RunLoopPump.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Zindel::Core::C2DPoint;
using Zindel::Core::C2DSize;
using Zindel::DataModel::GUIWidgets::C3DColorSurface;
using Zindel::DataModel::GUIWidgets::C3DGrid;
using Zindel::GUI::CCustomWidget;
using Zindel::GUI::OpenGL::C3DCompositeObject;
using Zindel::GUI::OpenGL::CGUI3DObjectViewer;
using Zindel::GUI::OpenGL::COpenGLWidget;
using ZindelTesting::CGLRecording;
using ZindelTesting::CMouseEventAt;
using ZindelTesting::CWindowHarness;

namespace
{

// The viewer with its OpenGL operations callable by the test.
class CTestViewer : public CGUI3DObjectViewer
{
public:
    using CGUI3DObjectViewer::CGUI3DObjectViewer;
    using CGUI3DObjectViewer::InitGL;
    using CGUI3DObjectViewer::RenderGL;
};

// Appends a letter to a log on each notification.
class CLetter : public Zindel::Core::ICommand
{
public:
    // Connects on construction and disconnects in the destructor, so a letter logs only while it
    // exists; the event provider must outlive it, which is why TearDown clears the letters before
    // resetting the viewer.
    CLetter(Zindel::Core::IEventProvider& event, char letter, std::string& log)
        : m_event(event), m_letter(letter), m_log(log)
    {
        m_event.Connect(*this);
    }
    // Not copyable: each instance pairs exactly one Connect of itself with one Disconnect.
    CLetter(const CLetter&) = delete;
    CLetter& operator=(const CLetter&) = delete;
    ~CLetter() override { m_event.Disconnect(*this); }
    void Execute() override { m_log += m_letter; }

private:
    Zindel::Core::IEventProvider& m_event;
    const char m_letter;
    std::string& m_log;
};

// A 200 x 150 window with a plain parent; the viewer (80 x 60 at (10, 10)) shows a composite scene root.
// Its events log x, y, z (translation), X, Y, Z (rotation), B and E (capture).
class OpenGLWidget : public ::testing::Test
{
protected:
    // Takes the live-object baseline before creating anything, so TearDown compares against what
    // existed before this test. The parent's native view is created in the window before the
    // viewer's, because the viewer creates its view inside the parent.
    void SetUp() override
    {
        m_liveObjects = ZindelTesting::LiveObjectsBaseline();
        harness = std::make_unique<CWindowHarness>(NSSize{200, 150});
        parent = std::make_unique<CCustomWidget>();
        parent->SetSize(C2DSize(200, 150));
        ASSERT_TRUE(parent->CreateNativeViewInView(harness->ContentView()));
        viewer = std::make_unique<CTestViewer>(&scene);
        viewer->SetPosition(C2DPoint(10, 10));
        viewer->SetSize(C2DSize(80, 60));
        ASSERT_TRUE(viewer->CreateNativeView(*parent));
        // Connected only after the viewer is positioned and sized, so that set-up logs nothing and
        // each test starts with an empty log.
        letters.push_back(std::make_unique<CLetter>(viewer->GetTxChangedEvent(), 'x', log));
        letters.push_back(std::make_unique<CLetter>(viewer->GetTyChangedEvent(), 'y', log));
        letters.push_back(std::make_unique<CLetter>(viewer->GetTzChangedEvent(), 'z', log));
        letters.push_back(std::make_unique<CLetter>(viewer->GetRxChangedEvent(), 'X', log));
        letters.push_back(std::make_unique<CLetter>(viewer->GetRyChangedEvent(), 'Y', log));
        letters.push_back(std::make_unique<CLetter>(viewer->GetRzChangedEvent(), 'Z', log));
        letters.push_back(std::make_unique<CLetter>(viewer->GetCapture().GetBeginCaptureEvent(), 'B', log));
        letters.push_back(std::make_unique<CLetter>(viewer->GetCapture().GetEndCaptureEvent(), 'E', log));
    }
    void TearDown() override
    {
        // Reverse order of creation: the letters disconnect from the viewer's events while it
        // still exists, and the viewer goes before its parent and the window.
        letters.clear();
        viewer.reset();
        parent.reset();
        harness.reset();
        // Lets pending run-loop work finish, so that objects released through it are gone before
        // the count.
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(ZindelCFLiveObjectCount(), m_liveObjects);
    }

    // The log since the last call.
    std::string Take() { return std::exchange(log, ""); }

    // Viewer points in the window's content area.
    static NSPoint At(double x, double y) { return NSPoint{10 + x, 10 + y}; }

    // Where the scene origin (tx, ty, tz) is drawn, in window pixels of the viewer (y up).
    std::pair<double, double> ProjectedOrigin()
    {
        GLint viewport[4] = {};
        GLdouble projection[16] = {};
        // The viewport and projection are read from this viewer's own context, which must be
        // current for glGet.
        viewer->MakeCurrent();
        ZindelGL().glGetIntegerv(GL_VIEWPORT, viewport);
        ZindelGL().glGetDoublev(GL_PROJECTION_MATRIX, projection);
        viewer->ReleaseCurrent();
        // The modelview passed is the identity. RenderGL loads the identity and translates by (tx,
        // ty, tz) before it rotates and scales, as the recorded calls below show, so the scene
        // origin sits at the translation whatever the angles or ratios.
        const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        GLdouble x = 0, y = 0, z = 0;
        ZindelGL().gluProject(viewer->GetTx(), viewer->GetTy(), viewer->GetTz(), identity, projection,
                              viewport, &x, &y, &z);
        return {x, y};
    }

    std::unique_ptr<CWindowHarness> harness;
    std::unique_ptr<CCustomWidget> parent;
    // Outlives the scene that shows it.
    Zindel::DataModel::Objects::CCaptureSurface surface;
    // Axis information for all three axes of the grid.
    const Zindel::DataModel::Objects::CParamInfo axis = ZindelTesting::RealAxis();
    // Declared after surface, so it is destroyed before it. The viewer gets its address in SetUp
    // and is reset in TearDown before this member goes.
    C3DCompositeObject scene;
    std::unique_ptr<CTestViewer> viewer;
    std::string log;
    std::vector<std::unique_ptr<CLetter>> letters;

private:
    long m_liveObjects = 0;
};

TEST_F(OpenGLWidget, NewCameraIsNeutralAndResetGoesToTheDefaultsNotifyingAll)
{
    EXPECT_EQ(viewer->GetTx(), 0);
    EXPECT_EQ(viewer->GetTy(), 0);
    EXPECT_EQ(viewer->GetTz(), 0);
    EXPECT_EQ(viewer->GetRx(), 0);
    EXPECT_EQ(viewer->GetRy(), 0);
    EXPECT_EQ(viewer->GetRz(), 0);
    EXPECT_EQ(viewer->GetXRatio(), 1);
    EXPECT_EQ(viewer->GetYRatio(), 1);
    EXPECT_EQ(viewer->GetZRatio(), 1);

    viewer->SetDefaultTz(-2);
    viewer->SetDefaultRy(30);
    EXPECT_EQ(Take(), "") << "defaults are only stored";
    EXPECT_EQ(viewer->GetTz(), 0);
    viewer->ResetViewpoint();
    EXPECT_EQ(Take(), "xyzXYZ") << "every event once, changed or not";
    EXPECT_EQ(viewer->GetTz(), -2);
    EXPECT_NEAR(viewer->GetRy(), 30, 1e-4);
    // Call 4 of the frame is the translation, after glClear, glMatrixMode, glPushMatrix and
    // glLoadIdentity, as the full list in InitGLAndRenderGLMakeTheirCallsInOrder shows.
    CGLRecording recording;
    viewer->MakeCurrent();
    viewer->RenderGL();
    viewer->ReleaseCurrent();
    const std::vector<std::string> texts = recording.Texts();
    ASSERT_GT(texts.size(), 4u);
    EXPECT_EQ(texts[4], "glTranslatef(0, 0, -2)") << "the scene sits two units in front of the eye";
}

TEST_F(OpenGLWidget, SettersChangeAndNotifyOnlyForNewValues)
{
    const struct
    {
        const char* what;
        std::function<void()> set;
        std::string events;
    } cases[] = {
        {"rx 90", [&] { viewer->SetRx(90); }, "X"},
        {"rx 90 again", [&] { viewer->SetRx(90); }, ""},
        {"ry", [&] { viewer->SetRy(-45); }, "Y"},
        {"rz", [&] { viewer->SetRz(10); }, "Z"},
        {"tx", [&] { viewer->SetTx(0.25f); }, "x"},
        {"tx again", [&] { viewer->SetTx(0.25f); }, ""},
        {"ty", [&] { viewer->SetTy(1); }, "y"},
        {"tz", [&] { viewer->SetTz(-3); }, "z"},
        {"ratios notify nothing", [&] { viewer->SetXRatio(2); }, ""},
    };
    // The cases run in order on one viewer, so each "again" row sets the value the previous row
    // left and must log nothing.
    for (const auto& c : cases)
    {
        c.set();
        EXPECT_EQ(Take(), c.events) << c.what;
    }
    EXPECT_NEAR(viewer->GetRx(), 90, 1e-4);
    EXPECT_NEAR(viewer->GetRy(), -45, 1e-4);
    EXPECT_EQ(viewer->GetXRatio(), 2);
}

// The cases trace a step of 0.3 per unit of delta, or 0.03 with Shift, with tz kept within [-10,
// 0]. From -2, a delta of 1 gives -2.3 and -1 gives -1.7; -9.9 by 1 clamps at -10. From -10 or 0
// the clamped value does not change, so the gesture logs B and E but no z.
TEST_F(OpenGLWidget, WheelZoomsInStepsWithinItsRange)
{
    const struct
    {
        float from;
        CGFloat delta;
        bool shift;
        float to;
        std::string events;
    } cases[] = {
        {-2, 1, false, -2.3f, "BzE"},  {-2, 1, true, -2.03f, "BzE"}, {-2, -1, false, -1.7f, "BzE"},
        {-9.9f, 1, false, -10, "BzE"}, {-10, 3, false, -10, "BE"},   {-0.1f, -1, false, 0, "BzE"},
        {0, -2, false, 0, "BE"},
    };
    for (const auto& c : cases)
    {
        // Setting tz logs z; Take drops it so that only the wheel's events are compared.
        viewer->SetTz(c.from);
        Take();
        // At(40, 30) is the centre of the 80 x 60 viewer.
        ASSERT_TRUE(
            harness->Wheel(At(40, 30), 0, c.delta, c.shift ? NSUInteger{NSShiftKeyMask} : NSUInteger{0}));
        EXPECT_NEAR(viewer->GetTz(), c.to, 1e-6) << c.from << " by " << c.delta;
        EXPECT_EQ(Take(), c.events) << c.from << " by " << c.delta;
    }
}

TEST_F(OpenGLWidget, RightClickResetsTheViewpointAsOneGesture)
{
    viewer->SetDefaultTz(-2);
    viewer->SetRx(20);
    viewer->SetTz(-5);
    Take();
    // The whole reset, all six events, sits between one begin and one end of capture.
    ASSERT_TRUE(harness->Click(At(40, 30), CWindowHarness::EButton::Right));
    EXPECT_EQ(Take(), "BxyzXYZE");
    EXPECT_EQ(viewer->GetRx(), 0);
    EXPECT_EQ(viewer->GetTz(), -2);
}

TEST_F(OpenGLWidget, PanDragsMoveTheOriginWithThePointer)
{
    // The camera starts at its defaults, which is what a right press in the both-buttons case
    // restores.
    viewer->SetDefaultTz(-3);
    viewer->ResetViewpoint();
    harness->Display();
    const struct
    {
        const char* what;
        bool control;
        bool bothButtons;
        double dx, dy;
    } cases[] = {
        {"control drag right", true, false, 12, 0},
        {"control drag up and left", true, false, -7, -9},
        {"both buttons down", false, true, 5, 8},
    };
    for (const auto& c : cases)
    {
        // The drawn position of the origin is measured before and after each drag; a pan keeps it
        // under the pointer, so it moves by exactly the drag in pixels.
        const auto before = ProjectedOrigin();
        const float rx = viewer->GetRx();
        const NSUInteger modifiers = c.control ? NSUInteger{NSControlKeyMask} : NSUInteger{0};
        Take();
        // Press, drag and release carry the same modifiers, so Control is held through the whole
        // gesture.
        ASSERT_TRUE(harness->Press(At(40, 30), CWindowHarness::EButton::Left, modifiers, 1));
        if (c.bothButtons)
        {
            // The right press resets to the defaults, which are where the camera is.
            ASSERT_TRUE(harness->Press(At(40, 30), CWindowHarness::EButton::Right, 0, 1));
        }
        ASSERT_TRUE(harness->Drag(At(40 + c.dx, 30 + c.dy), CWindowHarness::EButton::Left, modifiers));
        ASSERT_TRUE(harness->Release(At(40 + c.dx, 30 + c.dy), CWindowHarness::EButton::Left, modifiers, 1));
        if (c.bothButtons)
        {
            ASSERT_TRUE(harness->Release(At(40 + c.dx, 30 + c.dy), CWindowHarness::EButton::Right, 0, 1));
        }
        const auto after = ProjectedOrigin();
        EXPECT_NEAR(after.first - before.first, c.dx, 1e-3) << c.what;
        EXPECT_NEAR(after.second - before.second, -c.dy, 1e-3) << c.what << " (window y runs up)";
        EXPECT_EQ(viewer->GetRx(), rx) << c.what << ": no rotation";
        const std::string events = Take();
        // Only the first and last letters are checked; the letters between them are left open.
        EXPECT_EQ(events.front(), 'B') << c.what;
        EXPECT_EQ(events.back(), 'E') << c.what;
        // Makes the pan reached so far the new default, so the next case's right press resets to
        // where the camera already is.
        viewer->SetDefaultTx(viewer->GetTx());
        viewer->SetDefaultTy(viewer->GetTy());
    }
}

TEST_F(OpenGLWidget, PlainDragRotatesAboutTheSceneOrigin)
{
    // tz is -3 and x and y are 0; the checks at the end show that the drag left the translation
    // alone.
    viewer->SetTz(-3);
    harness->Display();
    Take();
    ASSERT_TRUE(harness->Press(At(40, 30)));
    // A 15-pixel move to the right of the press point.
    ASSERT_TRUE(harness->Drag(At(55, 30)));
    EXPECT_EQ(Take(), "BXYZ") << "one step notifies the three angles";
    EXPECT_GT(std::fabs(viewer->GetRy()), 1) << "a horizontal drag turns about y";
    EXPECT_NEAR(viewer->GetRx(), 0, 1e-3);
    // A drag to the same point as the previous one.
    ASSERT_TRUE(harness->Drag(At(55, 30)));
    EXPECT_EQ(Take(), "") << "no movement, no rotation";
    ASSERT_TRUE(harness->Release(At(55, 30)));
    EXPECT_EQ(Take(), "E");
    EXPECT_EQ(viewer->GetTx(), 0);
    EXPECT_EQ(viewer->GetTy(), 0);
    EXPECT_EQ(viewer->GetTz(), -3);
}

TEST_F(OpenGLWidget, DragsWithoutAPressOrOnATinyWidgetChangeNothing)
{
    harness->Display();
    // These drags go straight to the mouse target, with no press before them.
    viewer->GetMouseTarget().OnMouseDrag(CMouseEventAt(C2DPoint(50, 30), true));
    viewer->GetMouseTarget().OnMouseDrag(CMouseEventAt(C2DPoint(70, 10), true));
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(viewer->GetRy(), 0);

    // At one pixel wide, the press and release still open and close a capture, but the vertical
    // drag between them rotates nothing.
    viewer->SetSize(C2DSize(1, 60));
    viewer->GetMouseTarget().OnLeftButtonDown(CMouseEventAt(C2DPoint(0, 10), true));
    viewer->GetMouseTarget().OnMouseDrag(CMouseEventAt(C2DPoint(0, 40), true));
    viewer->GetMouseTarget().OnLeftButtonUp(CMouseEventAt(C2DPoint(0, 40), true));
    EXPECT_EQ(Take(), "BE") << "a widget one pixel wide ignores drags";
}

TEST_F(OpenGLWidget, InitGLAndRenderGLMakeTheirCallsInOrder)
{
    const struct
    {
        C2DSize size;
        const char* aspect;
    } cases[] = {
        {C2DSize(80, 60), "1.33333"},
        {C2DSize(80, 0), "1"},
    };
    for (const auto& c : cases)
    {
        // The aspect ratio is width over height, 80 / 60 = 1.33333; a height of 0 yields 1
        // instead.
        viewer->SetSize(c.size);
        viewer->MakeCurrent();
        // The recording starts after MakeCurrent and stops before ReleaseCurrent, so only InitGL's
        // own calls are compared.
        CGLRecording recording;
        viewer->InitGL();
        recording.Stop();
        viewer->ReleaseCurrent();
        const std::string w = std::to_string(c.size.width);
        const std::string h = std::to_string(c.size.height);
        const std::vector<std::string> expected = {
            "glViewport(0, 0, " + w + ", " + h + ")",
            "glMatrixMode(5889)",
            "glLoadIdentity()",
            std::string("gluPerspective(45, ") + c.aspect + ", 0.1, 100)",
            "glHint(3152, 4354)",
            "glMatrixMode(5888)",
            "glLoadIdentity()",
            "glClearDepth(1)",
            "glEnable(2929)",
            "glDepthFunc(515)",
            "glClearColor(0, 0, 0, 0)",
            "glEnable(3042)",
            "glBlendFunc(770, 771)",
            "glShadeModel(7425)",
            "glEnable(2848)",
            "glEnable(2832)",
            "glEnable(2881)",
            "glHint(3154, 4354)",
            "glHint(3155, 4354)",
            "glHint(3153, 4354)",
            "glEnable(32925)",
        };
        EXPECT_EQ(recording.Texts(), expected) << c.aspect;
        // Call 3 is gluPerspective; its third value, the near plane, equals 0.1f widened to
        // double, not the double 0.1.
        EXPECT_EQ(recording.Calls()[3].values[2], static_cast<double>(0.1f)) << "the near plane is a float";
    }

    // Non-zero translation and ratios with zero angles, so the recorded translate and scale carry
    // these values and the rotation matrix is the identity; hiding the scene leaves only the
    // camera's calls.
    viewer->SetTx(1);
    viewer->SetTy(2);
    viewer->SetTz(-3);
    viewer->SetXRatio(2);
    viewer->SetYRatio(3);
    viewer->SetZRatio(4);
    scene.SetVisible(false);
    viewer->MakeCurrent();
    CGLRecording recording;
    viewer->RenderGL();
    recording.Stop();
    viewer->ReleaseCurrent();
    const std::vector<std::string> expected = {
        "glClear(16640)",         "glMatrixMode(5888)",
        "glPushMatrix()",         "glLoadIdentity()",
        "glTranslatef(1, 2, -3)", "glMultMatrixf(1, 0, 0, 0, 0, 1, 0, 0, -0, 0, 1, 0, 0, 0, 0, 1)",
        "glScalef(2, 3, 4)",      "glPopMatrix()",
    };
    EXPECT_EQ(recording.Texts(), expected) << "a hidden scene draws nothing inside the camera";
}

TEST_F(OpenGLWidget, EulerMatrixHasTheRowsOfTheThreeTurnsAndComesBackToItsAngles)
{
    float m[16];
    const float rx = 0.3f, ry = -0.7f, rz = 1.1f;
    // The matrix is stored column by column: row r, column c is m[c * 4 + r]. Its upper 3 x 3
    // holds the rows below, and the rest is the identity.
    COpenGLWidget::EulerAnglesToMatrix(rx, ry, rz, m);
    const float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry), cz = std::cos(rz),
                sz = std::sin(rz);
    const float rows[3][3] = {
        {cy * cz, cy * sz, -sy},
        {sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy},
        {cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy},
    };
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            const float expected = row < 3 && column < 3 ? rows[row][column] : (row == column ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(m[column * 4 + row], expected) << row << ", " << column;
        }
    }

    // The cases with ry = ±π/2 make cos ry zero, where the angles cannot be recovered uniquely;
    // the round trip therefore compares matrices, not angles.
    const float quarter = static_cast<float>(M_PI / 2);
    const struct
    {
        float rx, ry, rz;
    } cases[] = {
        {0.3f, -0.7f, 1.1f},   {-2.5f, 1.2f, -0.4f},    {0, 0, 0},
        {1.0f, quarter, 0.5f}, {-0.6f, -quarter, 2.0f}, {0, quarter, 0},
    };
    for (const auto& c : cases)
    {
        float matrix[16];
        COpenGLWidget::EulerAnglesToMatrix(c.rx, c.ry, c.rz, matrix);
        float rx = NAN, ry = NAN, rz = NAN;
        COpenGLWidget::MatrixToEulerAngles(matrix, rx, ry, rz);
        float again[16];
        COpenGLWidget::EulerAnglesToMatrix(rx, ry, rz, again);
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_NEAR(again[i], matrix[i], 1e-5) << c.rx << " " << c.ry << " " << c.rz << " element " << i;
        }
        // matrix[8] is row 0, column 2, which is -sin ry by the rows above; it is ±1 only when ry
        // is a quarter turn.
        if (std::fabs(matrix[8]) == 1.0f)
        {
            EXPECT_EQ(rz, 0) << "a quarter turn about y leaves rz at 0";
        }
    }
}

TEST_F(OpenGLWidget, SceneChangesRedrawTheViewerUntilItGoes)
{
    // The first cycle draws whatever is pending. The second shows that an idle window draws
    // nothing and gives the baseline pass count.
    harness->RunCycle();
    const NSUInteger passes = harness->PassCount();
    harness->RunCycle();
    EXPECT_EQ(harness->PassCount(), passes) << "nothing to draw";
    // Moving the scene makes the viewer draw exactly once more.
    scene.SetPosition({0.5f, 0, 0});
    harness->RunCycle();
    EXPECT_EQ(harness->PassCount(), passes + 1);
    // The letters go first, since they disconnect from the viewer's events; then the viewer goes,
    // leaving the scene alive.
    letters.clear();
    viewer.reset();
    // The viewer no longer listens: a change now reaches nothing.
    scene.SetPosition({0, 0, 0});
    // The cycle has to run without reaching the destroyed viewer.
    harness->RunCycle();
}

// Pixels of the viewer (x right, y down from its top-left).
uint32_t ViewerPixel(const CWindowHarness& harness, int x, int y)
{
    // Offset by the viewer's position (10, 10) in the window, as in At, but with y counted down
    // from the top.
    return harness.Pixel(NSPoint{10.0 + x, 10.0 + y});
}

int Red(uint32_t pixel)
{
    // Bits 16 to 23; Green and Blue read bits 8 to 15 and 0 to 7.
    return (pixel >> 16) & 0xFF;
}
int Green(uint32_t pixel)
{
    return (pixel >> 8) & 0xFF;
}
int Blue(uint32_t pixel)
{
    return pixel & 0xFF;
}

TEST_F(OpenGLWidget, RendersTheSurfaceInItsGradientAndTheGridAndOnlyTheClearColourWhenHidden)
{
    // The unit square centred in front of the eye; the surface z = x rises towards the right.
    viewer->SetDefaultTx(-0.5f);
    viewer->SetDefaultTy(-0.5f);
    viewer->SetDefaultTz(-2.5f);
    // Applies the defaults just set.
    viewer->ResetViewpoint();
    surface.SetValue(ZindelTesting::CSurfaceFunction([](float x, float) { return x; }));
    surface.GetSurfaceInfo().SetXAxisInfo(ZindelTesting::RealAxis());
    surface.GetSurfaceInfo().SetYAxisInfo(ZindelTesting::RealAxis());
    surface.GetSurfaceInfo().SetZAxisInfo(ZindelTesting::RealAxis());
    // Blue at the low end of the surface's values and red at the high end.
    auto* colours = new C3DColorSurface(&surface);
    colours->SetLowColor(0, 0, 255);
    colours->SetHighColor(255, 0, 0);
    scene.AddChild(colours);
    harness->Display();
    // Left of the centre column (40) the surface is low, so blue; right of it the surface is high,
    // so red.
    const uint32_t low = ViewerPixel(*harness, 29, 30);
    const uint32_t high = ViewerPixel(*harness, 55, 30);
    EXPECT_GT(Blue(low), 200) << std::hex << low;
    EXPECT_LT(Red(low), 60) << std::hex << low;
    EXPECT_GT(Red(high), 200) << std::hex << high;
    EXPECT_LT(Blue(high), 60) << std::hex << high;
    EXPECT_EQ(ViewerPixel(*harness, 2, 2), 0xFF000000u) << "the clear colour, opaque";
    harness->DumpIfRequested("surface");

    // A grid instead, stretched four times along x and y: its x = 0.5 line runs down the middle column,
    // grey; half a step further right and up it is dark.
    colours->SetVisible(false);
    // Ratios of 4 stretch the unit square to 4 x 4, and a translation of -2 centres it again.
    viewer->SetXRatio(4);
    viewer->SetYRatio(4);
    viewer->SetDefaultTx(-2);
    viewer->SetDefaultTy(-2);
    viewer->ResetViewpoint();
    scene.AddChild(new C3DGrid(axis, axis, axis));
    harness->RunCycle();
    harness->DumpIfRequested("grid");
    // Columns 38 to 41 straddle the middle line at row 24. Red close to blue in each of them shows
    // grey, and the brightest green among them must show the line.
    int brightest = 0;
    for (int x = 38; x <= 41; ++x)
    {
        const uint32_t pixel = ViewerPixel(*harness, x, 24);
        EXPECT_NEAR(Red(pixel), Blue(pixel), 2) << "grey";
        brightest = std::max(brightest, Green(pixel));
    }
    EXPECT_GT(brightest, 90);
    EXPECT_LT(Green(ViewerPixel(*harness, 46, 24)), 40);

    // With the root hidden only the clear colour remains; it is checked at every seventh pixel
    // across the 80 x 60 viewer.
    scene.SetVisible(false);
    harness->RunCycle();
    for (int y = 0; y < 60; y += 7)
    {
        for (int x = 0; x < 80; x += 7)
        {
            EXPECT_EQ(ViewerPixel(*harness, x, y), 0xFF000000u) << x << ", " << y;
        }
    }
}

} // namespace
