// Tests of the 3D objects through their recorded GL calls: the scene tree and its change propagation, the
// grid's lines, the colour surface's mesh, heights and colours, and the space curve with its band.
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/surfaces/CCaptureSurface.h"
#include "skin/widgets/C3DObjects.h"
#include "skin/widgets/GLTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

using Zindel::DataModel::GUIWidgets::C3DColorSurface;
using Zindel::DataModel::GUIWidgets::C3DGrid;
using Zindel::DataModel::GUIWidgets::C3DXYZCurves;
using Zindel::DataModel::Objects::CCaptureCurve;
using Zindel::DataModel::Objects::CCaptureSurface;
using Zindel::DataModel::Objects::CParamInfo;
using Zindel::GUI::OpenGL::C3DCompositeObject;
using Zindel::GUI::OpenGL::I3DObject;
using ZindelTesting::CGLRecording;
using ZindelTesting::SVertex;

namespace
{

// Counts the notifications of an event.
class CCounter : public Zindel::Core::ICommand
{
public:
    // The counter connects when it is built and disconnects when it is destroyed. Because it is
    // declared after the object whose event it watches, it is destroyed first.
    explicit CCounter(Zindel::Core::CEventProvider& event) : m_event(event) { m_event.Connect(*this); }
    CCounter(const CCounter&) = delete;
    CCounter& operator=(const CCounter&) = delete;
    ~CCounter() override { m_event.Disconnect(*this); }
    void Execute() override { ++count; }
    // The count since the last Take.
    int Take() { return std::exchange(count, 0); }
    int count = 0;

private:
    Zindel::Core::CEventProvider& m_event;
};

// A composite that draws one marker vertex (its name as x) and counts its destruction.
class CMarker : public Zindel::GUI::OpenGL::C3DObjectBase
{
public:
    CMarker(float name, int& destroyed) : m_name(name), m_destroyed(destroyed) {}
    ~CMarker() override { ++m_destroyed; }

protected:
    // Drawing only one vertex with the name as x lets MarkersDrawn tell which markers drew and in
    // what order.
    void DrawObject() override { ZindelGL().glVertex3f(m_name, 0, 0); }

private:
    const float m_name;
    int& m_destroyed;
};

// Collects the x of each vertex recorded during this single Draw, in drawing order.
std::vector<float> MarkersDrawn(I3DObject& scene)
{
    CGLRecording recording;
    scene.Draw();
    std::vector<float> names;
    for (const SVertex& v : ZindelTesting::Vertices(recording.Calls()))
    {
        names.push_back(v.x);
    }
    return names;
}

class ThreeDObjects : public ::testing::Test
{
protected:
    // Every test draws, and queries the polygon mode, with this GL context current.
    ZindelTesting::CCurrentGLContext context;
};

TEST_F(ThreeDObjects, SceneTreeDrawsVisibleChildrenAndPassesChangesUp)
{
    int destroyed = 0;
    {
        C3DCompositeObject root;
        CCounter rootChanges(root.GetChangedEvent());
        {
            CGLRecording recording;
            root.Draw();
            EXPECT_EQ(recording.Count("glBegin") + recording.Count("glVertex3f"), 0u)
                << "empty: draws nothing";
        }
        // The markers are made with new and handed to the scene, which deletes them: destroyed
        // reaches 4 once root goes out of scope.
        auto* child = new CMarker(1, destroyed);
        auto* grandChild = new CMarker(2, destroyed);
        auto* sibling = new CMarker(3, destroyed);
        child->AddChild(grandChild);
        root.AddChild(child);
        // Adding a child that already holds a grandchild notifies the root once, not once per
        // node.
        EXPECT_EQ(rootChanges.Take(), 1) << "adding notifies once";
        root.AddChild(sibling);
        // The sibling and then a null child together notify once. The null entry also adds nothing
        // to the markers drawn.
        root.AddChild(nullptr);
        EXPECT_EQ(rootChanges.Take(), 1);
        // Drawing is depth first: the child, then its grandchild, then the sibling.
        EXPECT_EQ(MarkersDrawn(root), (std::vector<float>{1, 2, 3}));

        // A setter notifies only when the value really changes, and a move under a hidden child
        // does not reach the root. Adding a child still notifies, even under a hidden parent.
        const struct
        {
            const char* what;
            std::function<void()> change;
            int rootNotifications;
        } changes[] = {
            {"a visible grandchild moves",
             [&] {
                 grandChild->SetPosition({1, 2, 3});
             },
             1},
            {"the same opacity", [&] { child->SetOpacity(1.0f); }, 0},
            {"another opacity", [&] { child->SetOpacity(0.5f); }, 1},
            {"the child hides", [&] { child->SetVisible(false); }, 1},
            {"hidden again", [&] { child->SetVisible(false); }, 0},
            {"a hidden child moves",
             [&] {
                 child->SetPosition({0, 1, 0});
             },
             0},
            {"under a hidden child a grandchild moves",
             [&] {
                 grandChild->SetPosition({0, 0, 1});
             },
             0},
            {"a hidden child still adds", [&] { child->AddChild(new CMarker(4, destroyed)); }, 1},
        };
        for (const auto& c : changes)
        {
            c.change();
            EXPECT_EQ(rootChanges.Take(), c.rootNotifications) << c.what;
        }
        // Only the sibling draws. Marker 4, added under the hidden child, stays hidden with it.
        EXPECT_EQ(MarkersDrawn(root), (std::vector<float>{3})) << "a hidden child hides its subtree";

        child->SetVisible(true);
        CGLRecording recording;
        // Moves made while the child was hidden are kept: the child is at (0, 1, 0), the
        // grandchild at (0, 0, 1), and marker 4 follows the grandchild under the child.
        root.Draw();
        // Children are placed relative to their parent: each draw is inside its own pushed translation.
        const std::vector<std::string> expected = {
            "glPushMatrix()",      "glTranslatef(0, 0, 0)", "glPushMatrix()",        "glTranslatef(0, 1, 0)",
            "glVertex3f(1, 0, 0)", "glPushMatrix()",        "glTranslatef(0, 0, 1)", "glVertex3f(2, 0, 0)",
            "glPopMatrix()",       "glPushMatrix()",        "glTranslatef(0, 0, 0)", "glVertex3f(4, 0, 0)",
            "glPopMatrix()",       "glPopMatrix()",         "glPushMatrix()",        "glTranslatef(0, 0, 0)",
            "glVertex3f(3, 0, 0)", "glPopMatrix()",         "glPopMatrix()",
        };
        EXPECT_EQ(recording.Texts(), expected);
    }
    EXPECT_EQ(destroyed, 4) << "the root deletes the whole scene";
}

// The positions of the grid's lines across x: the groups of four vertices that share their x.
std::vector<float> XLines(const std::vector<SVertex>& vertices, float yStart)
{
    std::vector<float> lines;
    // Walks the vertices in groups of four. A group counts as a line across x only if it starts at
    // y = yStart and all four vertices share its x, so groups that change x are skipped.
    for (size_t i = 0; i + 3 < vertices.size(); i += 4)
    {
        if (vertices[i].y == yStart && vertices[i + 1].x == vertices[i].x &&
            vertices[i + 2].x == vertices[i].x && vertices[i + 3].x == vertices[i].x)
        {
            lines.push_back(vertices[i].x);
        }
    }
    // Sorting makes the result independent of the order in which the grid draws its lines.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Lines are placed every tenth of the range, counted from the axis origin in both directions
// within [0, 1]. An origin of 0.55 gives 0.05 to 0.95, ten lines. An integer axis of 0 to 3 gives
// a line at each of its four positions. An axis with one position, or with too many, makes the
// grid draw nothing at all.
TEST_F(ThreeDObjects, GridDrawsLinesAtEveryStepFromTheOrigin)
{
    const struct
    {
        const char* what;
        CParamInfo x;
        std::vector<float> lines;
    } cases[] = {
        {"origin at 0",
         ZindelTesting::RealAxis(0, 1, 0),
         {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1}},
        {"origin at 0.55",
         ZindelTesting::RealAxis(0, 1, 0.55f),
         {0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f}},
        {"four integer steps", ZindelTesting::IntegerAxis(0, 3), {0, 1 / 3.0f, 2 / 3.0f, 1}},
        {"one position", ZindelTesting::IntegerAxis(2, 2), {}},
        {"too many positions", ZindelTesting::IntegerAxis(0, 3'000'000), {}},
    };
    // The y and z axes are kept the same for every case, so only the x axis changes the line
    // count.
    const CParamInfo axis = ZindelTesting::RealAxis();
    for (const auto& c : cases)
    {
        C3DGrid grid(c.x, axis, axis);
        grid.SetOpacity(0.5f);
        CGLRecording recording;
        grid.Draw();
        const std::vector<SVertex> vertices = ZindelTesting::Vertices(recording.Calls());
        const std::vector<float> lines = XLines(vertices, 0);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_NEAR(lines[i], c.lines[i], 1e-5) << c.what << " line " << i;
        }
        if (c.lines.empty())
        {
            EXPECT_EQ(recording.Count("glBegin"), 0u) << c.what;
            continue;
        }
        // Each line is four vertices. The other two axes add 22 lines, 11 each, whatever the x
        // axis is. For the first case that is 4 × (11 + 22) = 132.
        EXPECT_EQ(vertices.size(), 4 * (c.lines.size() + 11 + 11)) << c.what;
        EXPECT_NEAR(vertices[0].color[0], 225 / 255.0, 1e-6) << c.what;
        EXPECT_EQ(vertices[0].color[3], 0.5f) << c.what << ": the alpha is the opacity";
    }
}

// The grid follows changes to its axis configuration. GE is used because the test does not fix how
// many notifications one SetReverse sends.
TEST_F(ThreeDObjects, GridFollowsItsAxes)
{
    const CParamInfo axis = ZindelTesting::RealAxis();
    C3DGrid grid(axis, axis, axis);
    CCounter changes(grid.GetChangedEvent());
    grid.GetYConfig().SetReverse(true);
    EXPECT_GE(changes.Take(), 1);
}

// A surface over x, y and z axes from 0 to 1 (or the given x axis) with the function as its value.
struct SSurface
{
    // Only the x axis can vary. The y and z axes are always real axes from 0 to 1.
    explicit SSurface(std::function<float(float, float)> f, const CParamInfo& x = ZindelTesting::RealAxis())
    {
        capture.SetValue(ZindelTesting::CSurfaceFunction(std::move(f)));
        capture.GetSurfaceInfo().SetXAxisInfo(x);
        capture.GetSurfaceInfo().SetYAxisInfo(ZindelTesting::RealAxis());
        capture.GetSurfaceInfo().SetZAxisInfo(ZindelTesting::RealAxis());
    }
    CCaptureSurface capture;
};

// A real axis gives 127 cells across, so 127 × 127 quads. An integer x axis of 0 to 3 gives 3
// cells across x. Styles 0, 1 and 2 pick point, line and fill, and an unknown style draws filled.
// An x axis with one position, or with more points than allowed, draws nothing.
TEST_F(ThreeDObjects, SurfaceDrawsOneQuadPerMeshCellInItsStyleAndRestoresThePolygonMode)
{
    const struct
    {
        const char* what;
        CParamInfo x;
        int style;
        size_t quads;
        GLenum mode;
    } cases[] = {
        {"points", ZindelTesting::RealAxis(), 0, 127 * 127, GL_POINT},
        {"wireframe", ZindelTesting::RealAxis(), 1, 127 * 127, GL_LINE},
        {"solid", ZindelTesting::RealAxis(), 2, 127 * 127, GL_FILL},
        {"unknown style", ZindelTesting::RealAxis(), 9, 127 * 127, GL_FILL},
        {"four x steps", ZindelTesting::IntegerAxis(0, 3), 2, 3 * 127, GL_FILL},
        {"one x position", ZindelTesting::IntegerAxis(0, 0), 2, 0, GL_FILL},
        {"more points than allowed", ZindelTesting::IntegerAxis(0, 9000), 2, 0, GL_FILL},
    };
    for (const auto& c : cases)
    {
        SSurface surface([](float x, float y) { return x * y; }, c.x);
        C3DColorSurface object(&surface.capture);
        object.SetDrawStyle(c.style);
        CGLRecording recording;
        object.Draw();
        // Each quad is four vertices.
        EXPECT_EQ(recording.Count("glVertex3f"), 4 * c.quads) << c.what;
        if (c.quads == 0)
        {
            EXPECT_EQ(recording.Count("glBegin"), 0u) << c.what;
            continue;
        }
        // The whole mesh is a single begin/end pair. The polygon mode is set inside a pushed
        // attribute group, which is popped after the mesh.
        const std::vector<std::string> expected = {
            "glPushMatrix()",  "glTranslatef(0, 0, 0)",
            "glPushAttrib(8)", "glPolygonMode(1032, " + std::to_string(c.mode) + ")",
            "glBegin(7)",      "glEnd()",
            "glPopAttrib()",   "glPopMatrix()",
        };
        EXPECT_EQ(ZindelTesting::Structure(recording.Calls()), expected) << c.what;
        recording.Stop();
        GLint mode[2] = {};
        ZindelGL().glGetIntegerv(GL_POLYGON_MODE, mode);
        // Popping the attribute group puts the mode back to fill, even after a point or wireframe
        // draw.
        EXPECT_EQ(mode[0], GL_FILL) << c.what << ": what is drawn next is filled again";
    }
}

TEST_F(ThreeDObjects, SurfaceQuadsRunAroundTheirCellWithTheValuesAsHeights)
{
    // The integer x positions 0, 1 and 2 sit at 0, 0.5 and 1 across the surface, so the height at
    // (u, v) is 2u + 2v. This gives 2 × 127 quads.
    SSurface surface([](float x, float y) { return x + 2 * y; }, ZindelTesting::IntegerAxis(0, 2));
    C3DColorSurface object(&surface.capture);
    CGLRecording recording;
    object.Draw();
    const std::vector<SVertex> vertices = ZindelTesting::Vertices(recording.Calls());
    ASSERT_EQ(vertices.size(), 4u * 2 * 127);
    // A real y axis has 128 positions, so each cell is 1/127 deep.
    const float dy = static_cast<float>(1.0f / 127);
    // The first quad: (0, 0), (0.5, 0), (0.5, dy), (0, dy), each at the surface's height there (x positions
    // 0, 0.5 and 1 are the values 0, 1 and 2).
    const float corners[4][2] = {{0, 0}, {0.5f, 0}, {0.5f, dy}, {0, dy}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(vertices[k].x, corners[k][0], 1e-6) << k;
        EXPECT_NEAR(vertices[k].y, corners[k][1], 1e-6) << k;
        // At corner (0.5, dy) the value is 1 + 2dy, which is 2 × 0.5 + 2 × dy.
        EXPECT_NEAR(vertices[k].z, 2 * corners[k][0] + 2 * corners[k][1], 1e-5) << k;
    }
    // The last quad ends at the far corner, x = y = 1.
    EXPECT_NEAR(vertices.back().y, 1, 1e-5);
    // The next-to-last vertex is at x = 2 and y = 1, where the value is 2 + 2 × 1 = 4.
    EXPECT_NEAR(vertices[vertices.size() - 2].x, 1, 1e-5);
    EXPECT_NEAR(vertices[vertices.size() - 2].z, 4, 1e-4);
}

// Finite values are drawn at their own height even outside [0, 1]. NaN is drawn at 0, and the
// infinities at 1 and 0. Colours never go past the two ends of the gradient: 1.5 takes the high
// colour, and -0.2 and NaN take the low colour.
TEST_F(ThreeDObjects, SurfaceHeightsAreUnclampedAndColoursClampedToTheGradientsEnds)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* what;
        float value;
        float height;
        bool high;
    } cases[] = {
        {"above the range", 1.5f, 1.5f, true},
        {"below the range", -0.2f, -0.2f, false},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0, false},
        {"plus infinity", kInf, 1, true},
        {"minus infinity", -kInf, 0, false},
    };
    for (const auto& c : cases)
    {
        SSurface surface([v = c.value](float, float) { return v; });
        C3DColorSurface object(&surface.capture);
        object.SetLowColor(0, 0, 255);
        object.SetHighColor(255, 128, 0);
        object.SetOpacity(0.75f);
        CGLRecording recording;
        object.Draw();
        const std::vector<SVertex> vertices = ZindelTesting::Vertices(recording.Calls());
        ASSERT_FALSE(vertices.empty()) << c.what;
        // The expected colour is the high colour (255, 128, 0) or the low colour (0, 0, 255), each
        // component divided by 255.
        const float expected[3] = {c.high ? 1.0f : 0.0f, c.high ? 128 / 255.0f : 0.0f, c.high ? 0.0f : 1.0f};
        std::set<float> heights;
        for (const SVertex& v : vertices)
        {
            heights.insert(v.z);
        }
        // The function is constant, so every vertex must share that single height.
        EXPECT_EQ(heights, std::set<float>{c.height}) << c.what;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(vertices[0].color[i], expected[i], 2e-3) << c.what << " component " << i;
            EXPECT_NEAR(vertices.back().color[i], expected[i], 2e-3) << c.what << " component " << i;
        }
        EXPECT_EQ(vertices[0].color[3], 0.75f) << c.what;
    }
}

