// The published properties of 3D objects and of the 3D view: their descriptions, how writes reach the
// objects, and the view point that is published and kept even when the skin refers to none of it.
#include "SkinElementsFixture.h"
#include "support/AttributesOf.h"

#include "skin/ui/GraphProperties.h"
#include "skin/widgets/C3DObjects.h"
#include "skin/widgets/COpenGLWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
namespace Widgets = DataModel::GUIWidgets;

// A colour surface "s", a 3D curve "c" and a view "v" of a composite scene, published directly, as the 3D
// elements do.
class CSkinUI3DPropertiesTest : public CSkinElementsTest
{
protected:
    // The body runs before the members below are destroyed, so every published property is
    // disconnected while surface, curves and view still exist.
    ~CSkinUI3DPropertiesTest() override { Model().DisconnectAll(); }

    // Each publisher works on the model and its exposure and names its rows after the id in the
    // given attributes, so the id "s" gives rows such as "s.opacity".
    SkinEngine::CPropertyPublisher Publisher(const Containers::CNamedAttributes& attributes)
    {
        return SkinEngine::CPropertyPublisher(Model(), Model().GetExposure(), attributes, nullptr);
    }
    // Publishes surface, curves and view in that order, and the && stops at the first failure, so
    // a refused surface leaves curves and view unpublished. Only the view receives persistentIds,
    // which stays null unless a test passes a context.
    bool PublishAll(SkinEngine::ISkinModelContext* persistentIds = nullptr)
    {
        SkinEngine::CPropertyPublisher surfacePublisher = Publisher(surfaceId);
        SkinEngine::CPropertyPublisher curvesPublisher = Publisher(curvesId);
        SkinEngine::CPropertyPublisher viewPublisher = Publisher(viewId);
        return SkinEngine::Publish3DColorSurfaceProperties(surfacePublisher, surface) &&
               SkinEngine::Publish3DCurvesProperties(curvesPublisher, curves) &&
               SkinEngine::Publish3DViewProperties(viewPublisher, view, persistentIds);
    }

    // These ids prefix each object's rows. In these tests a row appears only after its full name
    // was referenced, apart from the view point kept through Reference3DViewpoint.
    const Containers::CNamedAttributes surfaceId = Attributes({{"id", "s"}});
    const Containers::CNamedAttributes curvesId = Attributes({{"id", "c"}});
    const Containers::CNamedAttributes viewId = Attributes({{"id", "v"}});
    // The surface is built over the model's fallback surface, and the curves take the same
    // fallback curve for both of their inputs.
    Widgets::C3DColorSurface surface{&Model().GetFallbackSurface()};
    Widgets::C3DXYZCurves curves{&Model().GetFallbackCurve(), &Model().GetFallbackCurve()};
    GUI::OpenGL::C3DCompositeObject scene;
    GUI::OpenGL::CGUI3DObjectViewer view{&scene};
};

TEST_F(CSkinUI3DPropertiesTest, EveryRowIsDescribedAsTheSkinSeesIt)
{
    // These are set before publishing, so the rows must read the objects' current state; 0.5, 30
    // and -5 appear as values in the table below.
    surface.SetOpacity(0.5f);
    view.SetRx(30.0f);
    view.SetTz(-5.0f);
    // Only these names are referenced. The five names checked at the end of the test are not
    // referenced, and they must not appear.
    Reference({"s.opacity", "s.visible", "s.draw_style", "c.positions_count", "c.opacity", "v.x_ratio",
               "v.z_ratio", "v.transform.rx", "v.transform.ty", "v.transform.tz"});
    ASSERT_TRUE(PublishAll());
    // 2^31 as a float, the maximum of the positions count row.
    constexpr float k2To31 = 2147483648.0f;
    // One expected description per row. The kind is compared as a raw number, and min, max and
    // value are compared as floats.
    struct SCase
    {
        const char* name;
        int kind;
        float min, max, value;
        // The texts of min and max, or null when the row has none.
        const char* minText;
        const char* maxText;
    } const cases[] = {
        {"s.opacity", 2, 0, 1, 0.5f, nullptr, nullptr},
        {"s.visible", 0, 0, 1, 1, "false", "true"},
        {"s.draw_style", 1, 1, 2, 2, "wireframe", "solid"},
        {"c.positions_count", 1, 0, k2To31, 1024, nullptr, nullptr},
        {"c.opacity", 2, 0, 1, 1, nullptr, nullptr},
        {"v.x_ratio", 2, 0, 1, 1, nullptr, nullptr},
        {"v.z_ratio", 2, 0, 1, 1, nullptr, nullptr},
        {"v.transform.rx", 2, -180, 180, 30, nullptr, nullptr},
        {"v.transform.ty", 2, -10, 10, 0, nullptr, nullptr},
        {"v.transform.tz", 2, -20, 0, -5, nullptr, nullptr},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TParam* property = Writable(c.name);
        ASSERT_NE(property, nullptr);
        const DataModel::Objects::IConstParamInfo& info = property->GetInfo();
        EXPECT_EQ(info.GetKind(), c.kind);
        EXPECT_FLOAT_EQ(info.GetMin(), c.min);
        EXPECT_FLOAT_EQ(info.GetMax(), c.max);
        // The value is held to within 1e-4, while min and max must match exactly.
        EXPECT_NEAR(property->GetValue(), c.value, 1e-4f);
        // Only the visible and draw style rows carry texts: their min and max read as false/true
        // and wireframe/solid, and draw style runs from 1 to 2.
        if (c.minText != nullptr)
        {
            EXPECT_EQ(TextOf(info, c.min), c.minText);
            EXPECT_EQ(TextOf(info, c.max), c.maxText);
        }
    }
    // These rows are either not offered by their object or were not referenced, and neither kind
    // is published.
    for (const char* name : {"s.positions_count", "c.draw_style", "v.y_ratio", "v.transform.rz", "v.opacity"})
    {
        EXPECT_FALSE(Exists(name)) << name;
    }
}

