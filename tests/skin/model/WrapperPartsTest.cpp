// Tests that a property wrapper built by name routes each part to its place.
#include "skin/model/PropertyParts.h"
#include "support/EventLog.h"

#include "core/events/CEventProvider.h"

#include <gtest/gtest.h>

#include <string>

namespace Zindel::SkinEngine
{
namespace
{

// An owner whose every part leaves its own trace.
struct SOwner
{
    // The value starts at 0.25 rather than zero, so the first read can only pass if Get reached
    // this owner.
    float value = 0.25f;
    // Set, Begin and End each append one letter, so their order can be checked as a single string
    // such as "bSe".
    std::string calls;
    // The wrapper is told to follow these three events, and notifying them should show up on the
    // log that watches the wrapper.
    Core::CEventProvider changed;
    Core::CEventProvider began;
    Core::CEventProvider ended;

    float Get() const { return value; }
    void Set(float v)
    {
        value = v;
        calls += "S";
    }
    void Begin() { calls += "b"; }
    void End() { calls += "e"; }
};

using TNumber = TProperty<SOwner, float, float>;
using TReadOnly = TConstProperty<SOwner, float>;

TEST(WrapperParts, EachNamedPartReachesItsOwnPlace)
{
    SOwner owner;
    auto wrapper = WrapperOver<TNumber>(owner)
                       .Reads(&SOwner::Get)
                       .Writes(&SOwner::Set)
                       .CapturesThrough(&SOwner::Begin, &SOwner::End)
                       .FollowsChanges(&owner.changed)
                       .FollowsCaptures(&owner.began, &owner.ended)
                       .Make();
    ZindelTesting::CEventLog log;
    log.WatchObject(*wrapper);

    EXPECT_FLOAT_EQ(0.25f, wrapper->GetValue());
    wrapper->BeginCapture();
    wrapper->SetValue(0.5f);
    wrapper->EndCapture();
    // "bSe" shows that BeginCapture, SetValue and EndCapture each went to the owner's own method,
    // in that order.
    EXPECT_EQ("bSe", owner.calls);
    EXPECT_FLOAT_EQ(0.5f, wrapper->GetValue());
    // The owner announces through its own events, so nothing was announced twice.
    EXPECT_EQ("", log.Take());
    owner.began.Notify();
    owner.changed.Notify();
    owner.ended.Notify();
    // Each owner event reaches the watched wrapper as one letter, in the order notified: began
    // gives B, changed gives V and ended gives E.
    EXPECT_EQ("BVE", log.Take());
    log.LeaveAll();
}

TEST(WrapperParts, PartsNotGivenAreNoneAndTheWrapperAnnouncesForThem)
{
    SOwner owner;
    auto writable = WrapperOver<TNumber>(owner).Reads(&SOwner::Get).Writes(&SOwner::Set).Make();
    auto readOnly = WrapperOver<TReadOnly>(owner).Reads(&SOwner::Get).FollowsChanges(&owner.changed).Make();
    ZindelTesting::CEventLog log;
    log.WatchObject(*writable, "w");
    log.WatchObject(*readOnly, "r");

    writable->BeginCapture();
    writable->SetValue(0.75f);
    writable->EndCapture();
    // No capture methods were given, so the owner only sees the Set call.
    EXPECT_EQ("S", owner.calls);
    // The writable wrapper follows no owner events, so it announces begin, value and end itself,
    // each tagged with its "w" prefix.
    EXPECT_EQ("wBwVwE", log.Take());
    owner.changed.Notify();
    // Only the read-only wrapper follows owner.changed, so the notification logs "rV" and nothing
    // for the writable one.
    EXPECT_EQ("rV", log.Take());
    // Both wrappers read the same owner, so the value written through the writable one is seen
    // here.
    EXPECT_FLOAT_EQ(0.75f, readOnly->GetValue());
    log.LeaveAll();
}

} // namespace
} // namespace Zindel::SkinEngine
