// The properties that skins publish of what they build: which names are published, their descriptions,
// how writes convert and notify, refusals, and what is left after the model disconnects everything.
#include "SkinUIFactoryFixture.h"
#include "SkinWindowFixture.h"
#include "support/AllocationCounter.h"
#include "support/AttributesOf.h"

#include "core/attributes/CNamedAttributes.h"
#include "datamodel/controls/CCurveViewer.h"
#include "datamodel/controls/CParamControl.h"
#include "datamodel/params/CCaptureParam.h"
#include "graphics/CColorDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetLayoutCell.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/TypedObjects.h"
#include "skin/ui/SkinBuildSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using SkinEngine::GetTypedObject;
using SkinEngine::TConstParam;
using SkinEngine::TParam;

// One of every object whose properties a skin can publish, built directly.
class CSkinUIPublishTest : public CSkinUIFactoryTest
{
protected:
    // Gives each object a value of its own, so that every published default in the tables can be
    // traced. Param 5 on 0 to 10 reads as 0.5 through the control, the hidden cell gives visible
    // 0, and internal align (0, 2) gives internal h 0 and internal v 2.
    CSkinUIPublishTest()
    {
        DataModel::Objects::CParamInfo& info = param.GetParamInfo();
        info.SetMin(0.0f);
        info.SetMax(10.0f);
        param.SetValue(5.0f);
        widget.SetOpacity(0.25f);
        cell.SetWidgetShown(false);
        options.SetHAlign(2);
        options.SetFlex(2.0f);
        group.SetInternalAlign(0, 2);
    }
    // The destructor body runs before the members are destroyed, so the published wrappers are
    // disconnected while param, widget and the rest still exist.
    ~CSkinUIPublishTest() override { Model().DisconnectAll(); }

    // Finds only writable properties: a read-only one, such as window.loaded, gives null here but
    // is found by Readable.
    TParam* Writable(const char* name)
    {
        return GetTypedObject<TParam>(Model().GetObjectsDictionary(), name, false);
    }
    TConstParam* Readable(const char* name)
    {
        return GetTypedObject<TConstParam>(Model().GetObjectsDictionary(), name, false);
    }
    // Takes the name with a plain parameter, so that a publication under it is refused.
    void Occupy(const char* name) { Model().AddParam(name, new DataModel::Objects::CCaptureParam(), 1, 1); }

    // The parameter the control drives, and the one the control value and meter value follow.
    DataModel::Objects::CCaptureParam param;
    DataModel::Controls::CParamControl control{param};
    DataModel::Controls::CCurveViewer curveViewer{nullptr};
    GUI::LightWidgets::CGraphicsLightWidget widget{
        new Graphics::CColorDrawer(Graphics::CColor(1, 2, 3), true), 1};
    GUI::CLightWidgetLayoutCell cell{widget, 1, 2, 3, Layout::kLayoutVertical};
    // The table expects 3, 4 and 5 here as the h margin, v margin and spacing.
    Layout::CGroupLayoutCell group{0, 0, 3, 4, 5, Layout::kLayoutHorizontal};
    Layout::CLayoutOptions options;
};

