// The 3D view element and the 3D objects inside it: the camera and placement of the view, the scene tree
// that nested elements build, refusals that leave the enclosing view open, the objects' attributes, and
// the view point that is kept when the skin is closed and opened again.
#include "ProbedElementsFixture.h"
#include "SkinElementsFixture.h"

#include "core/log/IMessageLog.h"
#include "gui/CWidgetLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "skin/model/CSkinModel.h"
#include "skin/ui/View3DElements.h"
#include "skin/widgets/C3DObjects.h"
#include "skin/widgets/GLTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using Core::C2DSize;
using Core::IMessageLog;
using SkinEngine::CSkin3DViewer;
using SkinEngine::I3DObjectsContainer;
namespace Widgets = DataModel::GUIWidgets;

// What the handler's stacks yield at a point of the skin.
struct SStackSnapshot
{
    // The 3D container that new 3D objects would join; null outside every view.
    I3DObjectsContainer* parent3D = nullptr;
    GUI::IWidget* widget = nullptr;
    GUI::ILightWidget* lightWidget = nullptr;
    Layout::IGroupLayoutCell* layout = nullptr;

    // Compares all four pointers; the tests use it through EXPECT_TRUE, so a mismatch reports no
    // field.
    bool operator==(const SStackSnapshot& other) const
    {
        return parent3D == other.parent3D && widget == other.widget && lightWidget == other.lightWidget &&
               layout == other.layout;
    }
};

// Every PROBE element records the stacks where it stands.
class CSkinUI3DElements : public CProbedElementsTest
{
protected:
    // Called once per PROBE during the parse, so probes holds snapshots in the order the probes
    // appear in the body.
    void OnProbe() override
    {
        const SkinEngine::CWidgetPair pair = Handler().GetWidgetParent();
        probes.push_back(
            {Handler().Get3DParent(), pair.widget, pair.lightWidget, Handler().GetLayoutParent()});
    }

    // Parses the body; the parse's result.
    bool Build(const std::string& body)
    {
        // Both are cleared so that indexes and errors only describe this parse.
        probes.clear();
        log.Clear();
        return ParseInRoot(body);
    }
    // Keeps only kError messages, in the log's order, dropping other message types.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (const auto& [type, text] : Messages())
        {
            if (type == IMessageLog::kError)
            {
                errors.push_back(text);
            }
        }
        return errors;
    }
    // The viewer whose content the probe stood in.
    CSkin3DViewer* ViewerAt(size_t probe) const
    {
        // Null when the index is past the recorded probes or the probe's widget is not a viewer.
        return probe < probes.size() ? dynamic_cast<CSkin3DViewer*>(probes[probe].widget) : nullptr;
    }
    template <class TObject>
    TObject* ObjectAt(size_t probe) const
    {
        // A probe placed directly inside an object has that object's container as its 3D parent,
        // so this yields the object itself; null outside any 3D container.
        return probe < probes.size() && probes[probe].parent3D != nullptr
                   ? dynamic_cast<TObject*>(&probes[probe].parent3D->GetObject3D())
                   : nullptr;
    }

    std::vector<SStackSnapshot> probes;
};

// Errors() is compared with these texts exactly, so they must match the handler's messages word
// for word.
const char* const kViewerRefused = "Cannot instantiate a 3D viewer within another";
const char* const kObjectRefused = "Cannot create 3D Object outside of a 3D Viewer";

