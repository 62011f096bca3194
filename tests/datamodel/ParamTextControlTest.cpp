// Tests of the parameter text viewer and control: the display text and setting a parameter from typed text.
#include "CFakeParam.h"
#include "ParamTestSupport.h"
#include "datamodel/controls/CParamTextControl.h"
#include "datamodel/controls/CParamTextViewer.h"
#include "datamodel/objects/CEnumToText.h"
#include "datamodel/params/CCaptureParam.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Zindel::DataModel::Objects;
using DataModelTests::CFakeParam;
using ParamTestSupport::CListener;
using Zindel::DataModel::Controls::CParamTextControl;
using Zindel::DataModel::Controls::CParamTextViewer;
using Zindel::DataModel::Controls::IParamTextViewer;

// Copies a description built from the given kind, unit, range and default with the name "p" and no
// value-to-text object. The tests therefore see the description's default value text. The value is
// then set as well, so the parameter starts at the given value.
std::unique_ptr<CCaptureParam> MakeParam(int kind, const char* unit, float min, float max, float value)
{
    auto param = std::make_unique<CCaptureParam>();
    param->GetParamInfo().CopyFrom(CParamInfo(kind, "p", unit, "", nullptr, min, max, value, true));
    param->SetValue(value);
    return param;
}

// Records every text the viewer notifies.
struct STextLog
{
    // The listener reads viewer.GetValue() when the event fires, so each entry is the text as it
    // stands at that moment. STextLog connects its listener but never disconnects it, so a test
    // whose viewer outlives the log disconnects it by hand.
    explicit STextLog(IParamTextViewer& viewer)
        : listener([this, &viewer] { texts.emplace_back(viewer.GetValue()); })
    {
        viewer.GetValueChangedEvent().Connect(listener);
    }
    // Every notified text, in the order the notifications came.
    std::vector<std::string> texts;
    CListener listener;
};

// A frequency from 20 to 16000 Hz at 500, shown with its description's default value-to-text.
class FrequencyText : public ::testing::Test
{
protected:
    // param is declared before control, so it is built first and control can bind to *param;
    // declared the other way round, control would bind through a null pointer.
    std::unique_ptr<CCaptureParam> param = MakeParam(ParamKind::kReal, "Hz", 20.0f, 16000.0f, 500.0f);
    CParamTextControl control{*param};
};

// The default text is the value with two decimals, a space, then the unit, so 1234.5 shows as
// "1234.50 Hz".
TEST_F(FrequencyText, ShowsTheValueTextAndTheUnit)
{
    EXPECT_STREQ(control.GetValue(), "500.00 Hz");
    param->SetValue(1234.5f);
    EXPECT_STREQ(control.GetValue(), "1234.50 Hz");
}

// 500.001 still formats as "500.00 Hz", so the text is unchanged and nothing is logged. 501
// changes the text and gives exactly one entry.
TEST_F(FrequencyText, NotifiesOnlyWhenTheTextChanges)
{
    STextLog log(control);
    param->SetValue(500.001f);
    EXPECT_TRUE(log.texts.empty());
    param->SetValue(501.0f);
    EXPECT_EQ(log.texts, std::vector<std::string>{"501.00 Hz"});
}

// Each of the three description changes alters the text, so there are three notifications.
// Removing the unit keeps the space before it, and a value-to-text built with "%.0f" drops the
// decimals.
TEST_F(FrequencyText, FollowsChangesOfTheDescription)
{
    STextLog log(control);
    param->GetParamInfo().SetUnit("kHz");
    EXPECT_STREQ(control.GetValue(), "500.00 kHz");
    param->GetParamInfo().SetUnit(nullptr);
    EXPECT_STREQ(control.GetValue(), "500.00 ");
    param->GetParamInfo().SetValueToText(new CParamValueToText("%.0f", false, "{value}"), true);
    EXPECT_STREQ(control.GetValue(), "500 ");
    EXPECT_EQ(log.texts.size(), 3u);
}

