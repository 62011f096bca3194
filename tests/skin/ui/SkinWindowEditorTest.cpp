// Tests of what the plug-in's editor asks of the skin window: its open state, the commands that other
// threads run, the context-menu action, the undo snapshots and the skin's declared details.
#include "SkinWindowFixture.h"

#include "core/serialization/CMemDataObject.h"
#include "datamodel/actions/CAction.h"
#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Zindel::SkinEngine
{
namespace
{

using ZindelTesting::CSkinWindowTest;

const char* const kModelSkin =
    R"(<MODEL><PARAM id="gain" min="0" max="1" default="0" persistent="true"/></MODEL>)";

// Counts the snapshots asked for.
class CSnapshotCount : public Serialization::IHistoryManager
{
public:
    bool CanRedo() const override { return false; }
    bool CanUndo() const override { return false; }
    void Redo() override {}
    void Undo() override {}
    void SaveState() override { ++saved; }
    void UpdateState() override {}
    void Reset() override {}
    Core::IEventProvider& GetCanRedoChangedEvent() override { return m_event; }
    Core::IEventProvider& GetCanUndoChangedEvent() override { return m_event; }

    int saved = 0;

private:
    Core::CEventProvider m_event;
};

// Stands for one gesture of the skin: capture begins and ends on an object the skin data follows.
class CGesture
{
public:
    explicit CGesture(CGUISkinData& data) : m_data(data) { m_data.AddCaptureObject(&m_param); }
    ~CGesture() { m_data.RemoveCaptureObject(&m_param); }
    void Begin() { m_param.BeginCapture(); }
    void End() { m_param.EndCapture(); }

private:
    CGUISkinData& m_data;
    DataModel::Objects::CCaptureParam m_param;
};

class SkinWindowEditor : public CSkinWindowTest
{
protected:
    void SetUp() override
    {
        CSkinWindowTest::SetUp();
        window->SetUndoHistory(&history);
    }
    // Lets a little more than one batch period pass, then runs what is due.
    static void RunOneBatch()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(70));
        ZindelTesting::RunUntilIdle();
    }

    CSnapshotCount history;
};

TEST_F(SkinWindowEditor, IsOpenOnlyWhileALoadedSkinHasItsView)
{
    EXPECT_FALSE(window->IsOpen());
    ASSERT_TRUE(Open(WriteSkin(kModelSkin)));
    EXPECT_TRUE(window->IsOpen());
    window->DestroySystemObject();
    EXPECT_FALSE(window->IsOpen());

    EXPECT_FALSE(Open(Write("broken.xml", "this is <not xml")));
    EXPECT_FALSE(window->IsOpen());
    ZindelAppKitResetAlerts();
}

TEST_F(SkinWindowEditor, ReportsTheSkinsDeclaredDetailsAndTheEngineVersion)
{
    EXPECT_STREQ(window->GetEngineVersion(), "1.7");
    ASSERT_TRUE(
        Open(WriteSkin("", R"(name="Plain" author="Someone" comment="A test" language_version="1.5")")));
    EXPECT_STREQ(window->GetName(), "Plain");
    EXPECT_STREQ(window->GetAuthor(), "Someone");
    EXPECT_STREQ(window->GetComment(), "A test");
    EXPECT_STREQ(window->GetLanguageVersion(), "1.5");
    EXPECT_STREQ(window->GetEngineVersion(), "1.7");
}

TEST_F(SkinWindowEditor, TheStateChangedCommandPostsTheEventFromAnyThreadWhileOpen)
{
    {
        ZindelTesting::CEventCount changed(window->GetStateChangedEvent());
        // Closed: the posted notification finds nothing to report.
        window->GetStateChangedCommand().Execute();
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(changed.count, 0);

        ASSERT_TRUE(Open(WriteSkin(kModelSkin)));
        std::thread other([&] { window->GetStateChangedCommand().Execute(); });
        other.join();
        EXPECT_EQ(changed.count, 0);
        ZindelTesting::RunUntilIdle();
        EXPECT_EQ(changed.count, 1);
    }

    // A notification still queued when the window goes runs as nothing.
    window->GetStateChangedCommand().Execute();
    window.reset();
    EXPECT_TRUE(ZindelTesting::RunUntilIdle());
}

