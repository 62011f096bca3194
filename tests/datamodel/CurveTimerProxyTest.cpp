// Tests of the curve timer proxy: copies taken on ticks, gestures relayed, and a factory on another thread.
#include "CurveTestSupport.h"
#include "core/system/CCriticalSection.h"
#include "core/timers/CManualTimerProvider.h"
#include "datamodel/curves/CConstCaptureCurveTimerProxy.h"
#include "datamodel/curves/CMTCaptureCurveFactory.h"
#include "datamodel/objects/CCurveInfo.h"
#include "math/constants/CConstantFunction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using namespace Zindel::DataModel::Objects;
using CurveTestSupport::CEventLog;
using CurveTestSupport::CLinearFunction;
using Zindel::Audio::Plugin::CMTCaptureCurveFactory;
using Zindel::System::CManualTimerProvider;

// A factory that counts the copies it hands out, or hands out none when told so.
class CCountingFactory : public CMTCaptureCurveFactory
{
public:
    // copies is mutable so this const override can count every call, including calls that return
    // null.
    Zindel::Math::IFunction* CreateFunction() const override
    {
        ++copies;
        // When handsOutNothing is set, returns null without asking the base factory.
        return handsOutNothing ? nullptr : CMTCaptureCurveFactory::CreateFunction();
    }
    mutable std::atomic<int> copies{0};
    bool handsOutNothing = false;
};

// A proxy over a factory holding f(x) = x, driven by a manual timer; its events log V value changed,
// B capture begun, E capture ended.
class CurveTimerProxyFixture : public ::testing::Test
{
protected:
    // The description and f(x) = x are set before the proxy is built, so its first copy has slope
    // 1.
    CurveTimerProxyFixture()
    {
        factory.SetInfo(&info);
        factory.SetFunction(CLinearFunction(1.0f));
        proxy = std::make_unique<CConstCaptureCurveTimerProxy>(factory, timers);
        log.Watch(proxy->GetValueChangedEvent(), 'V');
        log.Watch(proxy->GetBeginCaptureEvent(), 'B');
        log.Watch(proxy->GetEndCaptureEvent(), 'E');
        // Clears the copy the proxy took while being built, so tests count only the copies taken
        // on ticks.
        factory.copies = 0;
    }

    // Reads only the proxy's own copy, so it shows what the proxy last took and not the factory's
    // current function.
    float Slope() const { return proxy->GetValue().GetValue(1.0f); }

    CCurveInfo info{"response", ""};
    CCountingFactory factory;
    CManualTimerProvider timers;
    std::unique_ptr<CConstCaptureCurveTimerProxy> proxy;
    CEventLog log;
};

TEST_F(CurveTimerProxyFixture, StartsWithItsOwnCopyAndTheFactorysDescription)
{
    EXPECT_EQ(Slope(), 1.0f);
    EXPECT_EQ(&proxy->GetInfo(), &info);
    EXPECT_EQ(&proxy->GetConstInfo(), &info);
    // The default refresh time is 50 and one timer is registered. A tick with nothing changed
    // raises no event and takes no copy.
    EXPECT_EQ(proxy->GetRefreshTime(), 50);
    EXPECT_EQ(timers.GetTimerCount(), 1);
    timers.Fire();
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(factory.copies, 0);
}

TEST_F(CurveTimerProxyFixture, ManyChangesBetweenTicksGiveOneCopyAndOneNotification)
{
    factory.SetFunction(CLinearFunction(2.0f));
    factory.SetFunction(CLinearFunction(3.0f));
    factory.SetFunction(CLinearFunction(4.0f));
    EXPECT_EQ(log.Take(), "");
    // Until a tick, the proxy still shows its old copy.
    EXPECT_EQ(Slope(), 1.0f);

    timers.Fire();
    EXPECT_EQ(log.Take(), "V");
    // Three replacements between ticks give one copy, of the latest function (4), and one "V". The
    // next tick finds nothing new.
    EXPECT_EQ(factory.copies, 1);
    EXPECT_EQ(Slope(), 4.0f);

    timers.Fire();
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(factory.copies, 1);
}

TEST_F(CurveTimerProxyFixture, AGestureBetweenTwoTicksIsNotSeen)
{
    factory.BeginCapture();
    factory.EndCapture();
    // A gesture that begins and ends between two ticks leaves nothing to relay.
    timers.Fire();
    EXPECT_EQ(log.Take(), "");
    EXPECT_FALSE(proxy->IsCaptured());
}

TEST_F(CurveTimerProxyFixture, GestureBeginsBeforeItsValueAndEndsAfterTheLastOne)
{
    factory.BeginCapture();
    factory.SetFunction(CLinearFunction(2.0f));
    timers.Fire();
    // The begin is relayed before the value that arrived with it.
    EXPECT_EQ(log.Take(), "BV");
    EXPECT_TRUE(proxy->IsCaptured());

    factory.SetFunction(CLinearFunction(3.0f));
    factory.EndCapture();
    timers.Fire();
    // On the closing tick the last value comes before the end of the gesture.
    EXPECT_EQ(log.Take(), "VE");
    EXPECT_FALSE(proxy->IsCaptured());
    EXPECT_EQ(Slope(), 3.0f);
}