TEST_F(CSkinUIPublishTest, EveryRowIsDescribedAsTheSkinSeesIt)
{
    // Only referenced names are published, so every row of the table is listed here first.
    Reference({"window.opacity",
               "window.loaded",
               "w.enabled",
               "w.mouse_over",
               "w.focus",
               "w.opacity",
               "w.visible",
               "w.h_align",
               "w.v_align",
               "w.flex",
               "g.h_margin",
               "g.v_margin",
               "g.internal_h_align",
               "g.internal_v_align",
               "g.display",
               "g.layout_type",
               "g.spacing",
               "k.value",
               "k.x_reverse",
               "k.x_positions_count",
               "k.x_zoom",
               "k.x_offset",
               "c.x_curve.orientation",
               "m.value"});
    // Changed before publication: each row's default is the object's value at the moment it is
    // published, as 0.5 shows.
    window.SetOpacity(0.5f);
    control.SetStepsCount(3);
    const auto w = Attributes({{"id", "w"}});
    const auto g = Attributes({{"id", "g"}, {"min_h_margin", "-5"}, {"max_h_margin", "50"}});
    // x_max_zoom wins over max_zoom for the x_ prefix: the table expects k.x_zoom to have a
    // maximum of 4, not 7.
    const auto k = Attributes({{"id", "k"}, {"x_max_zoom", "4"}, {"max_zoom", "7"}});
    SkinEngine::CSkinUIElementsHandler& handler = Handler();
    ASSERT_TRUE(PublishWindowProperties(handler, window));
    ASSERT_TRUE(handler.GetModelFactory().ReadEnabledAttribute(widget, w, nullptr));
    ASSERT_TRUE(PublishWidgetProperties(handler, widget, w));
    ASSERT_TRUE(PublishWidgetVisibility(handler, cell, w));
    ASSERT_TRUE(PublishLayoutOptions(handler, &options, w));
    ASSERT_TRUE(PublishGroupLayoutProperties(handler, group, g));
    ASSERT_TRUE(PublishControlValue(handler, control, k, nullptr));
    ASSERT_TRUE(handler.GetModelFactory().ReadReverseAttribute(control, k, "x_"));
    ASSERT_TRUE(PublishDisplaySettings(handler, control, k, "x_"));
    // The prefix goes between the id and the property, giving c.x_curve.orientation.
    ASSERT_TRUE(PublishCurveOrientation(handler, curveViewer, Attributes({{"id", "c"}}), "x_curve."));
    ASSERT_TRUE(PublishMeterValue(handler, control, Attributes({{"id", "m"}})));

    static const struct
    {
        const char* name;
        bool writable;
        const char* title;
        int kind;
        float min, max, defaultValue;
        const char* minText;
        const char* maxText;
    } kRows[] = {
        {"window.opacity", true, "Window Opacity", 2, 0, 1, 0.5f, "0.00", "1.00"},
        {"window.loaded", false, "Window Loaded", 0, 0, 1, 0, "Not loaded", "Loaded"},
        {"w.enabled", true, "w.enabled", 0, 0, 1, 1, "disabled", "enabled"},
        {"w.mouse_over", false, "w.mouse_over", 0, 0, 1, 0, "0.00", "1.00"},
        {"w.focus", true, "w.focus", 0, 0, 1, 0, "0.00", "1.00"},
        {"w.opacity", true, "w.opacity", 2, 0, 1, 0.25f, "0.00", "1.00"},
        {"w.visible", true, "w.visible", 0, 0, 1, 0, "Hide", "Show"},
        {"w.h_align", true, "H Align", 1, 0, 2, 2, "left", "right"},
        {"w.v_align", true, "V Align", 1, 0, 2, 1, "top", "bottom"},
        {"w.flex", true, "Flex", 2, 0, 100, 2, "0", "100"},
        {"g.h_margin", true, "H Margin", 1, -5, 50, 3, "-5", "50"},
        {"g.v_margin", true, "V Margin", 1, -100, 100, 4, "-100", "100"},
        {"g.internal_h_align", true, "Internal H-Align", 1, 0, 2, 0, "left", "right"},
        {"g.internal_v_align", true, "Internal V-Align", 1, 0, 2, 2, "top", "bottom"},
        {"g.display", true, "Display", 0, 0, 1, 1, "false", "true"},
        {"g.layout_type", true, "Layout", 1, 0, 2, 0, "horizontal", "stack"},
        {"g.spacing", true, "Spacing", 1, -100, 100, 5, "-100", "100"},
        {"k.value", true, "k.value", 1, 0, 1, 0.5f, "0.00", "1.00"},
        {"k.x_reverse", true, "k.x_reverse", 0, 0, 1, 0, "normal", "reverse"},
        {"k.x_positions_count", true, "k.x_positions_count", 1, 0, 1, 3, "0.00", "1.00"},
        {"k.x_zoom", true, "k.x_zoom", 2, 1, 4, 1, "1.00", "4.00"},
        {"k.x_offset", true, "k.x_offset", 2, 0, 1, 0, "0.00", "1.00"},
        {"c.x_curve.orientation", true, "c.x_curve.orientation", 0, 0, 1, 0, "horizontal", "vertical"},
        {"m.value", false, "m.value", 2, 0, 1, 0.5f, "0.00", "1.00"},
    };
    // For each row, the description's default and the current value must both match. The min and
    // max texts come from TextOf at the described range ends.
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(row.name);
        TConstParam* property = Readable(row.name);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(Writable(row.name) != nullptr, row.writable);
        const auto& info = property->GetInfo();
        EXPECT_STREQ(info.GetName(), row.title);
        EXPECT_EQ(info.GetKind(), row.kind);
        EXPECT_FLOAT_EQ(info.GetMin(), row.min);
        EXPECT_FLOAT_EQ(info.GetMax(), row.max);
        EXPECT_FLOAT_EQ(info.GetDefault(), row.defaultValue);
        EXPECT_FLOAT_EQ(property->GetValue(), row.defaultValue);
        EXPECT_EQ(TextOf(info, row.min), row.minText);
        EXPECT_EQ(TextOf(info, row.max), row.maxText);
    }
}

