// Tests of the skin data: gesture aggregation and the order of the take-down.
#include "skin/ui/CGUISkinData.h"

#include "core/capture/CCapture.h"
#include "gui/layout/ITableLayoutRow.h"
#include "support/Listener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zindel::SkinEngine
{
namespace
{

using ZindelTesting::CListener;

class SkinData : public ::testing::Test
{
protected:
    SkinData()
    {
        data.GetBeginCaptureEvent().Connect(begin);
        data.GetEndCaptureEvent().Connect(end);
    }
    ~SkinData() override
    {
        data.GetBeginCaptureEvent().Disconnect(begin);
        data.GetEndCaptureEvent().Disconnect(end);
    }

    CGUISkinData data{nullptr, nullptr, nullptr};
    std::vector<std::string> events;
    CListener begin{[this] { events.push_back("begin"); }};
    CListener end{[this] { events.push_back("end"); }};
};

TEST_F(SkinData, OverlappingGesturesMakeOneGesture)
{
    Core::CCapture first;
    Core::CCapture second;
    data.AddCaptureObject(&first);
    data.AddCaptureObject(&second);

    first.BeginCapture();
    second.BeginCapture();
    first.EndCapture();
    EXPECT_TRUE(data.IsCaptured());
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    second.EndCapture();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));

    // An end without a begin (a gesture begun before registration), and the gestures of a removed
    // object, change nothing.
    Core::CCapture late;
    late.BeginCapture();
    data.AddCaptureObject(&late);
    late.EndCapture();
    data.RemoveCaptureObject(&second);
    second.BeginCapture();
    EXPECT_FALSE(data.IsCaptured());
    EXPECT_EQ(events.size(), 2u);
    data.RemoveCaptureObject(&first);
    data.RemoveCaptureObject(&late);
}

TEST_F(SkinData, ClearDuringAGestureEndsItSilentlyAndForgetsTheObjects)
{
    Core::CCapture object;
    data.AddCaptureObject(&object);
    object.BeginCapture();
    data.Clear();
    EXPECT_FALSE(data.IsCaptured());
    object.EndCapture();
    object.BeginCapture();
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
}

// A row of a table that is not the skin's: it records its removal and the state of the take-down then.
class CRecordingRow : public Layout::ITableLayoutRow
{
public:
    CRecordingRow(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void Remove() override { m_log.push_back(std::string("remove ") + m_name); }

private:
    std::vector<std::string>& m_log;
    const char* m_name;
};

TEST_F(SkinData, ClearRestoresPlaceholdersBeforeRowsLeaveTheirTable)
{
    std::vector<std::string> log;
    CRecordingRow first(log, "first");
    CRecordingRow second(log, "second");
    data.AddTableRow(&first);
    data.AddTableRow(&second);
    for (const char* name : {"connection 1", "connection 2"})
    {
        data.AddDisconnectCommand(new CListener([&log, name] { log.push_back(name); }));
    }

    data.Clear();
    EXPECT_EQ(log,
              (std::vector<std::string>{"connection 1", "connection 2", "remove second", "remove first"}));
    // Everything was handed over once: a second take-down finds nothing.
    data.Clear();
    EXPECT_EQ(log.size(), 4u);
}

} // namespace
} // namespace Zindel::SkinEngine