TEST_F(CSkinUI3DElements, ViewSetsItsCameraFromTheSkinAndFollowsTheLayoutWhereNoSizeIsGiven)
{
    // The first case gives the defaults: tz -2, no rotation, ratios 1, both sizes fitted and size
    // 0 by 0; the third shows that an unreadable tz and an empty x_ratio keep their defaults.
    const struct
    {
        const char* attributes;
        float tx, ty, tz, rx, ry, rz, xRatio, yRatio, zRatio;
        bool fitWidth, fitHeight;
        C2DSize size;
    } cases[] = {
        {"", 0, 0, -2, 0, 0, 0, 1, 1, 1, true, true, {0, 0}},
        {R"(transform.tx="0.5" transform.ty="-1" transform.tz="-4" transform.rx="30" transform.ry="-45"
            transform.rz="90" x_ratio="2" y_ratio="0.5" z_ratio="3" width="120" height="80")",
         0.5f,
         -1,
         -4,
         30,
         -45,
         90,
         2,
         0.5f,
         3,
         false,
         false,
         {120, 80}},
        {R"(transform.tz="far" x_ratio="" width="64")", 0, 0, -2, 0, 0, 0, 1, 1, 1, false, true, {64, 0}},
        {R"(height="50")", 0, 0, -2, 0, 0, 0, 1, 1, 1, true, false, {0, 50}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        ASSERT_TRUE(Build(std::string("<VIEW_3D ") + c.attributes + "><PROBE/></VIEW_3D>"));
        CSkin3DViewer* viewer = ViewerAt(0);
        ASSERT_NE(viewer, nullptr);
        // Content of the view takes the viewer's scene as its 3D parent.
        EXPECT_EQ(probes[0].parent3D, &viewer->GetScene());
        // The defaults are the current view point too.
        const float expected[] = {c.tx, c.ty, c.tz, c.rx, c.ry, c.rz, c.xRatio, c.yRatio, c.zRatio};
        const float actual[] = {viewer->GetTx(),     viewer->GetTy(),     viewer->GetTz(),
                                viewer->GetRx(),     viewer->GetRy(),     viewer->GetRz(),
                                viewer->GetXRatio(), viewer->GetYRatio(), viewer->GetZRatio()};
        for (size_t i = 0; i < std::size(expected); ++i)
        {
            EXPECT_NEAR(expected[i], actual[i], 1e-3) << i;
        }
        // The view returns to the same point after the user moved it.
        viewer->SetRx(10);
        viewer->SetTz(-9);
        viewer->ResetViewpoint();
        EXPECT_NEAR(c.rx, viewer->GetRx(), 1e-3);
        EXPECT_NEAR(c.tz, viewer->GetTz(), 1e-3);
        // Only the dimension given in the skin stops fitting: width="64" alone fixes the width and
        // leaves the height fitted.
        auto* cell = dynamic_cast<GUI::CWidgetLayoutCell*>(probes[0].layout);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(c.fitWidth, cell->IsFitWidth());
        EXPECT_EQ(c.fitHeight, cell->IsFitHeight());
        // The cell's size is read after UpdateSize; a dimension not given stays 0 in both the cell
        // and the viewer.
        cell->UpdateSize();
        EXPECT_EQ(c.size, cell->GetSize());
        EXPECT_EQ(c.size, viewer->GetSize());
    }
}