// w.mouse_over is not referenced, so it is absent. A name under another id does not match w.
TEST_F(CSkinUIPublishTest, OnlyReferencedNamesOrCompanionsArePublished)
{
    // The companions publish the property they describe; a name for another id publishes nothing here.
    Reference({"w.focus.info", "w.opacity.max", "other.mouse_over"});
    ASSERT_TRUE(PublishWidgetProperties(Handler(), widget, Attributes({{"id", "w"}})));
    EXPECT_EQ(Readable("w.mouse_over"), nullptr);
    EXPECT_NE(Model().GetObjectsDictionary().GetObject("w.focus.info"), nullptr);
    EXPECT_NE(Readable("w.opacity.max"), nullptr);
    EXPECT_EQ(Readable("other.mouse_over"), nullptr);
}

TEST_F(CSkinUIPublishTest, AnElementWithoutIdPublishesNothingAndAllocatesNothing)
{
    // ".opacity" is what a widget with an empty id would be named.
    Reference({".opacity", ".mouse_over", ".value", "p.opacity"});
    // A missing id and an empty id behave alike. No property is published, even though ".opacity"
    // is referenced, and the thread makes no heap allocation during the three steps.
    for (const auto& attributes : {Attributes({}), Attributes({{"id", ""}})})
    {
        const long before = ThreadAllocations();
        EXPECT_TRUE(PublishWidgetProperties(Handler(), widget, attributes));
        EXPECT_TRUE(PublishControlValue(Handler(), control, attributes, nullptr));
        EXPECT_TRUE(PublishGroupLayoutProperties(Handler(), group, attributes));
        EXPECT_EQ(ThreadAllocations(), before);
    }
    for (const char* name : {".opacity", ".mouse_over", ".value", "p.opacity"})
    {
        EXPECT_EQ(Readable(name), nullptr) << name;
    }
}

TEST_F(CSkinUIPublishTest, UnreferencedNamesCostNoAllocation)
{
    // Only a name under id "w" is referenced, so none of the long id's names are wanted. The steps
    // must decide this without allocating.
    Reference({"w.visible"});
    const auto attributes = Attributes({{"id", "a-rather-long-element-identifier-of-a-skin"}});
    const long before = ThreadAllocations();
    EXPECT_TRUE(PublishWidgetProperties(Handler(), widget, attributes));
    EXPECT_TRUE(PublishGroupLayoutProperties(Handler(), group, attributes));
    EXPECT_TRUE(PublishDisplaySettings(Handler(), control, attributes, "x_curve.y_"));
    EXPECT_EQ(ThreadAllocations(), before);
}

