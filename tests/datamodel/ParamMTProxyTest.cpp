// Tests of the parameter multi-thread proxies: a source on the owner's thread, proxies on the client's.
#include "CFakeParam.h"
#include "LinkTestSupport.h"
#include "MTProxyTestSupport.h"
#include "datamodel/proxies/MTProxies.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

namespace
{

using DataModelTests::CFakeParam;
using LinkTestSupport::CRawParam;
using MTProxyTestSupport::CClientProxy;
using MTProxyTestSupport::CProxyThreads;
using Zindel::DataModel::CConstParamMTProxy;
using Zindel::DataModel::CParamMTProxy;

using ZindelTesting::kNaN;

// A fake parameter of range [0, 100] that starts at the given value (one write).
class CFakeParamAt : public CFakeParam
{
public:
    // The constructor's write counts as one set call, so counts of writes start from 1.
    explicit CFakeParamAt(float value) { SetValue(value); }
};

// A source of range [0, 100] at 40 with a writable proxy.
class ParamMTProxy : public ::testing::Test
{
protected:
    // Reads the value the proxy holds, not the source's.
    float Value()
    {
        float value = 0.0f;
        proxy.On([&](CParamMTProxy& p) { value = p.GetValue(); });
        return value;
    }

    // Writes the source on the owner's thread, where the source lives.
    void SetSource(float value)
    {
        threads.OnOwner([&] { source.SetValue(value); });
    }