TEST_F(CSkinUI3DElements, NestedObjectsAreChildrenOfTheElementAroundThem)
{
    // Probe 0 stands in the view, 1 in the grid, 2 in the surface, 3 in the curves, and 4 after
    // the view has closed.
    ASSERT_TRUE(Build(R"(<VIEW_3D><PROBE/>
                           <GRID_3D><PROBE/><COLOR_SURFACE_3D><PROBE/></COLOR_SURFACE_3D></GRID_3D>
                           <XY_CURVES_3D><PROBE/></XY_CURVES_3D>
                         </VIEW_3D><PROBE/>)"));
    ASSERT_EQ(5u, probes.size());
    I3DObjectsContainer* scene = probes[0].parent3D;
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(ObjectAt<Widgets::C3DGrid>(1), nullptr);
    ASSERT_NE(ObjectAt<Widgets::C3DColorSurface>(2), nullptr);
    ASSERT_NE(ObjectAt<Widgets::C3DXYZCurves>(3), nullptr);
    // The scene holds the grid and the curves in document order; the surface belongs to the grid,
    // not to the scene.
    EXPECT_EQ((std::vector<I3DObjectsContainer*>{probes[1].parent3D, probes[3].parent3D}),
              scene->Get3DChildren());
    EXPECT_EQ(std::vector<I3DObjectsContainer*>{probes[2].parent3D}, probes[1].parent3D->Get3DChildren());
    EXPECT_TRUE(probes[2].parent3D->Get3DChildren().empty());
    // Objects are no widgets: the view stays the parent widget of everything inside it.
    for (size_t i = 1; i < 4; ++i)
    {
        // The widget stack is not pushed by 3D objects, so every probe inside sees the view.
        EXPECT_EQ(probes[0].widget, probes[i].widget) << i;
    }
    // Closing the view pops its scene, so nothing after it is a 3D parent.
    EXPECT_EQ(nullptr, probes[4].parent3D);
}

// In the first case the inner view and its grid are refused, while the later grid is accepted,
// giving the outer scene one child; in the third, two views and three objects are refused, and
// only the outer grid stays in the scene.
TEST_F(CSkinUI3DElements, ARefusedViewOrObjectLeavesTheEnclosingSceneAndStacksAsTheyWere)
{
    // Each body has a probe just before and just after the refused part, which must see the same stacks,
    // and one at the very end, outside everything.
    const struct
    {
        const char* body;
        std::vector<const char*> errors;
        size_t sceneChildren; // of the outermost view, after the parse
    } cases[] = {
        {R"(<VIEW_3D><PROBE/><VIEW_3D width="20"><GRID_3D/></VIEW_3D><PROBE/><GRID_3D/></VIEW_3D><PROBE/>)",
         {kViewerRefused, kObjectRefused},
         1},
        {R"(<VIEW_3D><GRID_3D><PROBE/><VIEW_3D/><PROBE/></GRID_3D></VIEW_3D><PROBE/>)", {kViewerRefused}, 1},
        // A view inside a refused one is refused too, and so are objects three deep inside them.
        {R"(<VIEW_3D><GRID_3D><COLOR_SURFACE_3D><PROBE/>
              <VIEW_3D><VIEW_3D><GRID_3D><XY_CURVES_3D><GRID_3D/></XY_CURVES_3D></GRID_3D></VIEW_3D></VIEW_3D>
            <PROBE/></COLOR_SURFACE_3D></GRID_3D></VIEW_3D><PROBE/>)",
         {kViewerRefused, kViewerRefused, kObjectRefused, kObjectRefused, kObjectRefused},
         1},
        {R"(<PROBE/><GRID_3D/><PROBE/><PROBE/>)", {kObjectRefused}, 0},
        {R"(<ROW><PROBE/><GRID_3D><COLOR_SURFACE_3D><XY_CURVES_3D/></COLOR_SURFACE_3D></GRID_3D><PROBE/></ROW>
            <PROBE/>)",
         {kObjectRefused, kObjectRefused, kObjectRefused},
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body);
        // A refusal makes the parse fail even though the rest of the body is handled.
        EXPECT_FALSE(Build(c.body));
        EXPECT_EQ(std::vector<std::string>(c.errors.begin(), c.errors.end()), Errors());
        // Probes inside refused parts would add entries, so exactly three shows that none was
        // reached.
        ASSERT_EQ(3u, probes.size());
        EXPECT_TRUE(probes[0] == probes[1]);
        // Outside everything the stacks are back to the fixture's root state: no 3D parent, the
        // window, the container and the root layout.
        EXPECT_TRUE(probes[2] == (SStackSnapshot{nullptr, &window, container, root}));
        // Only the first three bodies have an outer view; in the others probe 0 stands outside any
        // view.
        if (c.sceneChildren > 0)
        {
            // The refused parts added nothing to the outer scene.
            CSkin3DViewer* viewer = ViewerAt(0);
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(c.sceneChildren, viewer->GetScene().Get3DChildren().size());
        }
    }
}

