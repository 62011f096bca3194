// Tests of the parameter text widget: the text it shows, when it repaints, its rebinding and its lack of
// input.
#include "skin/widgets/CGUIParamTextWidget.h"

#include "support/DrawerTestSupport.h"
#include "support/EventLog.h"
#include "support/FakeLightHost.h"
#include "support/MouseEventAt.h"

#include "datamodel/params/CCaptureParam.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CLightWidgetAdapter.h"
#include "gui/GUIUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zindel;
using namespace ZindelTesting;
using Core::C2DPoint;
using Core::C2DSize;
using DataModel::GUIWidgets::CGUIParamTextWidget;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;
namespace ParamKind = DataModel::Objects::ParamKind;

namespace
{

// Builds a parameter over 0 to 10000 whose default and value are both the given value; only its
// kind and unit vary between tests.
std::unique_ptr<CCaptureParam> MakeParam(int kind, const char* unit, float value)
{
    auto param = std::make_unique<CCaptureParam>();
    param->GetParamInfo().CopyFrom(CParamInfo(kind, "p", unit, "", nullptr, 0.0f, 10000.0f, value, true));
    param->SetValue(value);
    return param;
}

// Shows the bare value, so that the text tells which value format the viewer uses.
std::string BareValue(CGUIParamTextWidget& widget)
{
    // Leaves the content set to "{value}" for later reads of the widget's text, so from then on
    // the unit is no longer shown.
    widget.GetTextViewer().GetTextMaker().SetContent("{value}");
    widget.GetTextViewer().Update();
    return widget.GetTextViewer().GetValue();
}

TEST(ParamTextWidget, ShowsTheValueTextAndUnitInTheSystemTextColours)
{
    auto param = MakeParam(ParamKind::kReal, "Hz", 500.0f);
    CGUIParamTextWidget widget(*param);
    const std::string text = widget.GetTextViewer().GetValue();
    // The default text is the value followed by the unit: it starts with "500" and ends with "
    // Hz".
    EXPECT_EQ(" Hz", text.substr(text.size() - 3));
    EXPECT_EQ(0u, text.find("500"));

    Graphics::CTextDrawer& drawer = widget.GetGraphics();
    EXPECT_EQ(GUI::GUIUtils::GetSystemColor(0), drawer.GetTextColor());
    EXPECT_FALSE(drawer.IsTransparent());
    const int* format = drawer.GetTextFormat();
    EXPECT_EQ((std::vector<int>{1, 1, 1}), std::vector<int>(format, format + 3));
    // Auto size is on by default, so the widget's width equals the text's width.
    EXPECT_EQ(drawer.GetTextSize(0).width, widget.GetSize().width) << "the drawer sizes itself to the text";

    // A corner away from the centred text shows the background.
    drawer.SetAutoSize(false);
    widget.SetSize(C2DSize(200, 60));
    CDrawingTarget target(C2DSize(200, 60));
    drawer.Draw(target.Surface(), nullptr);
    const unsigned int background = GUI::GUIUtils::GetSystemColor(2);
    // The expected pixel moves the system colour's low byte to bits 16 to 23 and its third byte to
    // the low byte, with alpha 0xFF: a system colour 0x00332211 becomes 0xFF112233.
    EXPECT_EQ(0xFF000000u | (background & 0xFFu) << 16 | (background & 0xFF00u) | (background >> 16 & 0xFFu),
              target.Pixel(199, 59));
}

TEST(ParamTextWidget, KindsShownWithoutDecimalsFormatTheValueWithoutThem)
{
    struct SCase
    {
        int kind;
        const char* expected;
    };
    // Boolean, integer and two-state kinds show 2.3 as "2"; only the real kind keeps the decimal.
    const SCase cases[] = {
        {ParamKind::kBoolean, "2"},
        {ParamKind::kInteger, "2"},
        {ParamKind::kReal, "2.3"},
        {ParamKind::kTwoState, "2"},
    };
    for (const SCase& c : cases)
    {
        auto param = MakeParam(c.kind, "", 2.3f);
        CGUIParamTextWidget widget(*param);
        EXPECT_EQ(c.expected, BareValue(widget)) << "kind " << c.kind;
    }
}

TEST(ParamTextWidget, AChangeBelowTheShownPrecisionNeitherNotifiesNorRepaints)
{
    auto param = MakeParam(ParamKind::kReal, "Hz", 500.0f);
    CFakeLightHost host;
    CFakeInputManager manager;
    CGUIParamTextWidget widget(*param);
    widget.SetHost(&host, &manager);
    CEventLog log;
    log.Watch(widget.GetTextViewer().GetValueChangedEvent(), 'T');
    // Invalidations from hosting are cleared, so only those caused by the changes below are seen.
    host.invalidated.clear();

    // 500.0001 shows as the same text as 500, so the viewer neither signals nor invalidates.
    param->SetValue(500.0001f);
    EXPECT_EQ("", log.Take());
    EXPECT_TRUE(host.invalidated.empty());

    param->SetValue(750.0f);
    EXPECT_EQ("T", log.Take());
    EXPECT_FALSE(host.invalidated.empty());
    widget.SetHost(nullptr, nullptr);
}

TEST(ParamTextWidget, ConnectingAnotherParameterShowsItAtOnceInTheFirstFormat)
{
    auto integer = MakeParam(ParamKind::kInteger, "", 3.0f);
    auto real = MakeParam(ParamKind::kReal, "dB", 7.25f);
    CGUIParamTextWidget widget(*integer);
    CEventLog log;
    log.Watch(widget.GetTextViewer().GetValueChangedEvent(), 'T');

    // Connecting signals at once, and the unit switches to the new parameter's " dB" while the
    // value keeps the integer's format: 7.25 shows as "7".
    widget.GetTextViewer().Connect(real.get());
    EXPECT_EQ("T", log.Take());
    const std::string text = widget.GetTextViewer().GetValue();
    EXPECT_EQ(" dB", text.substr(text.size() - 3));
    EXPECT_EQ("7", BareValue(widget)) << "the format chosen for the integer parameter stays";

    // After BareValue the content is only "{value}", so 9 shows as "9" with no unit; destroying
    // the old parameter first shows the viewer no longer depends on it.
    integer.reset();
    real->SetValue(9.0f);
    EXPECT_EQ("9", std::string(widget.GetTextViewer().GetValue()))
        << "the old parameter is no longer watched";
}

// Counts the presses that reach the widget beneath the text.
class CPressedWidget : public GUI::LightWidgets::CGraphicsLightWidget
{
public:
    // A 100 x 80 widget placed under the text; its mouse target only counts left presses.
    CPressedWidget()
        : CGraphicsLightWidget(new CCountingDrawer(C2DSize(100, 80), Graphics::CColor(9, 9, 9)), 1)
    {
    }
    GUI::IMouseTarget& GetMouseTarget() override { return m_mouse; }
    int presses = 0;

private:
    class CMouse : public GUI::CMouseTarget
    {
    public:
        // Holds a reference to the owning widget's presses member, so it must not outlive that
        // widget.
        explicit CMouse(int& presses) : CMouseTarget(nullptr), m_presses(presses) {}
        void OnLeftButtonDown(const GUI::IMouseEvent&) override { ++m_presses; }

    private:
        int& m_presses;
    };
    CMouse m_mouse{presses};
};

TEST(ParamTextWidget, APressOnTheTextReachesTheWidgetBeneath)
{
    auto param = MakeParam(ParamKind::kReal, "Hz", 500.0f);
    auto* beneath = new CPressedWidget;
    auto* text = new CGUIParamTextWidget(*param);
    text->SetPosition(C2DPoint(10, 10));
    beneath->AddChild(*text, true);
    GUI::CLightWidgetAdapter adapter(beneath, 1);
    // A width above 2 puts x = 11 inside the text, which starts at x = 10.
    ASSERT_GT(text->GetSize().width, 2);

    // The press enters through the adapter of the widget beneath, at a point on the text, and must
    // reach beneath's own mouse target exactly once.
    adapter.GetMouseTarget().OnLeftButtonDown(CMouseEventAt(C2DPoint(11, 11)));
    EXPECT_EQ(1, beneath->presses);
}

} // namespace