// Each case writes through the property and reads the value back through the wrapped object, so
// the conversion and clamping are what the object kept.
TEST_F(CSkinUIPublishTest, WritesConvertToTheWrappedType)
{
    Reference({"w.visible", "g.h_margin", "g.internal_h_align", "g.layout_type", "k.x_zoom",
               "k.x_positions_count"});
    const auto g = Attributes({{"id", "g"}});
    const auto k = Attributes({{"id", "k"}});
    ASSERT_TRUE(PublishWidgetVisibility(Handler(), cell, Attributes({{"id", "w"}})));
    ASSERT_TRUE(PublishGroupLayoutProperties(Handler(), group, g));
    ASSERT_TRUE(PublishDisplaySettings(Handler(), control, k, "x_"));
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    static const struct
    {
        const char* name;
        float written;
        float read;
    } kCases[] = {
        {"w.visible", 0.4f, 1},
        {"w.visible", kNaN, 0},
        {"w.visible", -kInf, 1},
        {"g.h_margin", -1.7f, -1},
        {"g.h_margin", 1e30f, 2147483648.0f},
        {"g.h_margin", -kInf, -2147483648.0f},
        {"g.h_margin", kNaN, 0},
        // Enumerations keep to the values they name.
        {"g.internal_h_align", 1e30f, 2},
        {"g.internal_h_align", -3.5f, 0},
        {"g.internal_h_align", 1.9f, 1},
        {"g.layout_type", kInf, 2},
        {"g.layout_type", kNaN, 0},
        {"k.x_positions_count", 5, 5},
        // The zoom keeps itself at least 1; the description's range clamps nothing.
        {"k.x_zoom", 0.5f, 1},
        {"k.x_zoom", 25, 25},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(std::string(c.name) + " <- " + std::to_string(c.written));
        TParam* property = Writable(c.name);
        ASSERT_NE(property, nullptr);
        property->SetValue(c.written);
        EXPECT_FLOAT_EQ(property->GetValue(), c.read);
    }
    // The last writes, 1.9 and NaN, reached the group itself, not only the property.
    EXPECT_EQ(group.GetInternalHAlign(), 1);
    EXPECT_EQ(group.GetHMargin(), 0);
}

TEST_F(CSkinUIPublishTest, PositionsCountReadsThePositionsTheZoomShows)
{
    // The cases fit (count - 1) * zoom + 1: (5 - 1) * 2 + 1 = 9, and (2 - 1) * 2 + 1 = 3.
    Reference({"k.positions_count", "k.zoom"});
    ASSERT_TRUE(PublishDisplaySettings(Handler(), control, Attributes({{"id", "k"}}), nullptr));
    // As a skin leaves it by default: the zoom multiplies the positions.
    control.SetFixedSteps(false);
    TParam* count = Writable("k.positions_count");
    count->SetValue(5);
    Writable("k.zoom")->SetValue(2);
    EXPECT_FLOAT_EQ(count->GetValue(), 9);
    // Continuous stays -1 whatever the zoom.
    count->SetValue(-1);
    EXPECT_FLOAT_EQ(count->GetValue(), -1);
    count->SetValue(2);
    EXPECT_FLOAT_EQ(count->GetValue(), 3);
}

