// Tests of the string multi-thread proxies: a source on the owner's thread, proxies on the client's.
#include "MTProxyTestSupport.h"
#include "core/capture/CCapture.h"
#include "core/events/CEventProvider.h"
#include "datamodel/objects/CCaptureString.h"
#include "datamodel/objects/CStringInfo.h"
#include "datamodel/proxies/MTProxies.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

namespace
{

using MTProxyTestSupport::CClientProxy;
using MTProxyTestSupport::CProxyThreads;
using Zindel::DataModel::CStringMTProxy;
using Zindel::DataModel::Objects::CCaptureString;
using Zindel::DataModel::Objects::CStringInfo;
using Zindel::DataModel::Objects::IConstStringInfo;

// A string that keeps null as null and notifies every write, as a source outside the data model may.
class CRawString : public Zindel::DataModel::TICaptureObject<const char*, IConstStringInfo>
{
public:
    Zindel::Core::IEventProvider& GetValueChangedEvent() override { return m_valueChanged; }
    // Null is kept as no text, so GetValue can hand null back to the proxy under test.
    const char* GetValue() const override { return m_text ? m_text->c_str() : nullptr; }
    const IConstStringInfo& GetInfo() const override { return m_info; }
    const IConstStringInfo& GetConstInfo() const override { return m_info; }
    Zindel::Core::IEventProvider& GetBeginCaptureEvent() override { return m_capture.GetBeginCaptureEvent(); }
    Zindel::Core::IEventProvider& GetEndCaptureEvent() override { return m_capture.GetEndCaptureEvent(); }
    bool IsCaptured() const override { return m_capture.IsCaptured(); }
    void SetValue(const char* text) override
    {
        // Counts each call so a test can see whether a proxy write reached this object at all.
        ++writes;
        m_text = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
        // Notifies on every write, even when the text is unchanged, so any filtering of equal
        // texts must come from the proxy.
        m_valueChanged.Notify();
    }
    void BeginCapture() override { m_capture.BeginCapture(); }
    void EndCapture() override { m_capture.EndCapture(); }

    int writes = 0;

private:
    std::optional<std::string> m_text;
    CStringInfo m_info;
    Zindel::Core::CEventProvider m_valueChanged;
    Zindel::Core::CCapture m_capture;
};

class CStringAt : public CCaptureString
{
public:
    // Writes the text at construction, so the fixture's source starts as "alpha".
    explicit CStringAt(const char* text) { SetValue(text); }
};

class StringMTProxy : public ::testing::Test
{
protected:
    template <class TProxy>
    std::string Text(CClientProxy<TProxy>& watched)
    {
        std::string text;
        // Reads on the client's side through On and copies the text into a std::string inside the
        // call, so the result keeps no pointer into the proxy.
        watched.On([&](TProxy& p) { text = p.GetValue(); });
        return text;
    }

    void SetSource(const char* text)
    {
        threads.OnOwner([&] { source.SetValue(text); });
    }

    CStringAt source{"alpha"};
    CProxyThreads threads;
    // Declared after source and threads, so both exist when the proxy is built over them.
    CClientProxy<CStringMTProxy> proxy{threads, source};
};

TEST_F(StringMTProxy, SourceChangesArriveWithTheNextBatchAsOneNotificationOfTheLatest)
{
    EXPECT_EQ(Text(proxy), "alpha");
    // Compared by address: the proxy exposes the source's const description itself.
    proxy.On([&](CStringMTProxy& p) { EXPECT_EQ(&p.GetInfo(), &source.GetConstInfo()); });

    threads.OnOwner(
        [&]
        {
            source.SetValue("beta");
            source.SetValue("gamma");
        });
    // Writes made on the owner's thread are not visible yet, and the client still reads the old
    // text until the next batch.
    EXPECT_EQ(Text(proxy), "alpha");
    // The batch delivers a single V for both writes, and the text jumps straight to the latest,
    // "gamma". The following batch has nothing left to deliver.
    EXPECT_EQ(proxy.Batch(), "V");
    EXPECT_EQ(Text(proxy), "gamma");
    EXPECT_EQ(proxy.Batch(), "");
}

TEST_F(StringMTProxy, AWriteKeepsItsOwnCopyAndNotifiesOnceWithoutEcho)
{
    std::string written = "delta";
    proxy.On([&](CStringMTProxy& p) { p.SetValue(written.c_str()); });
    // The caller reuses its buffer right after the write, so reading "delta" afterwards shows the
    // proxy copied the text.
    written = "overwritten by the caller";

    EXPECT_EQ(Text(proxy), "delta");
    // The write notifies once on the client's side, the source gets the text, and the next batch
    // brings no echo of the same change back.
    EXPECT_EQ(proxy.Take(), "V");
    EXPECT_STREQ(source.GetValue(), "delta");
    EXPECT_EQ(proxy.Batch(), "");

    // Writing back the text the proxy handed out changes nothing.
    proxy.On([](CStringMTProxy& p) { p.SetValue(p.GetValue()); });
    EXPECT_EQ(proxy.Take(), "");
    EXPECT_EQ(Text(proxy), "delta");
}

TEST_F(StringMTProxy, ANullTextEqualsTheEmptyText)
{
    CRawString raw;
    // A second proxy over the raw string, whose null text the proxy is expected to read as the
    // empty text.
    CClientProxy<CStringMTProxy> watched(threads, raw);
    EXPECT_EQ(Text(watched), "");

    watched.On([](CStringMTProxy& p) { p.SetValue(nullptr); });
    // Writing null still reaches the raw string once, yet the proxy reports no change because its
    // text was already empty; writing "" after it gives nothing either.
    EXPECT_EQ(raw.writes, 1);
    EXPECT_EQ(watched.Take(), "");
    watched.On([](CStringMTProxy& p) { p.SetValue(""); });
    EXPECT_EQ(watched.Batch(), "");

    // From the owner's side, null over null gives an empty batch even though the raw string
    // notified. Only a real change to or from the empty text gives V.
    threads.OnOwner([&] { raw.SetValue(nullptr); });
    EXPECT_EQ(watched.Batch(), "");
    threads.OnOwner([&] { raw.SetValue("text"); });
    EXPECT_EQ(watched.Batch(), "V");
    threads.OnOwner([&] { raw.SetValue(nullptr); });
    EXPECT_EQ(watched.Batch(), "V");
    EXPECT_EQ(Text(watched), "");
}

TEST_F(StringMTProxy, AgreesWithTheSourceAfterABurstOfCrossingChanges)
{
    std::atomic<bool> done{false};
    // The owner runs 4000 alternating writes in one asynchronous command, ending on "alpha", while
    // this thread keeps running client batches so the two overlap.
    threads.owner.InvokeAsync(new ThreadTestSupport::CLambdaCommand(
                                  [&]
                                  {
                                      for (int i = 0; i < 4000; ++i)
                                      {
                                          source.SetValue(i % 2 == 0 ? "alpha" : "beta");
                                      }
                                      source.SetValue("alpha");
                                      done.store(true);
                                  }),
                              true);
    // Loops until the owner has finished. The flag is atomic because it is set on the owner's
    // thread and read here.
    while (!done.load())
    {
        threads.RunClientBatch();
    }
    // One more batch picks up whatever the owner wrote after the loop's last batch, so the final
    // read must agree with the source's "alpha".
    proxy.Batch();
    EXPECT_EQ(Text(proxy), "alpha");
}

} // namespace