TEST_F(CurveTimerProxyFixture, PausedProxyDeliversNothingUntilResumed)
{
    proxy->SetPaused(true);
    EXPECT_TRUE(proxy->IsPaused());
    factory.BeginCapture();
    factory.SetFunction(CLinearFunction(5.0f));
    // While paused, a tick takes no copy and relays nothing.
    timers.Fire();
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(factory.copies, 0);

    proxy->SetPaused(false);
    timers.Fire();
    // After resuming, one tick delivers the held begin and value together as "BV".
    EXPECT_EQ(log.Take(), "BV");
    EXPECT_EQ(Slope(), 5.0f);
}

TEST(CurveTimerProxy, LeavesTheFactoryAndTheTimerWhenItGoes)
{
    CMTCaptureCurveFactory factory;
    factory.SetFunction(CLinearFunction(1.0f));
    CManualTimerProvider timers;
    {
        const CConstCaptureCurveTimerProxy proxy(factory, timers);
        EXPECT_EQ(timers.GetTimerCount(), 1);
    }
    // Destroying the proxy removes its timer; the factory events below must reach no listener of
    // the destroyed proxy.
    EXPECT_EQ(timers.GetTimerCount(), 0);
    // Under the address sanitizer a listener left behind would be caught here.
    factory.SetFunction(CLinearFunction(2.0f));
    factory.BeginCapture();
    factory.EndCapture();
}

TEST(CurveTimerProxy, OverACapturedFactoryStartsCapturedAndAnnouncesNothing)
{
    CMTCaptureCurveFactory factory;
    factory.SetFunction(CLinearFunction(1.0f));
    factory.BeginCapture();
    CManualTimerProvider timers;
    CConstCaptureCurveTimerProxy proxy(factory, timers);
    CEventLog log;
    log.Watch(proxy.GetBeginCaptureEvent(), 'B');
    // The capture state is read when the proxy is built, so the first tick announces no begin.
    EXPECT_TRUE(proxy.IsCaptured());
    timers.Fire();
    EXPECT_EQ(log.Take(), "");
}

TEST(CurveTimerProxy, AFactoryThatHandsOutNothingReadsAsTheConstantZero)
{
    CCountingFactory factory;
    factory.handsOutNothing = true;
    CManualTimerProvider timers;
    CConstCaptureCurveTimerProxy proxy(factory, timers);
    EXPECT_STREQ(proxy.GetValue().GetTypeId(), Zindel::Math::CConstantFunction::kClassId);
    // A null copy from the factory is read as the constant zero.
    EXPECT_EQ(proxy.GetValue().GetValue(3.0f), 0.0f);

    factory.SetFunction(CLinearFunction(2.0f));
    timers.Fire();
    // After a change and a tick the factory still hands out nothing, so the value stays 0.
    EXPECT_EQ(proxy.GetValue().GetValue(3.0f), 0.0f);
}

TEST(CurveTimerProxy, TicksWhileAnotherThreadReplacesTheFunction)
{
    Zindel::System::CCriticalSection lock;
    CMTCaptureCurveFactory factory;
    factory.SetFunction(CLinearFunction(1.0f));
    factory.SetLock(&lock);
    CManualTimerProvider timers;
    CConstCaptureCurveTimerProxy proxy(factory, timers);

    // Even steps begin a gesture and odd steps end one, so the last step, 301, leaves the factory
    // not captured.
    constexpr int kLast = 301; // odd: the last step ends the gesture
    std::atomic<bool> writing{true};
    std::thread writer(
        [&]
        {
            for (int i = 2; i <= kLast; ++i)
            {
                factory.SetFunction(CLinearFunction(static_cast<float>(i)));
                i % 2 == 0 ? factory.BeginCapture() : factory.EndCapture();
            }
            writing = false;
        });
    int badCopies = 0;
    // Ticks run on this thread while the writer replaces functions. Any slope outside 1 to 301
    // would show a copy taken from a function only partly replaced.
    while (writing.load())
    {
        timers.Fire();
        const float slope = proxy.GetValue().GetValue(1.0f);
        badCopies += slope < 1.0f || slope > static_cast<float>(kLast) ? 1 : 0;
    }
    writer.join();
    // A last tick after the writer ends picks up slope 301 and the end of the final gesture.
    timers.Fire();
    EXPECT_EQ(badCopies, 0);
    EXPECT_EQ(proxy.GetValue().GetValue(1.0f), static_cast<float>(kLast));
    EXPECT_FALSE(proxy.IsCaptured());
}

} // namespace