// Only the leading number is read, a prefix scales it only when the unit alone follows, and the
// result is clamped to [20, 16000]. For example, "0.5 MHz" gives 500000, clamped to 16000, and
// "40000 mHz" gives 40000 × 0.001 = 40. In "1.5 xHz" no prefix applies, and 1.5 clamps up to 20.
TEST_F(FrequencyText, TypedNumbersAreReadWithTheirUnitPrefixAndLimitedToTheRange)
{
    struct SCase
    {
        const char* typed;
        float value;
    };
    const SCase cases[] = {
        {"750", 750.0f},
        {"  750 Hz ", 750.0f},
        {"750 hz", 750.0f},
        {" 1.5 kHz", 1500.0f},
        {"1.5k", 1500.0f},
        {"1.5 k Hz", 1500.0f},
        {"2e3", 2000.0f},
        {".5e3", 500.0f},
        {"2e4", 16000.0f},
        {"-40", 20.0f},
        {"0.5 MHz", 16000.0f},
        {"40000 mHz", 40.0f},
        {"1.5 xHz", 20.0f},          // no prefix: 1.5
        {"1.5 kHz and more", 20.0f}, // the prefix needs the unit alone after it
        {"1,5 kHz", 20.0f},          // a decimal comma ends the number
        {"0x400", 20.0f},            // no hexadecimal: 0
        {"1e999", 16000.0f},         // beyond double: the maximum
        {"-1e999", 20.0f},
        {"1e", 20.0f}, // an exponent without digits is not read: 1
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Every expected value differs from 1000, so a case in which nothing was written would
        // fail.
        param->SetValue(1000.0f);
        control.SetValue(c.typed);
        EXPECT_FLOAT_EQ(param->GetValue(), c.value);
        char shown[64];
        // The expected display uses the default layout, so each case also shows that the control
        // displays the clamped value and not the typed text.
        std::snprintf(shown, sizeof(shown), "%.2f Hz", c.value);
        EXPECT_STREQ(control.GetValue(), shown);
    }
}

// None of these texts holds a readable number, NaN and infinities included. The parameter stays at
// 500, yet the control still notifies twice: first the typed text (empty for null), then the
// formatted value again.
TEST_F(FrequencyText, TextsWithoutANumberChangeNothing)
{
    const char* const texts[] = {"abc",      "",    " ", "nan", "NaN", "-nan", "inf",  "-inf",
                                 "Infinity", "kHz", ".", "-",   "+",   "e5",   nullptr};
    for (const char* typed : texts)
    {
        SCOPED_TRACE(typed != nullptr ? typed : "null");
        // A new log per text, so each iteration's entries start empty.
        STextLog log(control);
        control.SetValue(typed);
        EXPECT_FLOAT_EQ(param->GetValue(), 500.0f);
        EXPECT_STREQ(control.GetValue(), "500.00 Hz");
        // The typed text, then the formatted value again.
        const std::vector<std::string> expected = {typed != nullptr ? typed : "", "500.00 Hz"};
        EXPECT_EQ(log.texts, expected);
        // The control outlives this log, so its listener is disconnected before the log goes out
        // of scope.
        control.GetValueChangedEvent().Disconnect(log.listener);
    }
}

// setCalls counts writes on the fake. None of the three spellings may produce a write: plain, with
// a payload, or upper case with a sign.
TEST(ParamTextControl, NotANumberNeverReachesTheParameter)
{
    // Parameter objects ignore a NaN, but not every source behind one does.
    CFakeParam param;
    CParamTextControl control(param);
    for (const char* typed : {"nan", "nan(0x7)", "-NAN"})
    {
        SCOPED_TRACE(typed);
        control.SetValue(typed);
        EXPECT_EQ(param.setCalls, 0);
    }
}

// A hundred thousand nines overflow and clamp to the maximum 16000. Trailing garbage after "750"
// is ignored. Long runs of blanks before the number and between the number and the unit are
// skipped, so "1.5 kHz" still yields 1500.
TEST_F(FrequencyText, VeryLongTextsAreRead)
{
    const std::string digits(100000, '9');
    control.SetValue(digits.c_str());
    EXPECT_FLOAT_EQ(param->GetValue(), 16000.0f);

    const std::string trailing = "750" + std::string(100000, 'x');
    control.SetValue(trailing.c_str());
    EXPECT_FLOAT_EQ(param->GetValue(), 750.0f);

    const std::string blanks = std::string(100000, ' ') + "1.5" + std::string(100000, ' ') + "kHz";
    control.SetValue(blanks.c_str());
    EXPECT_FLOAT_EQ(param->GetValue(), 1500.0f);
}

// Every notification during an accepted SetValue must carry the formatted value "1500.00 Hz",
// never the typed "1.5 kHz".
TEST_F(FrequencyText, ListenersOfAnAcceptedTextSeeTheFormattedValue)
{
    STextLog log(control);
    control.SetValue("1.5 kHz");
    // Without this an empty log would pass the loop below without checking anything.
    ASSERT_FALSE(log.texts.empty());
    for (const std::string& text : log.texts)
    {
        EXPECT_EQ(text, "1500.00 Hz");
    }
}