// The "same" rows send no notification, which shows the defaults: style 2, a low colour of 0, 0, 0
// and a high colour of 255, 255, 255. New values in the capture also reach the object's changed
// event.
TEST_F(ThreeDObjects, SurfaceSettersNotifyRealChangesOnly)
{
    SSurface surface([](float, float) { return 0.0f; });
    C3DColorSurface object(&surface.capture);
    CCounter changes(object.GetChangedEvent());
    const struct
    {
        const char* what;
        std::function<void()> change;
        int notifications;
    } cases[] = {
        {"same draw style", [&] { object.SetDrawStyle(2); }, 0},
        {"other draw style", [&] { object.SetDrawStyle(1); }, 1},
        {"same low colour", [&] { object.SetLowColor(0, 0, 0); }, 0},
        {"other low colour", [&] { object.SetLowColor(0, 0, 1); }, 1},
        {"same high colour", [&] { object.SetHighColor(255, 255, 255); }, 0},
        {"other high colour", [&] { object.SetHighColor(255, 0, 255); }, 1},
        {"new surface values",
         [&]
         { surface.capture.SetValue(ZindelTesting::CSurfaceFunction([](float, float) { return 1.0f; })); },
         1},
    };
    for (const auto& c : cases)
    {
        c.change();
        EXPECT_EQ(changes.Take(), c.notifications) << c.what;
    }
    // The style is the last one that was set, so a setter that does not notify still leaves the
    // value set.
    EXPECT_EQ(object.GetDrawStyle(), 1);
}

