// The pad and parameter text elements: which parameters they drive, what they warn about, their state
// colours, sizes and mouse sensitivity, and the scratch pad's published drag ranges.
#include "SkinElementsFixture.h"
#include "support/RecordingSurface.h"

#include "graphics/PushableWidgetState.h"
#include "skin/widgets/CGUIImageParamJoystick.h"
#include "skin/widgets/CGUIParamMouseCoordinates.h"
#include "skin/widgets/CGUIParamTextControl.h"
#include "skin/widgets/CGUIParamTextWidget.h"
#include "skin/widgets/CGUIXYZoomSelector.h"
#include "skin/widgets/CParamScratchPad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ZindelTesting
{
namespace
{

using namespace Zindel;
namespace Widgets = DataModel::GUIWidgets;
namespace State = Widgets::PushableWidget;

// Three parameters of 0 to 10 besides the fixture's own.
const char* const kPadModel = R"(<PARAM id="x" min="0" max="10"/><PARAM id="y" min="0" max="10"/>)"
                              R"(<PARAM id="z" min="0" max="10"/>)";

// Adds three helpers to the element fixture: builds over the x, y and z model, a count of warnings
// ending with a given text, and a check of which model parameter a control drives.
class CSkinUIPadElementsTest : public CSkinElementsTest
{
protected:
    bool BuildPads(const std::string& body, std::initializer_list<const char*> referenced = {})
    {
        // Forwards to the fixture's Build with kPadModel as the model, so every pad test has x, y
        // and z (each 0 to 10) to connect to.
        return Build(body, referenced, kPadModel);
    }
    // The warnings that end with the text, each checked to start with the skin's path.
    int Warnings(const std::string& text) const
    {
        // Counts only the messages that end with the text; a message that does not match is not
        // checked at all.
        int count = 0;
        for (const auto& [type, message] : Messages())
        {
            // The size check comes first because the unsigned subtraction would wrap for a shorter
            // message, and compare would then throw std::out_of_range.
            if (message.size() >= text.size() &&
                message.compare(message.size() - text.size(), text.size(), text) == 0)
            {
                EXPECT_EQ(type, Core::IMessageLog::kWarning);
                // The remaining prefix must equal the skin path exactly. For a path "a.xml", only
                // "a.xml, not connected to any parameter (x or y)" counts.
                EXPECT_EQ(message.substr(0, message.size() - text.size()), file);
                ++count;
            }
        }
        return count;
    }
    // Whether the control drives the model parameter of that name (else it stays on the placeholder).
    bool Drives(DataModel::Controls::CParamControl& control, const char* id)
    {
        // A name the model does not know gives null and counts as not driven.
        TParam* param = Writable(id);
        // A control left on the model's fallback parameter is reported as not driving, and it is
        // never moved.
        if (param == nullptr || &control.GetControlledParam() == &Model().GetFallbackParam())
        {
            return false;
        }
        // Moves the control to both ends. On a 0 to 10 parameter, position 1 must give 10 and
        // position 0 must give 0. A control that drives another parameter, or maps positions
        // differently, fails. The parameter is left at 0 afterwards.
        control.SetPosition(1.0f);
        const bool moved = param->GetValue() == 10.0f;
        control.SetPosition(0.0f);
        return moved && param->GetValue() == 0.0f;
    }
};

// Each case checks both warning texts. A pad that warns with the wrong axis list therefore fails
// twice: once for a missing warning and once for an extra one. Naming any single axis is enough to
// silence the warning.
TEST_F(CSkinUIPadElementsTest, PadsWithoutAnyParameterWarnAndStillBuild)
{
    const std::string xy = ", not connected to any parameter (x or y)";
    const std::string xyz = ", not connected to any parameter (x, y or z)";
    struct SCase
    {
        const char* element;
        int xyWarnings, xyzWarnings;
    } const cases[] = {
        {"<XY_PARAM_PAD/>", 1, 0},
        {R"(<XY_PARAM_PAD y_param_id="y"/>)", 0, 0},
        {"<XYZ_PARAM_SCRATCH_PAD/>", 0, 1},
        {R"(<XYZ_PARAM_SCRATCH_PAD z_param_id="z"/>)", 0, 0},
        {"<XYZ_IMAGE_PARAM_JOYSTICK/>", 0, 1},
        {R"(<XYZ_IMAGE_PARAM_JOYSTICK x_param_id="x"/>)", 0, 0},
        // The zoom selector's controls are each optional: nothing is said about missing ones.
        {"<XY_ZOOM_SELECT_PAD/>", 0, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        EXPECT_TRUE(BuildPads(c.element));
        // Every build must leave exactly one widget, so the widgets of earlier cases must not pile
        // up across Build calls.
        EXPECT_EQ(data.widgets.size(), 1u);
        EXPECT_EQ(Warnings(xy), c.xyWarnings);
        EXPECT_EQ(Warnings(xyz), c.xyzWarnings);
    }
}

TEST_F(CSkinUIPadElementsTest, EachAxisDrivesOnlyTheParameterItNames)
{
    ASSERT_TRUE(BuildPads(R"(<XY_PARAM_PAD y_param_id="y"/>)"));
    // With only y named, the x control must stay on the fallback parameter and not fall on x by
    // default.
    auto* pad = Last<Widgets::CGUIParamMouseCoordinates>();
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(Drives(pad->GetXControl(), "x"));
    EXPECT_TRUE(Drives(pad->GetYControl(), "y"));

    ASSERT_TRUE(
        BuildPads(R"(<XY_ZOOM_SELECT_PAD x_param_id="x" y_zoom_param_id="y" x_offset_param_id="z"/>)"));
    auto* selector = Last<Widgets::CGUIXYZoomSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(Drives(selector->GetXControl(), "x"));
    EXPECT_TRUE(Drives(selector->GetYZoomControl(), "y"));
    EXPECT_TRUE(Drives(selector->GetXOffsetControl(), "z"));
    // Unnamed selector controls are compared by address with the fallback, because Drives would
    // only return false for them.
    EXPECT_EQ(&selector->GetYControl().GetControlledParam(), &Model().GetFallbackParam());
    EXPECT_EQ(&selector->GetXZoomControl().GetControlledParam(), &Model().GetFallbackParam());
    EXPECT_EQ(&selector->GetYOffsetControl().GetControlledParam(), &Model().GetFallbackParam());
}

TEST_F(CSkinUIPadElementsTest, AScratchPadWithoutZHasNoZGestureButKeepsItsZRange)
{
    ASSERT_TRUE(BuildPads(
        R"(<XYZ_PARAM_SCRATCH_PAD x_param_id="x" y_param_id="y" x_pixel_range="120" z_pixel_range="90" width="50" height="40"/>)"));
    auto* pad = Last<Widgets::CParamScratchPad>();
    ASSERT_NE(pad, nullptr);
    // Without a z parameter, neither the mouse gesture nor the keyboard gesture moves along z, yet
    // z_pixel_range still reaches the pad unchanged.
    EXPECT_FALSE(pad->GetMouseControl().IsZEnabled());
    EXPECT_FALSE(pad->GetKeyboardControl().IsZEnabled());
    EXPECT_EQ(pad->GetXPixelRange(), 120);
    // No y_pixel_range is given, and the range reads 40.
    EXPECT_EQ(pad->GetYPixelRange(), 40);
    EXPECT_EQ(pad->GetZPixelRange(), 90);
    EXPECT_TRUE(pad->IsMouseSensitive());
    EXPECT_EQ(pad->GetGraphics().GetSize(), Core::C2DSize(50, 40));

    // With z, the gesture is there; a range below one pixel is not taken.
    ASSERT_TRUE(BuildPads(
        R"(<XYZ_PARAM_SCRATCH_PAD z_param_id="z" x_pixel_range="0" y_pixel_range="-3" z_pixel_range="2147483647"/>)"));
    pad = Last<Widgets::CParamScratchPad>();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->GetMouseControl().IsZEnabled());
    // The ranges 0 and -3 are refused as attributes and read 40, as a missing range does. Compare
    // the property writes in the next test, where such values become 1.
    EXPECT_EQ(pad->GetXPixelRange(), 40);
    EXPECT_EQ(pad->GetYPixelRange(), 40);
    // The largest int is capped at 1 << 24, which is 16777216.
    EXPECT_EQ(pad->GetZPixelRange(), 1 << 24);
}

// Referencing the three names publishes the ranges as integer properties. Writes to them go
// through the pad: the value read back is what the pad kept, not what was written.
TEST_F(CSkinUIPadElementsTest, ScratchPadRangesArePublishedAndWrittenWithinSoundBounds)
{
    ASSERT_TRUE(BuildPads(R"(<XYZ_PARAM_SCRATCH_PAD id="s" x_param_id="x" z_pixel_range="90"/>)",
                          {"s.x_pixel_range", "s.y_pixel_range", "s.z_pixel_range"}));
    auto* pad = Last<Widgets::CParamScratchPad>();
    ASSERT_NE(pad, nullptr);
    for (const char* name : {"s.x_pixel_range", "s.y_pixel_range", "s.z_pixel_range"})
    {
        SCOPED_TRACE(name);
        TParam* property = Writable(name);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetInfo().GetKind(), DataModel::Objects::ParamKind::kInteger);
        EXPECT_FLOAT_EQ(property->GetInfo().GetMin(), 0.0f);
        // 2147483648 is 2^31. INT_MAX has no exact float, and as a float it rounds to this value.
        EXPECT_FLOAT_EQ(property->GetInfo().GetMax(), 2147483648.0f);
    }
    EXPECT_FLOAT_EQ(Writable("s.z_pixel_range")->GetValue(), 90.0f);
    struct SCase
    {
        float written;
        int stored;
    } const cases[] = {
        {33.7f, 33},
        {2147483648.0f, 1 << 24},
        // A range of 0 or less would divide drags by zero or turn them around.
        {0.0f, 1},
        {-1.0f, 1},
        {std::nanf(""), 1},
    };
    TParam* x = Writable("s.x_pixel_range");
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.written);
        x->SetValue(c.written);
        EXPECT_EQ(pad->GetXPixelRange(), c.stored);
        EXPECT_FLOAT_EQ(x->GetValue(), static_cast<float>(c.stored));
    }
}