TEST(ParamTextControl, WithoutAUnitOnlyALonePrefixScales)
{
    const auto param = MakeParam(ParamKind::kReal, "", 0.0f, 10.0f, 0.0f);
    CParamTextControl control(*param);
    struct SCase
    {
        const char* typed;
        float value;
    };
    const SCase cases[] = {
        {" 1.5 kHz", 1.5f}, {"2.5 k", 10.0f}, {"3 m", 0.003f}, {"4 \xC2\xB5", 4e-6f}, {"-3.5", 0.0f}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.typed);
        control.SetValue(c.typed);
        EXPECT_FLOAT_EQ(param->GetValue(), c.value);
    }
}

// "5 ms" matches the unit "ms" whole and reads 5. In "5 mms" the first "m" is a prefix before the
// unit, giving 5 × 0.001 = 0.005.
TEST(ParamTextControl, AUnitThatLooksLikeAPrefixIsTheUnit)
{
    const auto param = MakeParam(ParamKind::kReal, "ms", 0.0f, 1000.0f, 0.0f);
    CParamTextControl control(*param);
    control.SetValue("5 ms");
    EXPECT_FLOAT_EQ(param->GetValue(), 5.0f);
    control.SetValue("5 mms");
    EXPECT_FLOAT_EQ(param->GetValue(), 0.005f);
}

// Runs under a decimal-comma locale, to show that typed numbers do not follow LC_NUMERIC.
using CommaLocaleText = ZindelTesting::CCommaLocaleTest;

TEST_F(CommaLocaleText, TypedNumbersUseADecimalPoint)
{
    const auto param = MakeParam(ParamKind::kReal, "dB", -24.0f, 24.0f, 0.0f);
    CParamTextControl control(*param);
    control.SetValue("-1.5 dB");
    EXPECT_FLOAT_EQ(param->GetValue(), -1.5f);
    EXPECT_STREQ(control.GetValue(), "-1.50 dB");
    control.SetValue("2,5");
    EXPECT_FLOAT_EQ(param->GetValue(), 2.0f);
}

// The same content "[{value}]" formats 3 as "3" for an integer kind and "3.0" for a real kind.
// Only the real viewer is logged, and its content change notifies once.
TEST(ParamTextViewer, TheKindChoosesTheFormatOfAValueInTheContent)
{
    const auto integer = MakeParam(ParamKind::kInteger, "", 0.0f, 10.0f, 3.0f);
    const auto real = MakeParam(ParamKind::kReal, "", 0.0f, 10.0f, 3.0f);
    CParamTextViewer integerText(*integer);
    CParamTextViewer realText(*real);
    STextLog log(realText);

    integerText.GetTextMaker().SetContent("[{value}]");
    realText.GetTextMaker().SetContent("[{value}]");
    EXPECT_STREQ(integerText.GetValue(), "[3]");
    EXPECT_STREQ(realText.GetValue(), "[3.0]");
    EXPECT_EQ(log.texts, std::vector<std::string>{"[3.0]"});
}

// With enumeration names "Off;On", value 0 shows "Off" and 1 shows "On". The trailing space is
// where the unit would go, and it is empty here.
TEST(ParamTextViewer, ShowsAnEnumerationByItsNames)
{
    auto param = std::make_unique<CCaptureParam>();
    param->GetParamInfo().CopyFrom(
        CParamInfo(ParamKind::kBoolean, "Bypass", nullptr, "", new CEnumToText("Off;On", 0), 0, 1, 0, true));
    CParamTextViewer viewer(*param);
    EXPECT_STREQ(viewer.GetValue(), "Off ");
    param->SetValue(1.0f);
    EXPECT_STREQ(viewer.GetValue(), "On ");
}

// Capture passes both ways. The control's BeginCapture and EndCapture reach the parameter, and a
// capture begun on the parameter itself is announced through the control, giving "BEB".
TEST(ParamTextViewer, RelaysTheParameterGestures)
{
    CFakeParam param;
    CParamTextControl control(param);
    std::string log;
    CListener begun([&] { log += 'B'; });
    CListener ended([&] { log += 'E'; });
    control.GetBeginCaptureEvent().Connect(begun);
    control.GetEndCaptureEvent().Connect(ended);

    control.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_TRUE(param.IsCaptured());
    control.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    param.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_EQ(log, "BEB");
}

// After Connect(gain) the viewer shows gain's text and notifies once. Later changes to the old
// parameter (its value, unit and capture) reach no listener, and Connect(nullptr) leaves gain
// connected.
TEST(ParamTextViewer, ConnectingMovesToTheOtherObject)
{
    const auto frequency = MakeParam(ParamKind::kReal, "Hz", 20.0f, 16000.0f, 500.0f);
    const auto gain = MakeParam(ParamKind::kReal, "dB", -24.0f, 24.0f, 3.0f);
    CParamTextViewer viewer(*frequency);
    STextLog log(viewer);

    viewer.Connect(gain.get());
    EXPECT_EQ(&viewer.GetParam(), gain.get());
    EXPECT_STREQ(viewer.GetValue(), "3.00 dB");
    EXPECT_EQ(log.texts.size(), 1u);

    frequency->SetValue(1000.0f);
    frequency->GetParamInfo().SetUnit("kHz");
    frequency->BeginCapture();
    EXPECT_EQ(log.texts.size(), 1u);
    EXPECT_FALSE(viewer.IsCaptured());

    viewer.Connect(nullptr);
    EXPECT_EQ(&viewer.GetParam(), gain.get());
}