TEST_F(SkinWindowEditor, RightAndControlClicksRunTheContextMenuAction)
{
    ASSERT_TRUE(Open(WriteSkin("", R"(width="60" height="40")")));
    using EButton = ZindelTesting::CWindowHarness::EButton;
    const NSPoint inside{30, 20};
    // Without an action every click is dropped.
    // Each click counts as a single one, however close in time they come.
    const auto click = [&](EButton button, NSUInteger modifiers)
    {
        harness->Press(inside, button, modifiers, 1);
        harness->Release(inside, button, modifiers, 1);
        ZindelTesting::RunUntilIdle();
    };
    click(EButton::Right, 0);

    int runs = 0;
    DataModel::Objects::CAction action(new ZindelTesting::CListener([&] { ++runs; }), 1);
    window->SetContextMenuAction(&action);
    const struct
    {
        EButton button;
        NSUInteger modifiers;
        int runs;
    } cases[] = {
        {EButton::Right, 0, 1},
        {EButton::Left, NSControlKeyMask, 1},
        {EButton::Left, 0, 0},
        {EButton::Left, NSShiftKeyMask, 0},
    };
    for (const auto& entry : cases)
    {
        runs = 0;
        click(entry.button, entry.modifiers);
        EXPECT_EQ(runs, entry.runs) << static_cast<int>(entry.button) << " " << entry.modifiers;
    }
    // A disabled action runs nothing.
    action.SetEnabled(false);
    runs = 0;
    click(EButton::Right, 0);
    EXPECT_EQ(runs, 0);
    window->SetContextMenuAction(nullptr);
}

TEST_F(SkinWindowEditor, AMarkedSnapshotWaitsForTheGestureAndIsTakenOnce)
{
    ASSERT_TRUE(Open(WriteSkin(kModelSkin)));
    CGesture gesture(window->GetSkinData());
    gesture.Begin();
    // The skin's own edit and a mark from the plug-in's models during one gesture.
    Param("gain")->SetValue(0.5f);
    Param("gain")->SetValue(0.6f);
    window->GetPendingSnapshotCommand().Execute();
    RunOneBatch();
    EXPECT_EQ(history.saved, 0);
    gesture.End();
    EXPECT_EQ(history.saved, 1);
    RunOneBatch();
    EXPECT_EQ(history.saved, 1);

    // Marked from another thread while no gesture runs: taken at the next batch.
    std::thread other([&] { window->GetPendingSnapshotCommand().Execute(); });
    other.join();
    RunOneBatch();
    EXPECT_EQ(history.saved, 2);

    // A gesture that changed nothing takes none.
    gesture.Begin();
    gesture.End();
    EXPECT_EQ(history.saved, 2);
}

TEST_F(SkinWindowEditor, RestoringTheStateMarksNoSnapshot)
{
    const std::string path = WriteSkin(kModelSkin);
    ASSERT_TRUE(Open(path));
    Param("gain")->SetValue(0.75f);
    RunOneBatch();
    ASSERT_EQ(history.saved, 1);

    Serialization::CMemDataObject written;
    ASSERT_TRUE(window->Serialize(written));
    Param("gain")->SetValue(0.0f);
    RunOneBatch();
    ASSERT_EQ(history.saved, 2);
    EXPECT_TRUE(window->DeSerialize(written));
    EXPECT_FLOAT_EQ(Param("gain")->GetValue(), 0.75f);
    RunOneBatch();
    EXPECT_EQ(history.saved, 2);

    // Reopening restores the values without a snapshot either.
    window->DestroySystemObject();
    ASSERT_TRUE(Open(path));
    RunOneBatch();
    EXPECT_EQ(history.saved, 2);

    // Without a history the marks come to nothing.
    window->SetUndoHistory(nullptr);
    Param("gain")->SetValue(0.1f);
    RunOneBatch();
    EXPECT_EQ(history.saved, 2);
}

} // namespace
} // namespace Zindel::SkinEngine