// The expected values show opacity is kept unclamped (1.5, -0.5), visibility turns off only for
// "false" in lower case, a draw style changes only for lower-case "points" (0) or "wireframe" (1)
// and otherwise stays 2, and curves default to 1024 positions.
TEST_F(CSkinUI3DElements, ObjectsTakeTheirAttributesAsWritten)
{
    const struct
    {
        const char* element;
        float opacity;
        bool visible;
        int drawStyle; // -1: not a surface
        int positions; // -1: not a curve
    } cases[] = {
        {R"(<COLOR_SURFACE_3D opacity="1.5" visible="no")", 1.5f, true, 2, -1},
        {R"(<COLOR_SURFACE_3D draw_style="solid" visible="false")", 1, false, 2, -1},
        {R"(<COLOR_SURFACE_3D draw_style="SOLID" opacity="-0.5")", -0.5f, true, 2, -1},
        {R"(<COLOR_SURFACE_3D draw_style="points")", 1, true, 0, -1},
        {R"(<COLOR_SURFACE_3D draw_style="wireframe" visible="FALSE")", 1, true, 1, -1},
        {R"(<COLOR_SURFACE_3D draw_style="Points")", 1, true, 2, -1},
        {R"(<XY_CURVES_3D)", 1, true, -1, 1024},
        {R"(<XY_CURVES_3D positions_count="16" opacity="0.25")", 0.25f, true, -1, 16},
        {R"(<GRID_3D opacity="0" visible="false")", 0, false, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        const std::string element(c.element);
        // The tag runs from after '<' to the first space: "<GRID_3D opacity…" gives "GRID_3D", and
        // "<XY_CURVES_3D", with no space, gives the rest, "XY_CURVES_3D".
        const std::string tag = element.substr(
            1, element.find(' ') == std::string::npos ? std::string::npos : element.find(' ') - 1);
        ASSERT_TRUE(Build("<VIEW_3D>" + element + "><PROBE/></" + tag + "></VIEW_3D>"));
        // The probe stands inside the object, so its 3D parent is the object under test.
        auto* object = ObjectAt<GUI::OpenGL::I3DObject>(0);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(c.opacity, object->GetOpacity());
        EXPECT_EQ(c.visible, object->IsVisible());
        if (c.drawStyle != -1)
        {
            auto* surface = dynamic_cast<Widgets::C3DColorSurface*>(object);
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(c.drawStyle, surface->GetDrawStyle());
        }
        if (c.positions != -1)
        {
            auto* curves = dynamic_cast<Widgets::C3DXYZCurves*>(object);
            ASSERT_NE(curves, nullptr);
            EXPECT_EQ(c.positions, curves->GetPositionsCount());
        }
    }
}

TEST_F(CSkinUI3DElements, ACurveWithoutColourIsDrawnInTheCurrentTextColour)
{
    // The view's text colour is blue; a text_color on the curve overrides it, and color overrides
    // both.
    const struct
    {
        const char* attributes;
        float r, g, b;
    } cases[] = {
        {"", 0, 0, 1},
        {R"(text_color="#00FF00")", 0, 1, 0},
        {R"(text_color="#00FF00" color="#FF0000")", 1, 0, 0},
    };
    // One context for the whole table: making one is slow.
    CCurrentGLContext context;
    // Each case reparses, so the curve changes while the GL context stays the same.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        ASSERT_TRUE(Build(std::string(R"(<VIEW_3D text_color="#0000FF"><XY_CURVES_3D positions_count="2" )") +
                          c.attributes + "><PROBE/></XY_CURVES_3D></VIEW_3D>"));
        auto* curves = ObjectAt<Widgets::C3DXYZCurves>(0);
        ASSERT_NE(curves, nullptr);
        // The recording must exist before Draw so that the drawing calls are captured; colour
        // components are compared in the 0 to 1 range.
        CGLRecording recording;
        curves->Draw();
        const std::vector<SVertex> vertices = Vertices(recording.Calls());
        ASSERT_FALSE(vertices.empty());
        EXPECT_EQ(c.r, vertices[0].color[0]);
        EXPECT_EQ(c.g, vertices[0].color[1]);
        EXPECT_EQ(c.b, vertices[0].color[2]);
    }
}

// The whole skin, with its model pass, in recording skin data.
class CSkinUI3DViewPoint : public CSkinElementsTest
{
protected:
    // Viewers are recorded as child objects, so the newest one is that of the latest Build.
    CSkin3DViewer* Viewer() { return LastChild<CSkin3DViewer>(); }
    // Kept state is what the persistent dictionary holds, distinct from simply being published.
    bool IsPersistent(const std::string& id)
    {
        return Model().GetPersistentObjectsDictionary().GetObject(id.c_str()) != nullptr;
    }
};