TEST_F(CSkinUI3DPropertiesTest, RendererTextsAreReadOnlyStringsEmptyUntilAContextExists)
{
    // Referenced so the view publishes them. No rendering context is created in this test, so each
    // should read as empty.
    Reference({"v.vendor", "v.renderer", "v.version"});
    ASSERT_TRUE(PublishAll());
    for (const char* name : {"v.vendor", "v.renderer", "v.version"})
    {
        SCOPED_TRACE(name);
        // Each is found as a constant string but not as a writable string, so the skin can read
        // these names and cannot set them.
        auto* text = GetTypedObject<SkinEngine::TConstString>(Model().GetObjectsDictionary(), name, false);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(GetTypedObject<SkinEngine::TString>(Model().GetObjectsDictionary(), name, false), nullptr);
        EXPECT_STREQ(text->GetInfo().GetName(), name);
        const char* value = text->GetValue();
        // A null value and an empty text are both accepted as having no renderer yet.
        EXPECT_TRUE(value == nullptr || *value == '\0') << value;
    }
}

TEST_F(CSkinUI3DPropertiesTest, WritesReachTheObjectsHeldToTheirRanges)
{
    // Writes run in table order on the same objects, so each NaN case reads back the value the
    // case before left behind: NaN leaves a row unchanged.
    Reference({"s.opacity", "s.visible", "s.draw_style", "c.positions_count", "v.transform.rx",
               "v.transform.tz", "v.x_ratio"});
    ASSERT_TRUE(PublishAll());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        const char* name;
        float written;
        float expected;
    } const cases[] = {
        // A quarter turn written in degrees reads back in degrees.
        {"v.transform.rx", 90, 90},    {"v.transform.rx", 1000, 180},
        {"v.transform.rx", nan, 180},  {"v.transform.tz", 5, 0},
        {"v.transform.tz", -inf, -20}, {"v.x_ratio", 0.25f, 0.25f},
        {"v.x_ratio", nan, 0.25f},     {"s.opacity", 0.5f, 0.5f},
        {"s.opacity", 3, 1},           {"s.opacity", nan, 1},
        {"s.visible", 0, 0},           {"s.visible", nan, 0},
        {"s.visible", 1, 1},           {"s.draw_style", 1, 1},
        {"s.draw_style", 0, 1},        {"s.draw_style", 9, 2},
        {"c.positions_count", 64, 64}, {"c.positions_count", -1, 0},
        {"c.positions_count", nan, 0}, {"c.positions_count", 2147483648.0f, 2147483647.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " <- " + std::to_string(c.written));
        TParam* property = Writable(c.name);
        ASSERT_NE(property, nullptr);
        // Clamping examples: rx 1000 becomes 180, tz 5 becomes the max 0 and -inf the min -20,
        // draw style 0 and 9 become 1 and 2, and positions -1 becomes 0.
        property->SetValue(c.written);
        // 2147483647.0f rounds to the same float as 2^31, so this readback cannot show the integer
        // clamp; the count check after the loop does.
        EXPECT_FLOAT_EQ(property->GetValue(), c.expected);
    }
    // Each object keeps the last write to its row: rx stays 180 after 1000 and NaN, tz is -20,
    // opacity is 1, draw style is 2 (solid), and the count is clamped to the largest int.
    EXPECT_NEAR(view.GetRx(), 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(view.GetTz(), -20.0f);
    EXPECT_FLOAT_EQ(surface.GetOpacity(), 1.0f);
    EXPECT_EQ(surface.GetDrawStyle(), Widgets::k3DDrawSolid);
    EXPECT_EQ(curves.GetPositionsCount(), 2147483647);
}

TEST_F(CSkinUI3DPropertiesTest, TheViewPointOfAPersistentViewIsPublishedAndSavedUnreferenced)
{
    // Marks the transform of view v for publishing without any of its names being referenced.
    SkinEngine::Reference3DViewpoint(Model().GetExposure(), "v");
    // Nothing for a view without an id.
    SkinEngine::Reference3DViewpoint(Model().GetExposure(), "");
    SkinEngine::Reference3DViewpoint(Model().GetExposure(), nullptr);
    // The model factory is passed as the persistent-ids context, and the view publishes its six
    // transform rows.
    ASSERT_TRUE(PublishAll(&Handler().GetModelFactory()));
    const char* const transform[] = {"v.transform.tx", "v.transform.ty", "v.transform.tz",
                                     "v.transform.rx", "v.transform.ry", "v.transform.rz"};
    for (const char* name : transform)
    {
        EXPECT_NE(Writable(name), nullptr) << name;
    }
    // The ratios are not part of the view point, so they stay unpublished.
    EXPECT_FALSE(Exists("v.x_ratio"));
    // The empty id made no row with an empty prefix.
    EXPECT_FALSE(Exists(".transform.rx"));
    // The listed ids become persistent when the skin is built.
    Handler().Build();
    for (const char* name : transform)
    {
        // After the build, the same six names are found in the persistent dictionary.
        EXPECT_NE(Model().GetPersistentObjectsDictionary().GetObject(name), nullptr) << name;
    }
}

} // namespace
} // namespace ZindelTesting