    // Declared in this order because the proxy is built from threads and source; members are
    // destroyed in reverse, so the proxy goes first.
    CFakeParamAt source{40.0f};
    CProxyThreads threads;
    CClientProxy<CParamMTProxy> proxy{threads, source};
};

// A new proxy takes the source's value, shares the source's description object rather than a copy,
// and notifies nothing on creation.
TEST_F(ParamMTProxy, StartsWithTheSourcesValueAndShowsItsDescription)
{
    EXPECT_EQ(Value(), 40.0f);
    EXPECT_FALSE(proxy.IsCaptured());
    proxy.On(
        [&](CParamMTProxy& p)
        {
            EXPECT_EQ(&p.GetInfo(), &source.GetConstInfo());
            EXPECT_EQ(&p.GetConstInfo(), &source.GetConstInfo());
        });
    EXPECT_EQ(proxy.Take(), "");
}

// Changes on the owner stay invisible to the client until a batch runs. The batch then sends one V
// carrying 20, the latest.
TEST_F(ParamMTProxy, SourceChangesArriveWithTheNextBatchAsOneNotificationOfTheLatest)
{
    threads.OnOwner(
        [&]
        {
            source.SetValue(10.0f);
            source.SetValue(20.0f);
        });
    EXPECT_EQ(Value(), 40.0f);
    EXPECT_EQ(proxy.Take(), "");

    EXPECT_EQ(proxy.Batch(), "V");
    EXPECT_EQ(Value(), 20.0f);
    EXPECT_EQ(proxy.Batch(), "");

    // A change that the source takes back before the batch shows nothing.
    threads.OnOwner(
        [&]
        {
            source.SetValue(30.0f);
            source.SetValue(20.0f);
        });
    EXPECT_EQ(proxy.Batch(), "");
    EXPECT_EQ(Value(), 20.0f);
}

// A write through the proxy is cached and notified at once, even above the range. The source
// clamps 150 to 100, and the next batch brings 100 back with a second V.
TEST_F(ParamMTProxy, AClampedWriteNotifiesAtOnceAndAgainWhenTheSourcesValueComesBack)
{
    proxy.On([](CParamMTProxy& p) { p.SetValue(150.0f); });
    EXPECT_EQ(Value(), 150.0f);
    EXPECT_EQ(proxy.Take(), "V");
    EXPECT_EQ(source.GetValue(), 100.0f);

    EXPECT_EQ(proxy.Batch(), "V");
    EXPECT_EQ(Value(), 100.0f);
}

// The first write of 60 notifies once, and the batch adds nothing, since the source's change
// matches what the proxy already holds.
TEST_F(ParamMTProxy, AWriteIsAlwaysSentButOnlyAChangeIsNotifiedAndNothingEchoes)
{
    proxy.On([](CParamMTProxy& p) { p.SetValue(60.0f); });
    EXPECT_EQ(proxy.Take(), "V");
    EXPECT_EQ(source.GetValue(), 60.0f);
    EXPECT_EQ(proxy.Batch(), "");

    proxy.On([](CParamMTProxy& p) { p.SetValue(60.0f); });
    // Three set calls: one from CFakeParamAt's constructor and two through the proxy, the second
    // sent although it changes nothing.
    EXPECT_EQ(source.setCalls, 3);
    EXPECT_EQ(proxy.Take(), "");
    EXPECT_EQ(proxy.Batch(), "");
}

TEST_F(ParamMTProxy, GesturesOfTheSourceReachTheClientInOrderWithItsBatches)
{
    // Steps on the owner's thread: 'b' begin and 'e' end of a gesture, 'v' a value change; '|' a batch
    // on the client's thread, after which the log holds what it notified, then '|'.
    struct SScript
    {
        const char* steps;
        const char* expected;
    };
    // Take bve|, which gives V|: a gesture begun and ended within one batch is dropped. b|ebv|
    // gives B|V|, since an end and a new begin in one batch cancel and leave the proxy captured.
    // vb|e| keeps the value change before the begin.
    const SScript scripts[] = {
        {"b|e|", "B|E|"},   {"be|", "|"},       {"bv|ve|", "BV|VE|"},     {"bve|", "V|"},
        {"b|ebv|", "B|V|"}, {"vb|e|", "VB|E|"}, {"b|e|b|e|", "B|E|B|E|"},
    };
    for (const SScript& script : scripts)
    {
        SCOPED_TRACE(script.steps);
        // A fresh parameter for each script, so no gesture or value carries over between scripts.
        CFakeParam fresh;
        CClientProxy<CParamMTProxy> watched(threads, fresh);
        std::string log;
        for (const char* step = script.steps; *step != '\0'; ++step)
        {
            switch (*step)
            {
            case 'b':
                threads.OnOwner([&] { fresh.BeginCapture(); });
                break;
            case 'e':
                threads.OnOwner([&] { fresh.EndCapture(); });
                break;
            case 'v':
                threads.OnOwner([&] { fresh.SetValue(fresh.GetValue() + 1.0f); });
                break;
            default:
                log += watched.Batch() + "|";
                break;
            }
        }
        EXPECT_EQ(log, script.expected);
        bool sourceCaptured = false;
        threads.OnOwner([&] { sourceCaptured = fresh.IsCaptured(); });
        // Whatever the script, the proxy's captured flag ends equal to the source's, read on the
        // owner's thread.
        EXPECT_EQ(watched.IsCaptured(), sourceCaptured);
    }
}

// The proxy's own begin reaches the source and notifies its listeners at once, and a later batch
// does not echo it.
TEST_F(ParamMTProxy, ItsOwnGesturesReachTheSourceAndNeverComeBack)
{
    proxy.On([](CParamMTProxy& p) { p.BeginCapture(); });
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_EQ(proxy.Take(), "B");

    // Asked again while captured: the source hears it, the listeners do not.
    proxy.On([](CParamMTProxy& p) { p.BeginCapture(); });
    EXPECT_EQ(source.beginCalls, 2);
    EXPECT_EQ(proxy.Batch(), "");

    proxy.On([](CParamMTProxy& p) { p.EndCapture(); });
    EXPECT_FALSE(source.IsCaptured());
    EXPECT_EQ(proxy.Take(), "E");
    EXPECT_EQ(proxy.Batch(), "");
}

// A proxy built while the source is captured starts captured without a notification; only the end
// arrives later, as E.
TEST_F(ParamMTProxy, AProxyMadeDuringAGestureStartsCaptured)
{
    threads.OnOwner([&] { source.BeginCapture(); });
    CClientProxy<CConstParamMTProxy> late(threads, source);
    EXPECT_TRUE(late.IsCaptured());
    EXPECT_EQ(late.Batch(), "");

    threads.OnOwner([&] { source.EndCapture(); });
    EXPECT_EQ(late.Batch(), "E");
}

// Destruction ends the gesture only when the proxy began it. A begin asked while the source was
// already captured started none, so the source stays captured.
TEST_F(ParamMTProxy, DestroyingAWritableProxyEndsOnlyTheGestureItBegan)
{
    struct SCase
    {
        const char* name;
        bool sourceBegins;
        bool proxyBegins;
        bool capturedAfter;
    };
    const SCase cases[] = {
        {"begun by the proxy", false, true, false},
        {"begun on the source", true, false, true},
        {"begun on the source, then asked by the proxy", true, true, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFakeParam fresh;
        CClientProxy<CParamMTProxy> doomed(threads, fresh);
        if (c.sourceBegins)
        {
            threads.OnOwner([&] { fresh.BeginCapture(); });
        }
        if (c.proxyBegins)
        {
            doomed.On([](CParamMTProxy& p) { p.BeginCapture(); });
        }
        doomed.Destroy();
        bool captured = false;
        threads.OnOwner([&] { captured = fresh.IsCaptured(); });
        EXPECT_EQ(captured, c.capturedAfter);
        // Ends any gesture still open on the source before the round finishes.
        threads.OnOwner([&] { fresh.EndCapture(); });
    }
}

// A NaN from the source is never cached, so the new proxy shows 0 instead of the source's NaN.
TEST_F(ParamMTProxy, NotANumberIsNeverCached)
{
    CRawParam raw(kNaN);
    CClientProxy<CParamMTProxy> watched(threads, raw);
    float value = -1.0f;
    watched.On([&](CParamMTProxy& p) { value = p.GetValue(); });
    EXPECT_EQ(value, 0.0f);

    // Written through the proxy: the source gets it, the proxy neither keeps nor notifies it.
    watched.On([](CParamMTProxy& p) { p.SetValue(kNaN); });
    // The NaN written through the proxy still reaches the source as one write.
    EXPECT_EQ(raw.writes, 1);
    EXPECT_EQ(watched.Batch(), "");

    // A number replaces the 0 the proxy started with; a NaN from the source is never taken.
    threads.OnOwner([&] { raw.SetValue(5.0f); });
    EXPECT_EQ(watched.Batch(), "V");
    threads.OnOwner([&] { raw.SetValue(kNaN); });
    EXPECT_EQ(watched.Batch(), "");
    watched.On([&](CParamMTProxy& p) { value = p.GetValue(); });
    // The NaN from the source left the cached 5 in place.
    EXPECT_EQ(value, 5.0f);
}

// The destroyed proxy's queued update and gesture must do nothing, while the living proxy still
// gets both, as VB.
TEST_F(ParamMTProxy, AQueuedDeliveryNeverReachesADestroyedProxy)
{
    {
        CClientProxy<CConstParamMTProxy> doomed(threads, source);
        SetSource(70.0f);
        threads.OnOwner([&] { source.BeginCapture(); });
    }
    // The update and the gesture queued for the destroyed proxy run to nothing; the living proxy's run.
    EXPECT_EQ(proxy.Batch(), "VB");
    EXPECT_EQ(Value(), 70.0f);
    threads.OnOwner([&] { source.EndCapture(); });
    EXPECT_EQ(proxy.Batch(), "E");
}

// Clearing the client's queue drops the delivery of 70. The next change, 80, still arrives, so a
// lost delivery does not block later ones.
TEST_F(ParamMTProxy, ChangesStillArriveAfterTheClientDroppedItsQueue)
{
    SetSource(70.0f);
    threads.OnClient([&] { threads.reading.Clear(); });
    EXPECT_EQ(proxy.Batch(), "");

    SetSource(80.0f);
    EXPECT_EQ(proxy.Batch(), "V");
    EXPECT_EQ(Value(), 80.0f);
}

TEST_F(ParamMTProxy, AChangeMadeWhileAnUpdateIsDeliveredIsDeliveredToo)
{
    // A listener that answers the first change by changing the source again, as a linked widget may.
    int heard = 0;
    // Only the first notification writes 90, so the second one does not set off another write.
    LinkTestSupport::CListener answer(
        [&]
        {
            if (++heard == 1)
            {
                SetSource(90.0f);
            }
        });
    proxy.On([&](CParamMTProxy& p) { p.GetValueChangedEvent().Connect(answer); });

    SetSource(70.0f);
    // VV: the change to 90, made while 70 was being delivered, arrives within the same batch.
    EXPECT_EQ(proxy.Batch(), "VV");
    EXPECT_EQ(Value(), 90.0f);
    proxy.On([&](CParamMTProxy& p) { p.GetValueChangedEvent().Disconnect(answer); });
}

TEST_F(ParamMTProxy, AgreesWithTheSourceAfterABurstOfCrossingChanges)
{
    // The owner flips value and gesture while the client runs batches; whatever crossed, the proxy ends
    // where the source ends.
    std::atomic<bool> done{false};
    // The owner runs the loop on its own thread while this thread keeps running client batches, so
    // deliveries cross the owner's changes.
    threads.owner.InvokeAsync(new ThreadTestSupport::CLambdaCommand(
                                  [&]
                                  {
                                      // Even steps set 1 and begin, odd steps set 2 and end. After
                                      // the loop, the last step is odd, so the lines below leave
                                      // the source at 1 and captured.
                                      for (int i = 0; i < 4000; ++i)
                                      {
                                          source.SetValue(i % 2 == 0 ? 1.0f : 2.0f);
                                          if (i % 2 == 0)
                                          {
                                              source.BeginCapture();
                                          }
                                          else
                                          {
                                              source.EndCapture();
                                          }
                                      }
                                      source.SetValue(1.0f);
                                      source.BeginCapture();
                                      done.store(true);
                                  }),
                              true);
    while (!done.load())
    {
        threads.RunClientBatch();
    }
    // One more batch drains what was queued after the loop's last batch.
    proxy.Batch();
    EXPECT_EQ(Value(), 1.0f);
    EXPECT_TRUE(proxy.IsCaptured());
}

} // namespace