// Only an id together with persistent_viewpoint="true" publishes and keeps the transforms; "yes",
// a missing flag or an empty id do neither.
TEST_F(CSkinUI3DViewPoint, ARotationIsKeptAcrossReopeningOnlyForAPersistentViewWithAnId)
{
    const char* const kTransforms[] = {"transform.tx", "transform.ty", "transform.tz",
                                       "transform.rx", "transform.ry", "transform.rz"};
    const struct
    {
        const char* attributes;
        const char* id;
        bool published;
        bool kept;
    } cases[] = {
        {R"(id="v" persistent_viewpoint="true")", "v", true, true},
        // Each case has an id of its own: the names a skin referred to stay referenced.
        {R"(id="w" persistent_viewpoint="yes")", "w", false, false},
        {R"(id="x")", "x", false, false},
        {R"(persistent_viewpoint="true")", "", false, false},
        {R"(id="" persistent_viewpoint="true")", "", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        const std::string body = std::string("<VIEW_3D ") + c.attributes + "/>";
        ASSERT_TRUE(Build(body));
        ASSERT_NE(Viewer(), nullptr);
        for (const char* name : kTransforms)
        {
            // With id "v" and "transform.rx" this gives "v.transform.rx"; with no id it gives
            // ".transform.rx", which must not exist.
            const std::string id = std::string(c.id) + "." + name;
            EXPECT_EQ(c.published, Exists(id.c_str())) << id;
            EXPECT_EQ(c.kept, IsPersistent(id)) << id;
        }
        // The mouse turns the view as one gesture, which the skin reports only for a view with an id.
        Viewer()->GetCapture().BeginCapture();
        // The skin data is captured only while a viewer with a non-empty id is being turned.
        EXPECT_EQ(*c.id != '\0', data.IsCaptured());
        Viewer()->SetRx(40);
        Viewer()->SetTy(0.5f);
        Viewer()->GetCapture().EndCapture();
        EXPECT_FALSE(data.IsCaptured());
        // The model's state is saved, the skin rebuilt, and the state restored into the new
        // viewer, which shows 40 and 0.5 only when the transforms were kept and 0 otherwise.
        SkinEngine::CSkinModel::CState state;
        Model().StoreState(state);

        ASSERT_TRUE(Build(body));
        ASSERT_NE(Viewer(), nullptr);
        Model().RestoreState(state);
        EXPECT_NEAR(c.kept ? 40.0f : 0.0f, Viewer()->GetRx(), 1e-3);
        EXPECT_NEAR(c.kept ? 0.5f : 0.0f, Viewer()->GetTy(), 1e-3);
    }
}

TEST_F(CSkinUI3DViewPoint, RatiosAndDriverTextsArePublishedWhenReferencedAndNeverKept)
{
    const char* const kNames[] = {"v.x_ratio", "v.y_ratio",  "v.z_ratio",
                                  "v.vendor",  "v.renderer", "v.version"};
    // Without references, none of these names is published, even for a persistent view with an id.
    ASSERT_TRUE(Build(R"(<VIEW_3D id="v" persistent_viewpoint="true"/>)"));
    for (const char* name : kNames)
    {
        EXPECT_FALSE(Exists(name)) << name;
    }
    // The second argument lists the names in EXPOSED_OBJECTS, which is what makes them published.
    ASSERT_TRUE(Build(R"(<VIEW_3D id="v" persistent_viewpoint="true" y_ratio="2"/>)",
                      {"v.x_ratio", "v.y_ratio", "v.z_ratio", "v.vendor", "v.renderer", "v.version"}));
    for (const char* name : kNames)
    {
        EXPECT_TRUE(Exists(name)) << name;
        EXPECT_FALSE(IsPersistent(name)) << name;
    }
    TParam* ratio = Writable("v.y_ratio");
    ASSERT_NE(ratio, nullptr);
    // The published ratio carries the skin's y_ratio, 2, as its value.
    EXPECT_EQ(2.0f, ratio->GetValue());
}

TEST_F(CSkinUI3DViewPoint, ObjectPropertiesArePublishedUnderTheirIds)
{
    // Every object is connected, so that the pass succeeds.
    const bool built = Build(R"(<VIEW_3D>
          <GRID_3D id="g" x_param_info_id="gain.info" y_param_info_id="gain.info" z_param_info_id="gain.info">
            <COLOR_SURFACE_3D id="s" surface_id="map" draw_style="wireframe"/>
          </GRID_3D>
          <XY_CURVES_3D id="c" x_curve_id="curve" y_curve_id="curve" positions_count="20"/></VIEW_3D>)",
                             {"g.opacity", "g.visible", "s.visible", "s.draw_style", "c.positions_count"},
                             R"(<FORMULA_SURFACE id="map" formula="x * y"/>)");
    // The grid reads the fixture's gain.info, the surface the model's added formula surface, and
    // the curves the fixture's curve.
    ASSERT_TRUE(built);
    const struct
    {
        const char* name;
        float value;
    } cases[] = {
        {"g.opacity", 1}, {"g.visible", 1}, {"s.visible", 1}, {"s.draw_style", 1}, {"c.positions_count", 20},
    };
    for (const auto& c : cases)
    {
        TParam* param = Writable(c.name);
        ASSERT_NE(param, nullptr) << c.name;
        EXPECT_EQ(c.value, param->GetValue()) << c.name;
    }
    // Opacities of s and c are not referenced, so they are not published.
    EXPECT_FALSE(Exists("s.opacity"));
    EXPECT_FALSE(Exists("c.opacity"));
}

} // namespace
} // namespace ZindelTesting
