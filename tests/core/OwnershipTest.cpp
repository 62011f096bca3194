// Tests of the ownership holders: who deletes the held object, and what a copy holds.
#include "core/ownership/TOwnership.h"
#include "core/ownership/TOwnershipWithClone.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using Zindel::Core::IDestroy;
using Zindel::Core::IVoid;
using Zindel::Core::TOwnership;
using Zindel::Core::TOwnershipWithClone;

namespace
{

class IShape : public virtual IDestroy
{
public:
    virtual IShape* Clone() const = 0;
    virtual int Value() const = 0;
};

// Counts the live shapes, so a test sees every deletion and every leak.
class CShape : public IShape
{
public:
    explicit CShape(int value) : m_value(value) { ++live; }
    CShape(const CShape& other) : m_value(other.m_value) { ++live; }
    ~CShape() override { --live; }
    IShape* Clone() const override { return new CShape(*this); }
    int Value() const override { return m_value; }
    static int live;

private:
    int m_value;
};

int CShape::live = 0;

class OwnershipFixture : public ::testing::Test
{
protected:
    void SetUp() override { CShape::live = 0; }
    void TearDown() override { EXPECT_EQ(CShape::live, 0); }
};

using Ownership = OwnershipFixture;
using OwnershipWithClone = OwnershipFixture;

} // namespace

TEST_F(Ownership, DeletesOnlyWhenTheOwnedFlagIsOne)
{
    struct SCase
    {
        int owned;
        int liveAfter;
    };
    for (const SCase& c : {SCase{1, 0}, SCase{0, 1}, SCase{2, 1}, SCase{-1, 1}})
    {
        SCOPED_TRACE(c.owned);
        auto shape = std::make_unique<CShape>(1);
        {
            TOwnership<IShape> holder(shape.get(), c.owned);
            if (c.owned == 1)
            {
                shape.release();
            }
        }
        EXPECT_EQ(CShape::live, c.liveAfter);
    }
}

TEST_F(Ownership, HandsOutThePointerThroughEveryAccessor)
{
    CShape shape(3);
    TOwnership<const IShape> holder(&shape, 0);
    IVoid& untyped = holder;
    EXPECT_EQ(untyped.GetPointer(), static_cast<const void*>(&shape));
    EXPECT_EQ(untyped.GetConstPointer(), static_cast<const void*>(&shape));
    EXPECT_EQ(holder.Get(), &shape);
    EXPECT_FALSE(holder.IsOwned());
}

TEST_F(Ownership, DestroyingThroughTheUntypedBaseDeletesAnOwnedObject)
{
    std::unique_ptr<IVoid> holder = std::make_unique<TOwnership<IShape>>(new CShape(1), 1);
    EXPECT_EQ(CShape::live, 1);
    holder.reset();
    EXPECT_EQ(CShape::live, 0);
}

TEST_F(Ownership, MovingHandsTheObjectOverAndAssignmentDeletesTheOldOne)
{
    TOwnership<IShape> first(new CShape(1), 1);
    TOwnership<IShape> second(std::move(first));
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_TRUE(second.IsOwned());
    second = TOwnership<IShape>(new CShape(2), 1);
    EXPECT_EQ(CShape::live, 1);
    EXPECT_EQ(second.Get()->Value(), 2);
}

TEST_F(Ownership, ResetDestroysTheOldObjectOnlyWhenOwnedAndNeverTheNewOne)
{
    CShape kept(1);
    TOwnership<IShape> holder(new CShape(2), 1);
    holder.Reset(&kept, 0);
    EXPECT_EQ(CShape::live, 1) << "the owned object is destroyed";
    holder.Reset(new CShape(3), 1);
    EXPECT_EQ(CShape::live, 2) << "an object only referred to stays";
    IShape* same = holder.Get();
    holder.Reset(same, 1);
    EXPECT_EQ(CShape::live, 2) << "the object held again is not destroyed";
    EXPECT_EQ(holder.Get()->Value(), 3);
    EXPECT_TRUE(holder.IsOwned());
}

TEST_F(OwnershipWithClone, CopyHoldsAndOwnsItsOwnClone)
{
    CShape shape(5);
    TOwnershipWithClone<const IShape> referring(&shape, 0);
    {
        TOwnershipWithClone<const IShape> copy(referring);
        EXPECT_NE(copy.Get(), referring.Get());
        EXPECT_TRUE(copy.IsOwned());
        EXPECT_EQ(copy.Get()->Value(), 5);
        EXPECT_EQ(CShape::live, 2);
    }
    EXPECT_EQ(CShape::live, 1);
}

TEST_F(OwnershipWithClone, AssignmentReplacesTheHeldObjectWithAClone)
{
    TOwnershipWithClone<const IShape> target(new CShape(1), 1);
    TOwnershipWithClone<const IShape> source(new CShape(2), 1);
    target = source;
    EXPECT_EQ(CShape::live, 2);
    EXPECT_EQ(target.Get()->Value(), 2);
    EXPECT_NE(target.Get(), source.Get());
    const TOwnershipWithClone<const IShape>& alias = target;
    target = alias;
    EXPECT_EQ(target.Get()->Value(), 2);

    TOwnershipWithClone<const IShape> empty;
    target = empty;
    EXPECT_EQ(target.Get(), nullptr);
    EXPECT_EQ(CShape::live, 1);
}
