// Tests of the curve and surface multi-thread proxies: a source on the owner's thread, proxies on the
// client's, clones counted.
#include "CurveTestSupport.h"
#include "MTProxyTestSupport.h"
#include "datamodel/curves/CCaptureCurve.h"
#include "datamodel/proxies/MTProxies.h"
#include "datamodel/surfaces/CCaptureSurface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace
{

using CurveTestSupport::CLinearFunction;
using MTProxyTestSupport::CClientProxy;
using MTProxyTestSupport::CProxyThreads;
using Zindel::Math::IBinaryFunction;
using Zindel::Math::IFunction;

// f(x, y) = scale * x * y, counting its live objects.
class CScaledProduct : public IBinaryFunction
{
public:
    static std::atomic<int> s_alive;

    explicit CScaledProduct(float scale) : m_scale(scale) { ++s_alive; }
    CScaledProduct(const CScaledProduct& other) : IBinaryFunction(other), m_scale(other.m_scale)
    {
        ++s_alive;
    }
    ~CScaledProduct() override { --s_alive; }

    bool Serialize(Zindel::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zindel::Serialization::IReadDataStream&) override { return true; }
    const char* GetTypeId() const override { return "{test scaled product}"; }
    float GetValue(float x, float y) const override { return m_scale * x * y; }
    IBinaryFunction* Clone() const override { return new CScaledProduct(*this); }

private:
    float m_scale;
};

std::atomic<int> CScaledProduct::s_alive{0};

// What the tests need to know of each kind: a function tagged by a number, and how to read the tag.
struct SCurveKind
{
    using TSource = Zindel::DataModel::Objects::CCaptureCurve;
    using TProxy = Zindel::DataModel::CCurveMTProxy;
    using TFunction = IFunction;

    static std::unique_ptr<IFunction> Make(float tag) { return std::make_unique<CLinearFunction>(tag); }
    static float Tag(const IFunction& function) { return function.GetValue(1.0f); }
    static int Alive() { return CLinearFunction::s_alive.load(); }
};

struct SSurfaceKind
{
    using TSource = Zindel::DataModel::Objects::CCaptureSurface;
    using TProxy = Zindel::DataModel::CSurfaceMTProxy;
    using TFunction = IBinaryFunction;

    static std::unique_ptr<IBinaryFunction> Make(float tag) { return std::make_unique<CScaledProduct>(tag); }
    static float Tag(const IBinaryFunction& function) { return function.GetValue(1.0f, 1.0f); }
    static int Alive() { return CScaledProduct::s_alive.load(); }
};

// A source holding the function tagged 3, with a writable proxy.
template <class TKind>
class FunctionMTProxy : public ::testing::Test
{
protected:
    using TProxy = typename TKind::TProxy;

    class CSourceAt : public TKind::TSource
    {
    public:
        explicit CSourceAt(float tag) { this->SetValue(*TKind::Make(tag)); }
    };

    float ProxyTag()
    {
        float tag = 0.0f;
        proxy.On([&](TProxy& p) { tag = TKind::Tag(p.GetValue()); });
        return tag;
    }

    float SourceTag()
    {
        float tag = 0.0f;
        threads.OnOwner([&] { tag = TKind::Tag(source.GetValue()); });
        return tag;
    }

    void SetSource(float tag)
    {
        threads.OnOwner([&] { source.SetValue(*TKind::Make(tag)); });
    }

    // The functions of the kind alive now that were not alive before the test.
    int Live() const { return TKind::Alive() - baseline; }

    const int baseline = TKind::Alive();
    CSourceAt source{3.0f};
    CProxyThreads threads;
    CClientProxy<TProxy> proxy{threads, source};
};

using Kinds = ::testing::Types<SCurveKind, SSurfaceKind>;
TYPED_TEST_SUITE(FunctionMTProxy, Kinds);

TYPED_TEST(FunctionMTProxy, StartsWithItsOwnCloneOfTheSourcesFunction)
{
    using TProxy = typename TypeParam::TProxy;
    EXPECT_EQ(this->ProxyTag(), 3.0f);
    this->proxy.On(
        [&](TProxy& p)
        {
            EXPECT_NE(&p.GetValue(), &this->source.GetValue());
            EXPECT_EQ(&p.GetInfo(), &this->source.GetConstInfo());
        });
    // One function held by the source, one by the proxy.
    EXPECT_EQ(this->Live(), 2);
}

TYPED_TEST(FunctionMTProxy, TwoSourceChangesBringOneUpdateAndTheFirstCloneIsNeverShown)
{
    this->SetSource(4.0f);
    this->SetSource(5.0f);
    // The source's, the proxy's shown and the latest pending clone; the clone of 4 is gone already.
    EXPECT_EQ(this->Live(), 3);
    EXPECT_EQ(this->ProxyTag(), 3.0f);

    EXPECT_EQ(this->proxy.Batch(), "V");
    EXPECT_EQ(this->ProxyTag(), 5.0f);
    EXPECT_EQ(this->Live(), 2);
    EXPECT_EQ(this->proxy.Batch(), "");
}

TYPED_TEST(FunctionMTProxy, AWriteShowsAtOnceButIsNotifiedWhenTheSourcesChangeComesBack)
{
    using TProxy = typename TypeParam::TProxy;
    this->proxy.On([](TProxy& p) { p.SetValue(*TypeParam::Make(7.0f)); });
    EXPECT_EQ(this->ProxyTag(), 7.0f);
    EXPECT_EQ(this->proxy.Take(), "");
    EXPECT_EQ(this->SourceTag(), 7.0f);

    EXPECT_EQ(this->proxy.Batch(), "V");
    EXPECT_EQ(this->ProxyTag(), 7.0f);
    EXPECT_EQ(this->Live(), 2);
}

TYPED_TEST(FunctionMTProxy, WritingBackItsOwnValueIsSafe)
{
    using TProxy = typename TypeParam::TProxy;
    this->proxy.On([](TProxy& p) { p.SetValue(p.GetValue()); });
    EXPECT_EQ(this->ProxyTag(), 3.0f);
    EXPECT_EQ(this->SourceTag(), 3.0f);
    EXPECT_EQ(this->proxy.Batch(), "V");
    EXPECT_EQ(this->Live(), 2);
}

TYPED_TEST(FunctionMTProxy, APendingCloneOfADestroyedProxyIsFreed)
{
    {
        CClientProxy<typename TypeParam::TProxy> doomed(this->threads, this->source);
        this->SetSource(6.0f);
    }
    EXPECT_EQ(this->proxy.Batch(), "V");
    EXPECT_EQ(this->ProxyTag(), 6.0f);
    EXPECT_EQ(this->Live(), 2);
}

} // namespace