// A format set on the text maker (as a skin does, before the skin's parameter is connected) shapes a
// "{value}" of the content and survives later connections; the description's own text of the value, and
// so the default content, never takes it.
TEST(ParamTextViewer, AValueFormatStaysThroughConnectionsForTheValueOnly)
{
    // The placeholder is the first connection, so the format is set on the text maker before the
    // tested parameter is connected.
    const auto placeholder = MakeParam(ParamKind::kBoolean, "", 0.0f, 1.0f, 0.0f);
    const auto gain = MakeParam(ParamKind::kReal, "dB", -24.0f, 24.0f, 3.25f);
    const auto steps = MakeParam(ParamKind::kInteger, "", 0.0f, 10.0f, 3.0f);
    auto bypass = std::make_unique<CCaptureParam>();
    bypass->GetParamInfo().CopyFrom(
        CParamInfo(ParamKind::kBoolean, "Bypass", nullptr, "", new CEnumToText("Off;On", 0), 0, 1, 1, true));
    bypass->SetValue(1.0f);
    struct SCase
    {
        const char* format;
        CCaptureParam* param;
        const char* text;
        const char* withValue;
    };
    // "{text_value}" keeps the description's own text while "{value}" follows the format. Gain
    // 3.25 becomes "3.2" under "%.1f" and "+3" under "%+.0f", steps 3 becomes "3.00", and bypass
    // shows "On" beside "1.00".
    const SCase cases[] = {
        {"%.1f", gain.get(), "3.25 dB", "3.25|3.2"}, {"%.3f", gain.get(), "3.25 dB", "3.25|3.250"},
        {"%+.0f", gain.get(), "3.25 dB", "3.25|+3"}, {"%.2f", steps.get(), "3 ", "3|3.00"},
        {"%.2f", bypass.get(), "On ", "On|1.00"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.format);
        // A fresh viewer per case, so no format carries over from the previous case.
        CParamTextViewer viewer(*placeholder);
        viewer.GetTextMaker().SetValueFormat(c.format);
        viewer.Connect(c.param);
        EXPECT_STREQ(viewer.GetValue(), c.text);
        // Connecting away and back again must keep the format set before the first connection.
        viewer.Connect(placeholder.get());
        viewer.Connect(c.param);
        EXPECT_STREQ(viewer.GetValue(), c.text);
        viewer.GetTextMaker().SetContent("{text_value}|{value}");
        EXPECT_STREQ(viewer.GetValue(), c.withValue);
    }
}

// A new format that the content does not show leaves the text, and says nothing.
TEST(ParamTextViewer, AFormatTheContentDoesNotShowChangesNothing)
{
    // The default content shows only the description's text, which never takes the text maker's
    // format. Setting formats therefore leaves "3.25 dB" and logs nothing.
    const auto gain = MakeParam(ParamKind::kReal, "dB", -24.0f, 24.0f, 3.25f);
    CParamTextViewer viewer(*gain);
    STextLog log(viewer);
    EXPECT_STREQ(viewer.GetValue(), "3.25 dB");

    viewer.GetTextMaker().SetValueFormat("%.3f");
    viewer.GetTextMaker().SetValueFormat("%s");
    EXPECT_STREQ(viewer.GetValue(), "3.25 dB");
    EXPECT_TRUE(log.texts.empty());
}

// After Connect(second), the typed "6" is written to second, first keeps 500, and the control
// shows second's unit.
TEST(ParamTextControl, ConnectingSetsTheOtherObject)
{
    const auto first = MakeParam(ParamKind::kReal, "Hz", 20.0f, 16000.0f, 500.0f);
    const auto second = MakeParam(ParamKind::kReal, "dB", -24.0f, 24.0f, 0.0f);
    CParamTextControl control(*first);

    control.Connect(second.get());
    control.SetValue("6");
    EXPECT_EQ(&control.GetControlledParam(), second.get());
    EXPECT_FLOAT_EQ(second->GetValue(), 6.0f);
    EXPECT_FLOAT_EQ(first->GetValue(), 500.0f);
    EXPECT_STREQ(control.GetValue(), "6.00 dB");
}

} // namespace
