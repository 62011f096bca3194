// An open editor at rest: its timers keep ticking (the batches, the timer proxies, the idle timer), but a
// tick that finds nothing changed draws nothing, and one that finds the curves renewed draws them.
#include "EditorSupport.h"
#include "EffectHostSupport.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace EffectTests
{

namespace
{

// Runs the editor's timers for a while on the GUI thread, then lets the window system display.
void RunIdle(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    ZindelTesting::RunUntil([&] { return std::chrono::steady_clock::now() >= end; });
    ZindelAppKitDisplayWindows();
}

// The unit of the component named by the parameter, opened, with its editor open.
class IdleEditor : public testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        std::string error;
        library = CComponentLibrary::Load(GetParam(), error);
        ASSERT_TRUE(library) << error;
        unit = std::make_unique<CAudioUnitInstance>(library);
        ASSERT_EQ(unit->Open(), noErr);
        editor = std::make_unique<CEditorWindow>(*unit);
        ASSERT_TRUE(editor->Open());
    }

    std::shared_ptr<CComponentLibrary> library;
    std::unique_ptr<CAudioUnitInstance> unit;
    std::unique_ptr<CEditorWindow> editor;
};

TEST_P(IdleEditor, TicksThatFindNothingChangedDrawNothing)
{
    // The first ticks bring the values and curves in.
    RunIdle(std::chrono::milliseconds(300));
    const NSUInteger drawn = ZindelAppKitTotalDrawRectCount();
    RunIdle(std::chrono::milliseconds(400));
    EXPECT_EQ(ZindelAppKitTotalDrawRectCount(), drawn);

    // A change still reaches the editor at the next tick and is drawn.
    ASSERT_EQ(unit->SetParameter(5, 6.0f), noErr);
    RunIdle(std::chrono::milliseconds(300));
    EXPECT_GT(ZindelAppKitTotalDrawRectCount(), drawn);
}

// An editor opened on a unit that never renders: before Initialize the effect knows no sample rate, so the
// curve that its first idle push publishes draws nothing; Initialize gives it the rate, and the curve of the
// initialized equaliser must still reach the editor, flat at 0 dB, without a render.
TEST_P(IdleEditor, ACurvePublishedBeforeInitializeIsRenewedByItWithoutARender)
{
    const int column = Skin::kGraphLeft + Skin::kGraphWidth / 2;
    const auto shownRow = [&]
    {
        ZindelAppKitDisplayWindows();
        const ZindelTesting::CWindowHarness& harness = editor->Harness();
        const SPixels picture{static_cast<int>(harness.Width()), static_cast<int>(harness.Height()),
                              harness.Pixels()};
        return picture.height == Skin::kSkinHeight ? CurveRowAt(picture, column) : -1.0;
    };
    // The push before Initialize has reached the editor once its curve is gone.
    ASSERT_TRUE(ZindelTesting::RunUntil([&] { return shownRow() < 0; }));

    ASSERT_EQ(unit->Initialize(), noErr);
    ASSERT_TRUE(ZindelTesting::RunUntil([&] { return shownRow() >= 0; })) << "no curve after Initialize";
    EXPECT_NEAR(shownRow(), Skin::kGraphTop + (Skin::kGraphHeight - 1) / 2.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Components, IdleEditor, testing::Values(kStereoPath, kMonoPath),
                         [](const testing::TestParamInfo<std::string>& info)
                         { return info.param == kStereoPath ? "Stereo" : "Mono"; });

} // namespace

} // namespace EffectTests