// An axis is enabled only when it has a parameter. y_enabled="false" turns y off even though y is
// named. z also decides the z gesture of both the mouse control and the keyboard control.
TEST_F(CSkinUIPadElementsTest, AJoystickDisablesTheAxesItHasNoParameterFor)
{
    struct SCase
    {
        const char* element;
        bool x, y, z;
    } const cases[] = {
        {R"(<XYZ_IMAGE_PARAM_JOYSTICK y_param_id="y" z_param_id="z"/>)", false, true, true},
        {R"(<XYZ_IMAGE_PARAM_JOYSTICK x_param_id="x" y_param_id="y" y_enabled="false"/>)", true, false,
         false},
        {"<XYZ_IMAGE_PARAM_JOYSTICK/>", false, false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(BuildPads(c.element));
        auto* joystick = Last<Widgets::CGUIImageParamJoystick>();
        ASSERT_NE(joystick, nullptr);
        EXPECT_EQ(joystick->GetXControl().IsEnabled(), c.x);
        EXPECT_EQ(joystick->GetYControl().IsEnabled(), c.y);
        EXPECT_EQ(joystick->GetZControl().IsEnabled(), c.z);
        EXPECT_EQ(joystick->GetMouseControl().IsZEnabled(), c.z);
        EXPECT_EQ(joystick->GetKeyboardControl().IsZEnabled(), c.z);
    }
    // h_margin is read as the horizontal margin of the graphics and v_margin as the vertical one.
    ASSERT_TRUE(BuildPads(R"(<XYZ_IMAGE_PARAM_JOYSTICK x_param_id="x" h_margin="7" v_margin="3"/>)"));
    EXPECT_EQ(Last<Widgets::CGUIImageParamJoystick>()->GetGraphics().GetMarginX(), 7);
    EXPECT_EQ(Last<Widgets::CGUIImageParamJoystick>()->GetGraphics().GetMarginY(), 3);
}

// From the cases, unset colours fall back along a chain: hover falls back to normal, focus to
// hover, and pushed to focus. Disabled and normal keep the default blue unless they are set. In
// case 3, for example, pushed takes focus's green rather than hover's red.
TEST_F(CSkinUIPadElementsTest, TextControlStateColoursFallBackAlongTheStates)
{
    const Graphics::CColor blue(0, 0, 255), red(255, 0, 0), green(0, 255, 0), grey(9, 9, 9);
    struct SCase
    {
        const char* element;
        Graphics::CColor disabled, normal, focus, hover, pushed;
    } const cases[] = {
        {R"(<PARAM_TEXT_CONTROL param_id="x"/>)", blue, blue, blue, blue, blue},
        {R"(<PARAM_TEXT_CONTROL param_id="x" text_color_hover="#FF0000"/>)", blue, blue, red, red, red},
        {R"(<PARAM_TEXT_CONTROL param_id="x" text_color_hover="#FF0000" text_color_focus="#00FF00"/>)", blue,
         blue, green, red, green},
        {R"(<PARAM_TEXT_CONTROL param_id="x" text_color="#090909" text_color_disabled="#FF0000" text_color_pushed="#00FF00"/>)",
         red, grey, grey, grey, green},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(BuildPads(c.element));
        auto* control = Last<Widgets::CGUIParamTextControl>();
        ASSERT_NE(control, nullptr);
        const Widgets::CTextControlGraphics& graphics = control->GetGraphics();
        EXPECT_EQ(graphics.GetStateColor(State::Disabled), c.disabled);
        EXPECT_EQ(graphics.GetStateColor(State::Normal), c.normal);
        EXPECT_EQ(graphics.GetStateColor(State::Focus), c.focus);
        EXPECT_EQ(graphics.GetStateColor(State::Hover), c.hover);
        EXPECT_EQ(graphics.GetStateColor(State::Pushed), c.pushed);
    }
}

TEST_F(CSkinUIPadElementsTest, TextControlDragsAsTold)
{
    ASSERT_TRUE(
        BuildPads(R"(<PARAM_TEXT_CONTROL param_id="x" pixel_range="200" orientation="horizontal"/>)"));
    auto* control = Last<Widgets::CGUIParamTextControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(Drives(control->GetParamControl(), "x"));
    EXPECT_FLOAT_EQ(control->GetMouseControl().GetPixelRange(), 200.0f);
    EXPECT_TRUE(control->GetMouseControl().IsHorizontal());
    EXPECT_TRUE(control->IsMouseSensitive());
    // pixel_range="0" is refused and leaves the range at 60. Orientation matching is
    // case-sensitive: "Horizontal" keeps the control vertical.
    ASSERT_TRUE(BuildPads(R"(<PARAM_TEXT_CONTROL param_id="x" pixel_range="0" orientation="Horizontal"/>)"));
    control = Last<Widgets::CGUIParamTextControl>();
    EXPECT_FLOAT_EQ(control->GetMouseControl().GetPixelRange(), 60.0f);
    EXPECT_FALSE(control->GetMouseControl().IsHorizontal());
}

// Without a width, the text is measured on one line, so its size equals the size of text 0 and is
// wider than it is tall. A plain PARAM_TEXT ignores the mouse unless it is told otherwise.
TEST_F(CSkinUIPadElementsTest, ValueTextsWithoutAWidthAreOneLineAsWideAsTheirText)
{
    // The parameter's text is long enough that a word break at any width would matter.
    const std::string model = R"(<PARAM id="long" min="0" max="10" unit="units of something rather long"/>)";
    ASSERT_TRUE(Build(R"(<PARAM_TEXT param_id="long"/>)", {}, model));
    auto* plain = Last<Widgets::CGUIParamTextWidget>();
    ASSERT_NE(plain, nullptr);
    const Core::C2DSize oneLine = plain->GetGraphics().GetSize();
    EXPECT_EQ(oneLine, plain->GetGraphics().GetTextSize(0));
    EXPECT_GT(oneLine.width, oneLine.height);
    EXPECT_FALSE(plain->IsMouseSensitive());

    struct SCase
    {
        const char* element;
        bool sameAsOneLine;
        bool mouseSensitive;
    } const cases[] = {
        {R"(<PARAM_TEXT param_id="long" word_break="true"/>)", true, false},
        {R"(<PARAM_TEXT param_id="long" mouse_sensitive="true"/>)", true, true},
        {R"(<PARAM_TEXT_CONTROL param_id="long" word_break="true"/>)", true, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(Build(c.element, {}, model));
        GUI::ILightWidget* widget = data.widgets.back();
        EXPECT_EQ(widget->GetGraphics().GetSize() == oneLine, c.sameAsOneLine);
        EXPECT_EQ(widget->IsMouseSensitive(), c.mouseSensitive);
    }
    // Given sizes are taken as they are, whatever the text needs.
    ASSERT_TRUE(Build(R"(<PARAM_TEXT param_id="long" width="40" height="30"/>)", {}, model));
    EXPECT_EQ(Last<Widgets::CGUIParamTextWidget>()->GetGraphics().GetSize(), Core::C2DSize(40, 30));
}

// The last pen colour set while drawing is taken as the colour of the selection. A colour name
// such as "red" is not parsed and leaves the default white.
TEST_F(CSkinUIPadElementsTest, ZoomSelectionIsWhiteUnlessColoured)
{
    struct SCase
    {
        const char* element;
        Graphics::CColor color;
    } const cases[] = {
        {"<XY_ZOOM_SELECT_PAD/>", Graphics::CColor(255, 255, 255)},
        {R"(<XY_ZOOM_SELECT_PAD color="#FF0000"/>)", Graphics::CColor(255, 0, 0)},
        {R"(<XY_ZOOM_SELECT_PAD color="red"/>)", Graphics::CColor(255, 255, 255)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(BuildPads(c.element));
        auto* selector = Last<Widgets::CGUIXYZoomSelector>();
        ASSERT_NE(selector, nullptr);
        // A non-empty selection is set so that Draw has something to stroke.
        selector->GetGraphics().SetSelection(Core::C2DRectangle(2, 2, 20, 10));
        CRecordingSurface surface;
        selector->GetGraphics().Draw(surface, nullptr);
        const auto pens = surface.Calls("SetPenColor");
        ASSERT_FALSE(pens.empty());
        EXPECT_EQ(pens.back().color, c.color);
    }
}

TEST_F(CSkinUIPadElementsTest, AGivenPadDimensionIsFixedAndAMissingOneIsZero)
{
    // width alone gives 300 by 0: the missing height is not derived from anything.
    ASSERT_TRUE(BuildPads(R"(<XY_PARAM_PAD x_param_id="x" width="300"/>)"));
    auto* pad = Last<Widgets::CGUIParamMouseCoordinates>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetGraphics().GetSize(), Core::C2DSize(300, 0));
    EXPECT_TRUE(pad->IsMouseSensitive());
}

// Without param_id, the build reports failure but still makes the widget and logs at least one
// "Unknown identifier" message.
TEST_F(CSkinUIPadElementsTest, TextElementsWithoutTheirParameterFailThePassButStayOnThePlaceholder)
{
    for (const char* element : {"<PARAM_TEXT/>", "<PARAM_TEXT_CONTROL/>"})
    {
        SCOPED_TRACE(element);
        EXPECT_FALSE(BuildPads(element));
        ASSERT_EQ(data.widgets.size(), 1u);
        int unknown = 0;
        for (const auto& [type, text] : Messages())
        {
            unknown += text.find("Unknown identifier") != std::string::npos ? 1 : 0;
        }
        EXPECT_GE(unknown, 1);
    }
    // This is the text control from the second pass. Its parameter control is left on the model's
    // fallback parameter.
    auto* control = Last<Widgets::CGUIParamTextControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(&control->GetParamControl().GetControlledParam(), &Model().GetFallbackParam());
}

} // namespace
} // namespace ZindelTesting