// Two curves over x axes from 0 to 1: x(t) = t and y(t) = 0.5 + 0.25 t, whose y axes have their origins at
// 0.1 and 0.2.
struct SCurves
{
    SCurves()
    {
        x.SetValue(ZindelTesting::CCurveFunction([](float t) { return t; }));
        y.SetValue(ZindelTesting::CCurveFunction([](float t) { return 0.5f + 0.25f * t; }));
        x.GetCurveInfo().SetXInfo(ZindelTesting::RealAxis());
        x.GetCurveInfo().SetYInfo(ZindelTesting::RealAxis(0, 1, 0.1f));
        y.GetCurveInfo().SetXInfo(ZindelTesting::RealAxis());
        y.GetCurveInfo().SetYInfo(ZindelTesting::RealAxis(0, 1, 0.2f));
    }
    CCaptureCurve x;
    CCaptureCurve y;
};

// Each point is (x(t), y(t), t). With two positions, t = 0 gives (0, 0.5, 0) and t = 1 gives (1,
// 0.75, 1). The band joins these points to the y axes' origins (0.1, 0.2) at the same t. It is
// drawn as a second begin, half as opaque as the curve.
TEST_F(ThreeDObjects, CurvesOfTwoPositionsDrawOneSegmentAndOneBandQuad)
{
    SCurves curves;
    C3DXYZCurves object(&curves.x, &curves.y);
    object.SetPositionsCount(2);
    object.SetColor(255, 0, 0);
    object.SetOpacity(0.8f);
    CGLRecording recording;
    object.Draw();
    const std::vector<SVertex> v = ZindelTesting::Vertices(recording.Calls());
    ASSERT_EQ(v.size(), 2u + 6u);
    const auto near = [](const SVertex& vertex, float x, float y, float z)
    {
        return std::fabs(vertex.x - x) < 1e-6f && std::fabs(vertex.y - y) < 1e-6f &&
               std::fabs(vertex.z - z) < 1e-6f;
    };
    // The segment from t = 0 to t = 1, opaque as the object.
    EXPECT_TRUE(near(v[0], 0, 0.5f, 0));
    EXPECT_TRUE(near(v[1], 1, 0.75f, 1));
    EXPECT_EQ(v[0].color[3], 0.8f);
    // The band: A0, B0, B1, A1 make the quad; A1, B1 are left over.
    EXPECT_TRUE(near(v[2], 0.1f, 0.2f, 0));
    EXPECT_TRUE(near(v[3], 0, 0.5f, 0));
    EXPECT_TRUE(near(v[4], 1, 0.75f, 1));
    EXPECT_TRUE(near(v[5], 0.1f, 0.2f, 1));
    // Half of the object's 0.8 opacity.
    EXPECT_FLOAT_EQ(v[2].color[3], 0.4f) << "the band is half as opaque";
    EXPECT_EQ(recording.Count("glBegin"), 2u);
}