TEST_F(CSkinUIPublishTest, RowsWithoutEventNotifyEveryWriteRowsWithOneOnlyThroughIt)
{
    // flex and spacing have no change event on their objects, while opacity and the control value
    // do.
    Reference({"w.flex", "w.opacity", "g.spacing", "k.value"});
    const auto w = Attributes({{"id", "w"}});
    ASSERT_TRUE(PublishLayoutOptions(Handler(), &options, w));
    ASSERT_TRUE(PublishWidgetProperties(Handler(), widget, w));
    ASSERT_TRUE(PublishGroupLayoutProperties(Handler(), group, Attributes({{"id", "g"}})));
    ASSERT_TRUE(PublishControlValue(Handler(), control, Attributes({{"id", "k"}}), nullptr));
    CEventCount flex(Writable("w.flex")->GetValueChangedEvent());
    CEventCount opacity(Writable("w.opacity")->GetValueChangedEvent());
    CEventCount spacing(Writable("g.spacing")->GetValueChangedEvent());
    CEventCount value(Writable("k.value")->GetValueChangedEvent());

    Writable("w.flex")->SetValue(3);
    Writable("w.flex")->SetValue(3);
    options.SetFlex(4);
    // Both writes of 3 notified even though the value did not change. The direct SetFlex was not
    // seen.
    EXPECT_EQ(flex.count, 2);
    group.SetSpacing(9);
    EXPECT_EQ(spacing.count, 0);
    // Without notifying, the spacing property still reads the group's live value.
    EXPECT_FLOAT_EQ(Writable("g.spacing")->GetValue(), 9);

    Writable("w.opacity")->SetValue(0.25f);
    // Writing the current opacity, 0.25, notifies nothing. The write of 0.75 and the direct
    // SetOpacity notify once each.
    EXPECT_EQ(opacity.count, 0);
    Writable("w.opacity")->SetValue(0.75f);
    widget.SetOpacity(0.5f);
    EXPECT_EQ(opacity.count, 2);

    param.SetValue(8);
    EXPECT_EQ(value.count, 1);
    // A direct parameter change notifies through the control: 8 on 0 to 10 reads as 0.8.
    EXPECT_FLOAT_EQ(Writable("k.value")->GetValue(), 0.8f);
}

TEST_F(CSkinUIPublishTest, TheControlValueFollowsAndDrivesTheControlsGesture)
{
    Reference({"k.value"});
    ASSERT_TRUE(PublishControlValue(Handler(), control, Attributes({{"id", "k"}}), nullptr));
    TParam* value = Writable("k.value");
    // Capture passes both ways: the property captures the control and the parameter, and a capture
    // begun on the control shows on the property.
    value->BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_TRUE(value->IsCaptured());
    value->SetValue(0.2f);
    // 0.2 on the 0 to 10 parameter is 2.
    EXPECT_FLOAT_EQ(param.GetValue(), 2);
    value->EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_FALSE(value->IsCaptured());
    control.BeginCapture();
    EXPECT_TRUE(value->IsCaptured());
    control.EndCapture();
    EXPECT_FALSE(value->IsCaptured());
}

TEST_F(CSkinUIPublishTest, ARefusedNameFailsTheStepAndStopsOnlyTheOrderedGroups)
{
    Reference({"w.mouse_over", "w.focus", "w.opacity", "o.h_align", "o.v_align", "o.flex", "g.h_margin",
               "g.display", "g.layout_type", "g.spacing", "k.positions_count", "k.zoom", "k.offset"});
    // Each of the four steps meets one occupied name.
    Occupy("w.focus");
    Occupy("o.v_align");
    Occupy("g.display");
    Occupy("k.zoom");
    EXPECT_FALSE(PublishWidgetProperties(Handler(), widget, Attributes({{"id", "w"}})));
    EXPECT_FALSE(PublishLayoutOptions(Handler(), &options, Attributes({{"id", "o"}})));
    EXPECT_FALSE(PublishGroupLayoutProperties(Handler(), group, Attributes({{"id", "g"}})));
    EXPECT_FALSE(PublishDisplaySettings(Handler(), control, Attributes({{"id", "k"}}), nullptr));
    static const struct
    {
        // Names before the refused one stay published. Widget properties, layout options and group
        // properties stop at the refusal. Display settings go on past k.zoom and still publish
        // k.offset.
        const char* name;
        bool published;
    } kAfter[] = {
        {"w.mouse_over", true}, {"w.opacity", false},        {"o.h_align", true},
        {"o.flex", false},      {"g.h_margin", true},        {"g.layout_type", false},
        {"g.spacing", false},   {"k.positions_count", true}, {"k.offset", true},
    };
    for (const auto& row : kAfter)
    {
        EXPECT_EQ(Readable(row.name) != nullptr, row.published) << row.name;
    }
    // The refused wrappers stay with the model until it is cleared, after the objects they wrapped are
    // gone (the fixture's order); disconnecting everything must reach them too, which ASan checks.
    // The occupant stays what it was.
    EXPECT_FLOAT_EQ(Readable("k.zoom")->GetInfo().GetMax(), 0);
}

