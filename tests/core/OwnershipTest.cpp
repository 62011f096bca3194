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

class IOwnedShape : public virtual IDestroy
{
public:
    virtual IOwnedShape* Clone() const = 0;
    virtual int Value() const = 0;
};

// Counts the live shapes, so a test sees every deletion and every leak.
class COwnedShape : public IOwnedShape
{
public:
    explicit COwnedShape(int value) : m_value(value) { ++live; }
    COwnedShape(const COwnedShape& other) : m_value(other.m_value) { ++live; }
    ~COwnedShape() override { --live; }
    IOwnedShape* Clone() const override { return new COwnedShape(*this); }
    int Value() const override { return m_value; }
    static int live;

private:
    int m_value;
};

int COwnedShape::live = 0;

class OwnershipFixture : public ::testing::Test
{
protected:
    void SetUp() override { COwnedShape::live = 0; }
    void TearDown() override { EXPECT_EQ(COwnedShape::live, 0); }
};

using Ownership = OwnershipFixture;
using OwnershipWithClone = OwnershipFixture;

} // namespace

// Only a flag of exactly 1 makes the holder delete the shape; 0, 2 and -1 all leave it alive, so
// liveAfter is 0 for the first case and 1 for the other three.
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
        // The unique_ptr keeps any shape the holder does not take and deletes it at the end of
        // each iteration, after the check, so live is back to 0 before the next case and at
        // TearDown.
        auto shape = std::make_unique<COwnedShape>(1);
        {
            TOwnership<IOwnedShape> holder(shape.get(), c.owned);
            if (c.owned == 1)
            {
                // When the holder owns the shape, the unique_ptr must let go of it, or the shape
                // would be deleted twice.
                shape.release();
            }
        }
        EXPECT_EQ(COwnedShape::live, c.liveAfter);
    }
}

TEST_F(Ownership, HandsOutThePointerThroughEveryAccessor)
{
    COwnedShape shape(3);
    // With flag 0 the holder must never delete this stack object; the const instantiation gives
    // const pointers.
    TOwnership<const IOwnedShape> holder(&shape, 0);
    // Through the untyped base, both the mutable and the const accessor give the same address as
    // the typed Get.
    IVoid& untyped = holder;
    EXPECT_EQ(untyped.GetPointer(), static_cast<const void*>(&shape));
    EXPECT_EQ(untyped.GetConstPointer(), static_cast<const void*>(&shape));
    EXPECT_EQ(holder.Get(), &shape);
    EXPECT_FALSE(holder.IsOwned());
}

TEST_F(Ownership, DestroyingThroughTheUntypedBaseDeletesAnOwnedObject)
{
    // Deleting the holder through its untyped base must still delete the owned shape.
    std::unique_ptr<IVoid> holder = std::make_unique<TOwnership<IOwnedShape>>(new COwnedShape(1), 1);
    EXPECT_EQ(COwnedShape::live, 1);
    holder.reset();
    EXPECT_EQ(COwnedShape::live, 0);
}

TEST_F(Ownership, MovingHandsTheObjectOverAndAssignmentDeletesTheOldOne)
{
    TOwnership<IOwnedShape> first(new COwnedShape(1), 1);
    // The move leaves the source empty and passes the ownership flag on, so only second deletes
    // the shape.
    TOwnership<IOwnedShape> second(std::move(first));
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_TRUE(second.IsOwned());
    // Move-assigning deletes the value-1 shape that second owned, which leaves one live shape.
    second = TOwnership<IOwnedShape>(new COwnedShape(2), 1);
    EXPECT_EQ(COwnedShape::live, 1);
    EXPECT_EQ(second.Get()->Value(), 2);
}

TEST_F(Ownership, ResetDestroysTheOldObjectOnlyWhenOwnedAndNeverTheNewOne)
{
    COwnedShape kept(1);
    TOwnership<IOwnedShape> holder(new COwnedShape(2), 1);
    // The owned value-2 shape is deleted, and kept is only referred to, because of flag 0.
    holder.Reset(&kept, 0);
    EXPECT_EQ(COwnedShape::live, 1) << "the owned object is destroyed";
    // The old object was not owned, so kept survives next to the new owned shape: two live.
    holder.Reset(new COwnedShape(3), 1);
    EXPECT_EQ(COwnedShape::live, 2) << "an object only referred to stays";
    IOwnedShape* same = holder.Get();
    // Resetting to the pointer already held must not delete it, or Get would dangle; the flag is
    // still taken, so the holder owns it.
    holder.Reset(same, 1);
    EXPECT_EQ(COwnedShape::live, 2) << "the object held again is not destroyed";
    EXPECT_EQ(holder.Get()->Value(), 3);
    EXPECT_TRUE(holder.IsOwned());
}

TEST_F(OwnershipWithClone, CopyHoldsAndOwnsItsOwnClone)
{
    COwnedShape shape(5);
    TOwnershipWithClone<const IOwnedShape> referring(&shape, 0);
    {
        // Even a copy of a non-owning holder makes a clone and owns it; the live count rises
        // through the copy constructor and falls back to 1 when the copy leaves scope.
        TOwnershipWithClone<const IOwnedShape> copy(referring);
        EXPECT_NE(copy.Get(), referring.Get());
        EXPECT_TRUE(copy.IsOwned());
        EXPECT_EQ(copy.Get()->Value(), 5);
        EXPECT_EQ(COwnedShape::live, 2);
    }
    EXPECT_EQ(COwnedShape::live, 1);
}

TEST_F(OwnershipWithClone, AssignmentReplacesTheHeldObjectWithAClone)
{
    TOwnershipWithClone<const IOwnedShape> target(new COwnedShape(1), 1);
    TOwnershipWithClone<const IOwnedShape> source(new COwnedShape(2), 1);
    // Copy assignment deletes target's value-1 shape and holds a clone of source's, so source's
    // shape and the clone make two.
    target = source;
    EXPECT_EQ(COwnedShape::live, 2);
    EXPECT_EQ(target.Get()->Value(), 2);
    EXPECT_NE(target.Get(), source.Get());
    const TOwnershipWithClone<const IOwnedShape>& alias = target;
    // Assigning a holder to itself must keep the held value readable.
    target = alias;
    EXPECT_EQ(target.Get()->Value(), 2);

    TOwnershipWithClone<const IOwnedShape> empty;
    // An empty source leaves target null and deletes its clone, leaving only source's shape live.
    target = empty;
    EXPECT_EQ(target.Get(), nullptr);
    EXPECT_EQ(COwnedShape::live, 1);
}