TEST_F(ThreeDObjects, CurvesJoinTheirPointsAndSkipDegenerateCounts)
{
    const struct
    {
        int count;
        size_t lineVertices;
    } cases[] = {{1024, 2 * 1023}, {3, 4}, {1, 0}, {0, 0}, {-5, 0}, {(1 << 20) + 1, 0}};
    for (const auto& c : cases)
    {
        SCurves curves;
        C3DXYZCurves object(&curves.x, &curves.y);
        object.SetPositionsCount(c.count);
        CGLRecording recording;
        object.Draw();
        // The band adds four vertices per segment plus the two left over at its end. For 3
        // positions that is 4 + 2 + 8 = 14, and for the two-position test 2 + 2 + 4 = 8.
        const size_t expected = c.lineVertices == 0 ? 0 : c.lineVertices + 2 + 4 * (c.lineVertices / 2);
        EXPECT_EQ(recording.Count("glVertex3f"), expected) << c.count;
    }
}

// The "same" rows show the defaults: 1024 positions and colour 0, 0, 0. A new value in either
// curve notifies the object.
TEST_F(ThreeDObjects, CurvesSettersAndCurveChangesNotify)
{
    SCurves curves;
    C3DXYZCurves object(&curves.x, &curves.y);
    CCounter changes(object.GetChangedEvent());
    const struct
    {
        const char* what;
        std::function<void()> change;
        int notifications;
    } cases[] = {
        {"same count", [&] { object.SetPositionsCount(1024); }, 0},
        {"other count", [&] { object.SetPositionsCount(10); }, 1},
        {"same colour", [&] { object.SetColor(0, 0, 0); }, 0},
        {"other colour", [&] { object.SetColor(0, 1, 0); }, 1},
        {"new y curve", [&] { curves.y.SetValue(ZindelTesting::CCurveFunction([](float t) { return t; })); },
         1},
    };
    for (const auto& c : cases)
    {
        c.change();
        EXPECT_EQ(changes.Take(), c.notifications) << c.what;
    }
    // The count is the last one set, 10.
    EXPECT_EQ(object.GetPositionsCount(), 10);
}

} // namespace
