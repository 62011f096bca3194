// Tests of the settings, flags, last message and pause states shown as float parameters.
#include "support/EventLog.h"

#include "core/timers/CManualTimerProvider.h"
#include "datamodel/capture/CBool.h"
#include "plugin/midi/CMIDICCMessage.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "plugin_gui/SettingValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace Zindel::Audio::Plugin;
using Zindel::DataModel::Objects::CCaptureParam;
using Zindel::DataModel::Objects::CParamInfo;
using Zindel::DataModel::Objects::EParamValueCurve;
using ZindelTesting::CEventLog;

// Expected results for writes of infinite or out-of-range numbers, which the int-backed cells
// saturate to these bounds.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Every cell here gets a description that differs only in its bounds and default, so the tests can
// show where those bounds do and do not limit a write.
CParamInfo IntegerInfo(float min, float max, float defaultValue)
{
    return CParamInfo(1, "Cell", "", "", nullptr, min, max, defaultValue, true);
}

// A float written into a cell and the int the setting holds after it, which the cell reads back as
// that int converted to float.
struct IntWriteCase
{
    float written;
    int stored;
};

TEST(SettingValues, ChannelCellTruncatesAndSaturatesWithoutRangeCheck)
{
    // The cases run in turn on one setting: 16.7 truncates toward zero to 16, 40 stays 40 although
    // the description's max is 16, 1e30 and infinity saturate to the int maximum, and NaN stores
    // 0.
    const IntWriteCase cases[] = {{16.7f, 16},     {-0.5f, 0},       {40.0f, 40},       {1e30f, kIntMax},
                                  {kInf, kIntMax}, {-kInf, kIntMin}, {std::nanf(""), 0}};
    CMIDICCSetting setting;
    auto cell = NewSettingIntValue(&setting, EMIDISettingInt::kChannel, IntegerInfo(0, 16, 0));
    for (const IntWriteCase& c : cases)
    {
        SCOPED_TRACE(c.written);
        cell->SetValue(c.written);
        EXPECT_EQ(setting.GetChannel(), c.stored);
        // The cell reads the setting back, so its value is the truncated int, not the float
        // written.
        EXPECT_EQ(cell->GetValue(), static_cast<float>(c.stored));
    }
}

TEST(SettingValues, ResponseCellReadsTheKindAndClampsWrittenNumbersToTheKinds)
{
    CMIDICCSetting setting;
    auto cell = NewSettingCurveValue(&setting, IntegerInfo(0, 12, 6));
    // The curve is set on the setting directly, so the cell's 12 comes from reading the setting,
    // not from a write.
    setting.SetCurve(static_cast<EParamValueCurve>(12));
    EXPECT_EQ(cell->GetValue(), 12.0f);

    // Unlike the channel, this cell clamps: 5.99 truncates to 5, 1e30 becomes 12, and negative
    // numbers and NaN become 0.
    const IntWriteCase cases[] = {{5.99f, 5}, {1e30f, 12}, {-kInf, 0}, {std::nanf(""), 0}, {-3.0f, 0}};
    for (const IntWriteCase& c : cases)
    {
        SCOPED_TRACE(c.written);
        cell->SetValue(c.written);
        EXPECT_EQ(static_cast<int>(setting.GetCurve()), c.stored);
    }
}