TEST_F(CSkinUIPublishTest, AfterDisconnectAllPropertiesReadTheirDefaultsAndWritesReachNothing)
{
    Reference({"w.opacity", "g.h_margin", "k.value", "m.value"});
    ASSERT_TRUE(PublishWidgetProperties(Handler(), widget, Attributes({{"id", "w"}})));
    ASSERT_TRUE(PublishGroupCellProperties(Handler(), group, Attributes({{"id", "g"}})));
    ASSERT_TRUE(PublishControlValue(Handler(), control, Attributes({{"id", "k"}}), nullptr));
    ASSERT_TRUE(PublishMeterValue(Handler(), control, Attributes({{"id", "m"}})));
    // Set before disconnecting, so the read of 0.25 afterwards shows the property's own default
    // rather than the widget's value.
    widget.SetOpacity(0.9f);
    Model().DisconnectAll();
    CEventCount meter(Readable("m.value")->GetValueChangedEvent());
    // After DisconnectAll, the meter neither notifies nor follows: it keeps 0.5 from publication,
    // although param moved to 1.
    param.SetValue(1);
    EXPECT_EQ(meter.count, 0);
    EXPECT_FLOAT_EQ(Readable("m.value")->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(Writable("w.opacity")->GetValue(), 0.25f);
    Writable("w.opacity")->SetValue(0.1f);
    Writable("g.h_margin")->SetValue(40);
    Writable("k.value")->SetValue(1);
    // None of the three writes reached its object. param stays at the 1 set directly; a write of 1
    // through k.value would have made it 10.
    EXPECT_FLOAT_EQ(widget.GetOpacity(), 0.9f);
    EXPECT_EQ(group.GetHMargin(), 3);
    EXPECT_FLOAT_EQ(param.GetValue(), 1);
    EXPECT_FALSE(param.IsCaptured());
}

} // namespace

// The window's own properties, through skins the window loads.
class CSkinWindowPublishTest : public CSkinWindowTest
{
};

// The skin exposes both names. "50%" is read as 0.5, which becomes both the opacity's default and
// its value. window.loaded is read-only, so Param cannot find it, while the const lookup can. It
// reads 1 once the skin has loaded.
TEST_F(CSkinWindowPublishTest, WindowOpacityAndLoadedComeWithSkinWhenReferenced)
{
    const std::string referring =
        WriteSkin(R"(<MODEL><EXPOSED_OBJECTS object_ids="window.opacity;window.loaded"/></MODEL>)",
                  R"(window.opacity="50%")");
    ASSERT_TRUE(Open(referring));
    TParam* opacity = Param("window.opacity");
    auto* loaded = Zindel::SkinEngine::GetTypedObject<Zindel::SkinEngine::TConstParam>(
        Model().GetObjectsDictionary(), "window.loaded", false);
    ASSERT_NE(opacity, nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Param("window.loaded"), nullptr);
    EXPECT_FLOAT_EQ(opacity->GetInfo().GetDefault(), 0.5f);
    EXPECT_FLOAT_EQ(opacity->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(loaded->GetValue(), 1);
    {
        CEventCount written(opacity->GetValueChangedEvent());
        // A write sets the window's opacity and notifies once.
        opacity->SetValue(0.3f);
        EXPECT_FLOAT_EQ(window->GetOpacity(), 0.3f);
        EXPECT_EQ(written.count, 1);
    }

    // A window that never loaded a skin referring to the name.
    window = std::make_unique<Zindel::SkinEngine::CGUISkinWindow>();
    // The new window's skin does not expose the name, so nothing is published, yet the attribute
    // still sets the opacity.
    ASSERT_TRUE(Open(WriteSkin("", R"(window.opacity="0.4")")));
    EXPECT_EQ(Param("window.opacity"), nullptr);
    EXPECT_FLOAT_EQ(window->GetOpacity(), 0.4f);
}

} // namespace ZindelTesting
