// Value display settings read from element attributes: defaults, each setting's words and numbers, name
// prefixes, the published names, refusals, and the controls whose gestures the skin UI follows.
#include "SkinUIFactoryFixture.h"

#include "core/attributes/CNamedAttributes.h"
#include "datamodel/controls/CCurveViewer.h"
#include "datamodel/controls/CParamControl.h"
#include "datamodel/controls/CParamViewer.h"
#include "datamodel/controls/CSurfaceViewer.h"
#include "datamodel/params/CCaptureParam.h"
#include "skin/model/CSkinModel.h"
#include "skin/model/TypedObjects.h"

#include "skin/ui/SkinBuildSteps.h"
#include "support/AttributesOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
using DataModel::Controls::CParamViewerConfig;
using TValues = TAttributeValues;

// A configuration that remembers the response curve it was last given (-1 before any).
class CRecordingConfig : public CParamViewerConfig
{
public:
    using CParamViewerConfig::CParamViewerConfig;
    // Records the curve before handing it on, so a test can see which curve the settings step
    // chose while the base configuration still applies it; the nullptr case in the response curve
    // test expects 6, so the step sets a curve even when no attribute is given.
    void SetResponseCurve(DataModel::Objects::EParamValueCurve curve) override
    {
        this->curve = curve;
        CParamViewerConfig::SetResponseCurve(curve);
    }
    int curve = -1;
};

// Settings are applied through the fixture's handler to a capture parameter spanning 0 to 10, and
// whatever the step publishes lands in the skin model under the element's id.
class CSkinUIDisplaySettingsTest : public CSkinUIFactoryTest
{
protected:
    // With the range 0 to 10, the linear default maps the value 5 to position 0.5, as the first
    // test checks.
    CSkinUIDisplaySettingsTest()
    {
        param.GetParamInfo().SetMin(0.0f);
        param.GetParamInfo().SetMax(10.0f);
    }
    // The destructor body runs before the members are destroyed, so the model's published
    // properties are disconnected while the parameter and the configuration they wrap still exist.
    ~CSkinUIDisplaySettingsTest() override { Model().DisconnectAll(); }

    // Null both when the name is absent and when it holds an object that is not a writable
    // parameter, which lets a test tell a read-only published value from a writable one.
    SkinEngine::TParam* Writable(const char* name)
    {
        return SkinEngine::GetTypedObject<SkinEngine::TParam>(Model().GetObjectsDictionary(), name, false);
    }
    bool Exists(const char* name) { return Model().GetObjectsDictionary().GetObject(name) != nullptr; }
    // Registering a parameter under the name before the step runs makes the step's own publish of
    // that name be refused.
    void Occupy(const char* name) { Model().AddParam(name, new DataModel::Objects::CCaptureParam(), 1, 1); }
    // A null prefix reads the plain attribute names, just as an empty one does.
    bool Apply(DataModel::Controls::IParamViewerConfig& target, const TValues& values,
               const char* prefix = nullptr)
    {
        return ApplyParamViewerSettings(Handler(), target, Attributes(values), prefix);
    }

    DataModel::Objects::CCaptureParam param;
    CRecordingConfig config{param.GetParamInfo()};
};

TEST_F(CSkinUIDisplaySettingsTest, WithoutAttributesEverySettingReturnsToItsDefault)
{
    DataModel::Controls::CParamControl control(param);
    // Everything a skin could have changed, changed.
    control.SetReverse(true);
    control.SetZoom(3.0f);
    control.SetZoomPosition(0.25f);
    control.SetFixedSteps(true);
    control.SetLogScale(true);
    control.SetResponseCurve(DataModel::Objects::kCurveExp);
    control.SetFineFactor(4);
    EXPECT_TRUE(ApplyParamControlSettings(Handler(), control, Attributes({}), nullptr));
    // The step registers the control with the skin data so its gestures are followed; it is
    // removed here because the control is a local that is destroyed at the end of the test.
    data.RemoveCaptureObject(&control);
    EXPECT_FALSE(control.IsReversed());
    EXPECT_FLOAT_EQ(1.0f, control.GetZoom());
    EXPECT_FLOAT_EQ(0.0f, control.GetZoomPosition());
    EXPECT_FALSE(control.IsFixedSteps());
    EXPECT_FALSE(control.IsLogScale());
    // A steps count of -1 and a fine factor of 10 are what the step restores.
    EXPECT_EQ(-1, control.GetStepsCount());
    EXPECT_EQ(10, control.GetFineFactor());
    // Linear: the middle value sits in the middle.
    EXPECT_FLOAT_EQ(0.5f, control.ValueToPosition(true, 5.0f));
}