TEST(SettingValues, FlagCellStoresTrueForAnyNumberButZeroAndNaN)
{
    Zindel::DataModel::CBool flag(false);
    auto cell = NewFlagValue(&flag, IntegerInfo(0, 1, 0));
    const struct
    {
        float written;
        bool stored;
    } cases[] = {{0.3f, true}, {0.0f, false}, {-1.0f, true}, {std::nanf(""), false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        cell->SetValue(c.written);
        EXPECT_EQ(flag.GetValue(), c.stored);
        EXPECT_EQ(cell->GetValue(), c.stored ? 1.0f : 0.0f);
    }
}

// Which writes are reported, and through which event, for a pane cell and for the published values.
TEST(SettingValues, PaneCellsReportEveryWriteAndPublishedValuesOnlyRealChanges)
{
    CMIDICCSetting setting;
    setting.SetChannel(3);
    setting.SetEnabled(true);
    auto pane = NewSettingIntValue(&setting, EMIDISettingInt::kChannel, IntegerInfo(0, 16, 0));
    auto published = NewPublishedSettingIntValue(&setting, EMIDISettingInt::kChannel, IntegerInfo(0, 16, 0));
    auto enabled = NewPublishedEnabledValue(&setting, IntegerInfo(0, 1, 0));
    CEventLog log;
    log.Watch(pane->GetValueChangedEvent(), 'P');
    log.Watch(published->GetValueChangedEvent(), 'M');
    log.Watch(enabled->GetValueChangedEvent(), 'E');

    // The channel is already 3, yet the pane cell reports this write; the published value stays
    // silent for the same 3 and reports only the 5.
    pane->SetValue(3.0f);
    EXPECT_EQ(log.Take(), "P");
    published->SetValue(3.0f);
    EXPECT_EQ(log.Take(), "");
    published->SetValue(5.0f);
    EXPECT_EQ(log.Take(), "M");
    // Enabled was set true above, so writing 1 changes nothing and nothing is reported.
    enabled->SetValue(1.0f);
    EXPECT_EQ(log.Take(), "");
    // A change made elsewhere reaches the published values through the setting's events; the
    // setting's changed event follows its enabled-changed one.
    setting.SetEnabled(false);
    // There is no 'P': the pane cell reports its own writes only, not changes made to the setting
    // elsewhere.
    EXPECT_EQ(log.Take(), "EM");
}

TEST(SettingValues, PauseCompanionStopsAndRestartsTheRefreshAndReportsEveryWrite)
{
    Zindel::System::CManualTimerProvider timers;
    CCaptureParam source;
    source.GetParamInfo().SetMax(10.0f);
    Zindel::DataModel::Objects::CCaptureParamTimerProxy proxy(source, timers);
    auto pause = NewPauseValue(&proxy, IntegerInfo(0, 1, 0));
    CEventLog log;
    log.Watch(pause->GetValueChangedEvent(), 'W');
    log.Watch(proxy.GetValueChangedEvent(), 'V');

    pause->SetValue(1.0f);
    // The repeated write is reported again, unlike the published values in the test above.
    pause->SetValue(1.0f);
    EXPECT_EQ(log.Take(), "WW");
    EXPECT_TRUE(proxy.IsPaused());
    EXPECT_EQ(pause->GetValue(), 1.0f);
    source.SetValue(4.0f);
    // While paused, the proxy's timer tick does not pull the source's 4.
    timers.Fire();
    EXPECT_EQ(log.Take(), "");

    pause->SetValue(0.0f);
    EXPECT_FALSE(proxy.IsPaused());
    timers.Fire();
    // The unpausing write is heard at once; the proxy's own change comes on the next tick, with
    // the value the source got while paused.
    EXPECT_EQ(log.Take(), "WV");
    EXPECT_EQ(proxy.GetValue(), 4.0f);
}

TEST(SettingValues, AllRowsValueClampsReportsRealChangesOnceAndRelaysOneGesture)
{
    CCaptureParam row;
    row.GetParamInfo().SetMax(16.0f);
    auto cell = NewAllRowsValue(&row, IntegerInfo(0, 16, 0));
    CEventLog log;
    log.WatchObject(*cell);

    // 40 is clamped to the row's max of 16; writing 16 again changes nothing and is not reported.
    cell->SetValue(40.0f);
    EXPECT_EQ(row.GetValue(), 16.0f);
    EXPECT_EQ(log.Take(), "V");
    cell->SetValue(16.0f);
    EXPECT_EQ(log.Take(), "");

    cell->BeginCapture();
    // Nested begins collapse: one begin and one end are reported, and a single EndCapture releases
    // the cell.
    cell->BeginCapture();
    EXPECT_TRUE(cell->IsCaptured());
    EXPECT_TRUE(row.IsCaptured());
    cell->EndCapture();
    EXPECT_EQ(log.Take(), "BE");
    EXPECT_FALSE(cell->IsCaptured());
}

TEST(SettingValues, LastMessageFieldsFollowTheMessageAndAreNeverCaptured)
{
    CMIDICCMessage message;
    // The flag picks the message's field: false gives the channel and true the controller, as the
    // values read below show.
    auto channel = NewLastMessageValue(&message, false, IntegerInfo(1, 16, 1));
    auto controller = NewLastMessageValue(&message, true, IntegerInfo(0, 127, 0));
    CEventLog log;
    log.Watch(channel->GetValueChangedEvent(), 'C');
    message.SetChannel(9);
    message.SetController(74);
    // The channel value reports both changes, the controller's included, since it follows the
    // whole message.
    EXPECT_EQ(log.Take(), "CC");
    EXPECT_EQ(channel->GetValue(), 9.0f);
    EXPECT_EQ(controller->GetValue(), 74.0f);
    EXPECT_FALSE(channel->IsCaptured());
}

TEST(SettingValues, DetachedValuesReadTheirDefaultAndOnlyReportWrites)
{
    auto channel = NewPublishedSettingIntValue(nullptr, EMIDISettingInt::kChannel, IntegerInfo(1, 16, 7));
    auto all = NewAllRowsValue(nullptr, IntegerInfo(0, 12, 6));
    // The cast gives the null argument the proxy pointer type.
    auto pause = NewPauseValue(static_cast<Zindel::DataModel::Objects::CCaptureParamTimerProxy*>(nullptr),
                               IntegerInfo(0, 1, 0));
    auto message = NewLastMessageValue(nullptr, false, IntegerInfo(1, 16, 1));
    CEventLog log;
    log.Watch(channel->GetValueChangedEvent(), 'C');
    log.Watch(all->GetValueChangedEvent(), 'A');
    log.Watch(pause->GetValueChangedEvent(), 'P');
    // Each null-backed value still reports a write, even a NaN one, while its reads stay at the
    // description's default: 7, 6 and 1.
    channel->SetValue(3.0f);
    all->SetValue(std::nanf(""));
    all->BeginCapture();
    pause->SetValue(1.0f);
    EXPECT_EQ(log.Take(), "CAP");
    EXPECT_EQ(channel->GetValue(), 7.0f);
    EXPECT_EQ(all->GetValue(), 6.0f);
    EXPECT_EQ(message->GetValue(), 1.0f);
}

} // namespace