// Words are matched exactly: "LOG", "log0", "linear", the empty text and a missing attribute all
// give 6, the linear curve.
TEST_F(CSkinUIDisplaySettingsTest, EachResponseCurveWordGivesItsCurveAndAnyOtherTextTheLinearOne)
{
    const struct
    {
        const char* text;
        int curve;
    } cases[] = {
        {"log3", 0}, {"log2", 1},   {"log1", 2},  {"square_root", 4}, {"log", 5},
        {"exp", 7},  {"square", 8}, {"exp1", 10}, {"exp2", 11},       {"exp3", 12},
        {"", 6},     {"LOG", 6},    {"log0", 6},  {"linear", 6},      {nullptr, 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "<none>");
        // Reset for each case, so a value left by the previous case cannot make this one pass.
        config.curve = -1;
        // The nullptr case leaves the attribute out entirely rather than giving it an empty value.
        EXPECT_TRUE(Apply(config, c.text != nullptr ? TValues{{"response_curve", c.text}} : TValues{}));
        EXPECT_EQ(c.curve, config.curve);
    }
}

// Each target starts with fixed steps, a count of 7 and a zoom position of 0.5, so cases that keep
// the earlier value can be told apart from those that set one; for example positions_count 0 gives
// 1, -3 gives -1, while -1 and "abc" keep 7.
TEST_F(CSkinUIDisplaySettingsTest, SettingsReadTheirWordsExactlyAndNumbersWithDefaults)
{
    using TCheck = std::function<bool(const CParamViewerConfig&)>;
    const struct
    {
        const char* name;
        const char* value;
        TCheck check;
    } cases[] = {
        {"positions_count", "0", [](const CParamViewerConfig& c) { return c.GetStepsCount() == 1; }},
        {"positions_count", "4", [](const CParamViewerConfig& c) { return c.GetStepsCount() == 4; }},
        // -1 is the same as no attribute: the count asked for before stays.
        {"positions_count", "-1", [](const CParamViewerConfig& c) { return c.GetStepsCount() == 7; }},
        {"positions_count", "abc", [](const CParamViewerConfig& c) { return c.GetStepsCount() == 7; }},
        {"positions_count", "-3", [](const CParamViewerConfig& c) { return c.GetStepsCount() == -1; }},
        {"scale", "log", [](const CParamViewerConfig& c) { return c.IsLogScale(); }},
        {"scale", "LOG", [](const CParamViewerConfig& c) { return !c.IsLogScale(); }},
        {"zoom_positions", "false", [](const CParamViewerConfig& c) { return c.IsFixedSteps(); }},
        {"zoom_positions", "no", [](const CParamViewerConfig& c) { return !c.IsFixedSteps(); }},
        {"reverse", "true", [](const CParamViewerConfig& c) { return c.IsReversed(); }},
        {"reverse", "True", [](const CParamViewerConfig& c) { return !c.IsReversed(); }},
        {"zoom", "2.5", [](const CParamViewerConfig& c) { return c.GetZoom() == 2.5f; }},
        {"zoom", "0.5", [](const CParamViewerConfig& c) { return c.GetZoom() == 1.0f; }},
        {"zoom", "abc", [](const CParamViewerConfig& c) { return c.GetZoom() == 1.0f; }},
        {"offset", "0.25", [](const CParamViewerConfig& c) { return c.GetZoomPosition() == 0.25f; }},
        {"offset", "nan", [](const CParamViewerConfig& c) { return c.GetZoomPosition() == 0.5f; }},
        // max_zoom bounds only the published zoom, never the zoom itself.
        {"max_zoom", "2", [](const CParamViewerConfig& c) { return c.GetZoom() == 1.0f; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // A fresh target per case keeps one case's settings from leaking into the next.
        CRecordingConfig target(param.GetParamInfo());
        target.SetFixedSteps(true);
        target.SetStepsCount(7);
        target.SetZoomPosition(0.5f);
        // zoom_positions=false is added to every case, and every case still expects the step to
        // return true.
        EXPECT_TRUE(Apply(target, {{c.name, c.value}, {"zoom_positions", "false"}}));
        // zoom_positions is read once; a case about it gives its own value first.
        if (std::string(c.name) == "zoom_positions")
        {
            EXPECT_TRUE(Apply(target, {{c.name, c.value}}));
        }
        // A zoom below 1 ("0.5") or an unreadable one ends at 1, and an offset of "nan" keeps the
        // earlier 0.5.
        EXPECT_TRUE(c.check(target));
    }
}

// The prefix is put literally before each setting name, dots included: "x_curve.x_" reads
// x_curve.x_response_curve (square, 8), while "y_" finds no y_response_curve and falls back to
// linear, 6.
TEST_F(CSkinUIDisplaySettingsTest, APrefixSelectsItsOwnAttributes)
{
    const TValues values{
        {"response_curve", "exp"}, {"x_response_curve", "log"}, {"x_curve.x_response_curve", "square"}};
    const struct
    {
        const char* prefix;
        int curve;
    } cases[] = {{nullptr, 7}, {"", 7}, {"x_", 5}, {"x_curve.x_", 8}, {"y_", 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.prefix != nullptr ? c.prefix : "<null>");
        // The same configuration is reused; each Apply sets the curve again, which is why the "y_"
        // case goes back to 6.
        EXPECT_TRUE(Apply(config, values, c.prefix));
        EXPECT_EQ(c.curve, config.curve);
    }
}

// Orientation is read from the plain attribute while zooms are read with the viewer's prefix, and
// names are published as the id, a dot, the prefix and the setting.
TEST_F(CSkinUIDisplaySettingsTest, TwoCurveViewersShareOneOrientationAndPublishUnderTheirPrefixes)
{
    Reference({"s.x_curve.orientation", "s.y_curve.orientation", "s.x_curve.x_zoom", "s.y_curve.y_offset",
               "s.orientation", "s.x_zoom"});
    DataModel::Controls::CCurveViewer first(nullptr);
    DataModel::Controls::CCurveViewer second(nullptr);
    const auto attributes = Attributes({{"id", "s"},
                                        {"orientation", "vertical"},
                                        {"x_curve.x_zoom", "3"},
                                        {"y_curve.y_zoom", "2"},
                                        {"x_curve.orientation", "horizontal"}});
    // The first viewer reads x_curve.x_zoom (3) and has no y zoom attribute, so its y zoom stays
    // at 1.
    EXPECT_TRUE(ApplyCurveViewerSettings(Handler(), first, attributes, "x_curve."));
    EXPECT_TRUE(ApplyCurveViewerSettings(Handler(), second, attributes, "y_curve."));
    // Both are vertical from the plain orientation attribute; x_curve.orientation="horizontal"
    // does not change the first viewer.
    EXPECT_TRUE(first.IsVertical());
    EXPECT_TRUE(second.IsVertical());
    EXPECT_FLOAT_EQ(3.0f, first.GetXConfig().GetZoom());
    EXPECT_FLOAT_EQ(1.0f, first.GetYConfig().GetZoom());
    EXPECT_FLOAT_EQ(2.0f, second.GetYConfig().GetZoom());
    for (const char* name :
         {"s.x_curve.orientation", "s.y_curve.orientation", "s.x_curve.x_zoom", "s.y_curve.y_offset"})
    {
        EXPECT_TRUE(Exists(name)) << name;
    }
    // Both names are referenced, yet neither is published, since each viewer publishes only under
    // its own prefix.
    EXPECT_FALSE(Exists("s.orientation"));
    EXPECT_FALSE(Exists("s.x_zoom"));
    // Any other orientation text is horizontal, and it is always set.
    EXPECT_TRUE(
        ApplyCurveViewerSettings(Handler(), first, Attributes({{"orientation", "Vertical"}}), nullptr));
    EXPECT_FALSE(first.IsVertical());
    // The published properties are disconnected before the local viewers go.
    Model().DisconnectAll();
}

// In each case the name the step would publish is occupied first; the step returns false but still
// applies reverse, zoom and scale.
TEST_F(CSkinUIDisplaySettingsTest, ARefusalFailsTheStepWhileEverySettingIsStillApplied)
{
    const struct
    {
        const char* taken;
        const char* prefix;
    } cases[] = {{"k.reverse", nullptr}, {"k.zoom", nullptr}, {"k.x_offset", "x_"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.taken);
        Reference({c.taken});
        Occupy(c.taken);
        CRecordingConfig target(param.GetParamInfo());
        const std::string prefix = c.prefix != nullptr ? c.prefix : "";
        EXPECT_FALSE(Apply(target,
                           {{"id", "k"},
                            {(prefix + "reverse").c_str(), "true"},
                            {(prefix + "zoom").c_str(), "2"},
                            {(prefix + "scale").c_str(), "log"}},
                           c.prefix));
        EXPECT_TRUE(target.IsReversed());
        EXPECT_FLOAT_EQ(2.0f, target.GetZoom());
        EXPECT_TRUE(target.IsLogScale());
        // The published properties go while the configuration they wrap lives.
        Model().Clear();
    }
}

// The fine ratio is read with the prefix, so fine_ratio=7 is ignored under "y_": 3 gives 3, 0 and
// -4 give 1, and unreadable text keeps the default 10.
TEST_F(CSkinUIDisplaySettingsTest, ControlSettingsTakeTheFineRatioPublishTheValueAndFollowGestures)
{
    const struct
    {
        const char* ratio;
        int factor;
    } ratios[] = {{"3", 3}, {"0", 1}, {"-4", 1}, {"abc", 10}};
    for (const auto& c : ratios)
    {
        SCOPED_TRACE(c.ratio);
        DataModel::Controls::CParamControl control(param);
        EXPECT_TRUE(ApplyParamControlSettings(
            Handler(), control, Attributes({{"y_fine_ratio", c.ratio}, {"fine_ratio", "7"}}), "y_"));
        EXPECT_EQ(c.factor, control.GetFineFactor());
        // Unregistered before the loop's control is destroyed.
        data.RemoveCaptureObject(&control);
    }

    Reference({"k.x_value", "k.x_zoom"});
    DataModel::Controls::CParamControl control(param);
    EXPECT_TRUE(
        ApplyParamControlSettings(Handler(), control, Attributes({{"id", "k"}, {"x_zoom", "2"}}), "x_"));
    // The control's value and zoom are published as writable parameters under the id and prefix.
    EXPECT_NE(nullptr, Writable("k.x_value"));
    EXPECT_NE(nullptr, Writable("k.x_zoom"));
    // Nothing is captured until the control starts a gesture; BeginCapture and EndCapture switch
    // the skin data's capture state on and off.
    EXPECT_FALSE(data.IsCaptured());
    control.BeginCapture();
    EXPECT_TRUE(data.IsCaptured());
    control.EndCapture();
    EXPECT_FALSE(data.IsCaptured());

    // A refused value fails the settings; the control is still followed.
    DataModel::Controls::CParamControl other(param);
    Reference({"o.value"});
    Occupy("o.value");
    // The occupied o.value makes the step return false, yet the fine ratio is set and the control
    // is still followed.
    EXPECT_FALSE(
        ApplyParamControlSettings(Handler(), other, Attributes({{"id", "o"}, {"fine_ratio", "2"}}), nullptr));
    EXPECT_EQ(2, other.GetFineFactor());
    other.BeginCapture();
    EXPECT_TRUE(data.IsCaptured());
    other.EndCapture();
    // Both controls are unregistered and the published properties disconnected before the locals
    // are destroyed.
    data.RemoveCaptureObject(&control);
    data.RemoveCaptureObject(&other);
    Model().DisconnectAll();
}

// Only the plain names are read, so reverse applies while x_zoom leaves the zoom at 1.
TEST_F(CSkinUIDisplaySettingsTest, AViewerPublishesItsValueReadOnlyAfterItsUnprefixedSettings)
{
    Reference({"m.value", "m.positions_count"});
    DataModel::Controls::CParamViewer viewer(param);
    EXPECT_TRUE(PublishViewerValue(Handler(), viewer,
                                   Attributes({{"id", "m"}, {"reverse", "true"}, {"x_zoom", "3"}})));
    EXPECT_TRUE(viewer.IsReversed());
    EXPECT_FLOAT_EQ(1.0f, viewer.GetZoom());
    EXPECT_TRUE(Exists("m.value"));
    // m.value exists but is not a writable parameter, while m.positions_count is one.
    EXPECT_EQ(nullptr, Writable("m.value"));
    EXPECT_NE(nullptr, Writable("m.positions_count"));
    Model().DisconnectAll();
}

// Each of the three axes reads its own zoom; the refused s.z_zoom fails the step, while all three
// zooms are still set and s.x_zoom is still published.
TEST_F(CSkinUIDisplaySettingsTest, ASurfaceViewerReadsItsThreeAxesAndFailsWhenOneIsRefused)
{
    Reference({"s.z_zoom", "s.x_zoom"});
    Occupy("s.z_zoom");
    DataModel::Controls::CSurfaceViewer viewer(nullptr);
    EXPECT_FALSE(ApplySurfaceViewerSettings(
        Handler(), viewer, Attributes({{"id", "s"}, {"x_zoom", "2"}, {"y_zoom", "3"}, {"z_zoom", "4"}}),
        nullptr));
    EXPECT_FLOAT_EQ(2.0f, viewer.GetXConfig().GetZoom());
    EXPECT_FLOAT_EQ(3.0f, viewer.GetYConfig().GetZoom());
    EXPECT_FLOAT_EQ(4.0f, viewer.GetZConfig().GetZoom());
    EXPECT_TRUE(Exists("s.x_zoom"));
    Model().DisconnectAll();
}

} // namespace
} // namespace ZindelTesting
