// Tests of the parameter description: default converters, notification rules, copies and ownership.
#include "ParamTestSupport.h"
#include "core/containers/TIVector.h"
#include "core/utilities/TCollection.h"
#include "core/utilities/TDynamicCollection.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/CParamValueToText.h"

#include <gtest/gtest.h>

#include "support/FloatSpecials.h"
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>

namespace
{

using namespace Zindel::DataModel::Objects;
using ParamTestSupport::CFakeValueToText;
using ParamTestSupport::CListener;
using ParamTestSupport::TextOf;

using ZindelTesting::kNaN;

// Each description gets a null converter, so GetValueToText must hand back the default for its
// kind. Boolean, integer and two-state kinds round to a whole number. Real kinds show two
// decimals, and so do kinds outside the named ones, such as 7 and -1.
TEST(ParamInfo, DefaultConverterFormatsByKind)
{
    struct CCase
    {
        int kind;
        float value;
        const char* text;
    };
    // Rows with -0.0f expect no minus sign in either format. The last row expects 1.25 because the
    // float nearest 1.255 lies just below it, so two-decimal formatting rounds down.
    const CCase cases[] = {
        {ParamKind::kBoolean, 3.0f, "3"},
        {ParamKind::kInteger, 3.6f, "4"},
        {ParamKind::kInteger, -0.0f, "0"},
        {ParamKind::kReal, 3.0f, "3.00"},
        {ParamKind::kReal, -0.0f, "0.00"},
        {ParamKind::kTwoState, 3.0f, "3"},
        {7, 3.0f, "3.00"},
        {-1, 1.255f, "1.25"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // The last argument says whether the description owns the converter; with nullptr there is
        // nothing to own.
        const CParamInfo info(c.kind, "p", nullptr, nullptr, nullptr, 0.0f, 10.0f, 0.0f, false);
        // ASSERT rather than EXPECT, so a missing converter ends the row before the dereference
        // below.
        ASSERT_NE(info.GetValueToText(), nullptr);
        EXPECT_EQ(TextOf(*info.GetValueToText(), c.value), c.text);
    }
}

TEST(ParamInfo, DefaultConverterKeepsTheFormatOfTheKindItWasGivenIn)
{
    // The default stands for the kind the description had when it took it, as when it was made at once.
    CParamInfo info(ParamKind::kInteger, "p", nullptr, nullptr, nullptr, 0.0f, 10.0f, 0.0f, false);
    // Switching to real after construction does not replace the integer default already taken, so
    // 2.6 still rounds to 3.
    info.SetKind(ParamKind::kReal);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 2.6f), "3");

    // Handing in null makes the description take a fresh default for its current kind, now real,
    // so 2.6 becomes 2.60.
    info.SetValueToText(nullptr, false);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 2.6f), "2.60");

    // A copy taken before anybody asked stands on the same default and makes its own.
    CParamInfo source(ParamKind::kBoolean, "b", nullptr, nullptr, nullptr, 0.0f, 1.0f, 0.0f, false);
    // The boolean default stays when the kind turns real, so each of the three descriptions below
    // formats 0.6 as 1.
    source.SetKind(ParamKind::kReal);
    CParamInfo copy(source);
    CParamInfo assigned;
    assigned = source;
    EXPECT_EQ(TextOf(*copy.GetValueToText(), 0.6f), "1");
    EXPECT_EQ(TextOf(*assigned.GetValueToText(), 0.6f), "1");
    EXPECT_EQ(TextOf(*source.GetValueToText(), 0.6f), "1");
    // The text is equal but the object is distinct: the copy holds its own converter, not the
    // source's pointer.
    EXPECT_NE(copy.GetValueToText(), source.GetValueToText());
    // Asking twice gives the same pointer, so the copy keeps one converter rather than a new one
    // per call.
    EXPECT_EQ(copy.GetValueToText(), copy.GetValueToText());
}

// Repeats 200 times to raise the chance that the two first requests for the default overlap; both
// threads must get the same converter.
TEST(ParamInfo, ThreadsAskingForTheDefaultConverterAtOnceGetTheSameOne)
{
    for (int round = 0; round < 200; ++round)
    {
        const CParamInfo info(ParamKind::kInteger, "p", nullptr, nullptr, nullptr, 0.0f, 10.0f, 0.0f, false);
        // A spin barrier: each thread counts itself in and busy-waits until both have, so the two
        // GetValueToText calls start nearly together.
        std::atomic<int> ready{0};
        // Each slot is written by one thread only and read here after join, which orders the
        // writes before the reads.
        IParamValueToText* seen[2] = {nullptr, nullptr};
        const auto ask = [&](int which)
        {
            ready.fetch_add(1);
            while (ready.load() < 2)
            {
            }
            seen[which] = info.GetValueToText();
        };
        std::thread other(ask, 1);
        ask(0);
        other.join();
        ASSERT_NE(seen[0], nullptr);
        ASSERT_EQ(seen[0], seen[1]);
        // The shared object is the integer default, so 2.6 rounds to 3.
        EXPECT_EQ(TextOf(*seen[0], 2.6f), "3");
    }
}

// A default-constructed description is of the real kind, with empty rather than null texts and a
// range of 0 to 0.
TEST(ParamInfo, EmptyDescriptionIsARealWithEmptyTextsAndZeroRange)
{
    const CParamInfo info;

    EXPECT_EQ(info.GetKind(), ParamKind::kReal);
    EXPECT_STREQ(info.GetName(), "");
    EXPECT_STREQ(info.GetUnit(), "");
    EXPECT_STREQ(info.GetComment(), "");
    EXPECT_EQ(info.GetMin(), 0.0f);
    EXPECT_EQ(info.GetMax(), 0.0f);
    EXPECT_EQ(info.GetDefault(), 0.0f);
    // The converter does not clamp to the range: 500 lies outside 0 to 0 yet prints as 500.00.
    EXPECT_EQ(TextOf(*info.GetValueToText(), 500.0f), "500.00");
}

// The name is copied at construction, and a null comment stays null instead of becoming the empty
// text the default constructor gives.
TEST(ParamInfo, KeepsItsOwnCopiesOfTextsAndNullAsNull)
{
    char name[] = "Frequency";
    const CParamInfo info(ParamKind::kReal, name, "Hz", nullptr, nullptr, 20.0f, 16000.0f, 500.0f, true);
    // Changes the caller's buffer after construction; the stored name must not follow it.
    name[0] = 'X';

    EXPECT_STREQ(info.GetName(), "Frequency");
    EXPECT_STREQ(info.GetUnit(), "Hz");
    EXPECT_EQ(info.GetComment(), nullptr);
    EXPECT_EQ(info.GetMin(), 20.0f);
    EXPECT_EQ(info.GetMax(), 16000.0f);
    EXPECT_EQ(info.GetDefault(), 500.0f);
}

// A description with a listener that counts notifications and records the minimum it sees.
class ParamInfoNotifications : public ::testing::Test
{
protected:
    // Connects in the constructor and disconnects in the destructor body, where info and
    // m_listener are both still alive, since members are destroyed only after the body runs.
    ParamInfoNotifications() { info.GetChangedEvent().Connect(m_listener); }
    ~ParamInfoNotifications() override { info.GetChangedEvent().Disconnect(m_listener); }

    CParamInfo info{ParamKind::kReal, "Gain", "dB", "Pre-gain", nullptr, -12.0f, 12.0f, 0.0f, true};
    int notifications = 0;
    float minimumSeen = kNaN;

private:
    // The listener reads the minimum at notification time, so a value stored after the event fired
    // would show up in minimumSeen.
    CListener m_listener{[this]
                         {
                             ++notifications;
                             minimumSeen = info.GetMin();
                         }};
};

// Numeric setters notify only when the stored value changes. A NaN argument is dropped, leaving
// the old value and sending nothing. A -0 against a stored 0 counts as no change and keeps the
// plus sign.
TEST_F(ParamInfoNotifications, NumbersNotifyOnlyOnAChangeAndNaNIsNeverOne)
{
    struct CCase
    {
        const char* what;
        // set makes one call, notifications is the count it must cause, and holds checks the
        // stored state afterwards.
        std::function<void(CParamInfo&)> set;
        int notifications;
        std::function<bool(const CParamInfo&)> holds;
    };
    const CCase cases[] = {
        {"same kind", [](CParamInfo& i) { i.SetKind(ParamKind::kReal); }, 0,
         [](const CParamInfo& i) { return i.GetKind() == ParamKind::kReal; }},
        {"new kind", [](CParamInfo& i) { i.SetKind(ParamKind::kInteger); }, 1,
         [](const CParamInfo& i) { return i.GetKind() == ParamKind::kInteger; }},
        {"same minimum", [](CParamInfo& i) { i.SetMin(-12.0f); }, 0,
         [](const CParamInfo& i) { return i.GetMin() == -12.0f; }},
        {"new minimum", [](CParamInfo& i) { i.SetMin(-24.0f); }, 1,
         [](const CParamInfo& i) { return i.GetMin() == -24.0f; }},
        {"NaN minimum", [](CParamInfo& i) { i.SetMin(kNaN); }, 0,
         [](const CParamInfo& i) { return i.GetMin() == -12.0f; }},
        {"same maximum", [](CParamInfo& i) { i.SetMax(12.0f); }, 0,
         [](const CParamInfo& i) { return i.GetMax() == 12.0f; }},
        {"new maximum", [](CParamInfo& i) { i.SetMax(24.0f); }, 1,
         [](const CParamInfo& i) { return i.GetMax() == 24.0f; }},
        {"NaN maximum", [](CParamInfo& i) { i.SetMax(kNaN); }, 0,
         [](const CParamInfo& i) { return i.GetMax() == 12.0f; }},
        {"same default", [](CParamInfo& i) { i.SetDefault(0.0f); }, 0,
         [](const CParamInfo& i) { return i.GetDefault() == 0.0f; }},
        {"minus zero default", [](CParamInfo& i) { i.SetDefault(-0.0f); }, 0,
         [](const CParamInfo& i) { return !std::signbit(i.GetDefault()); }},
        {"new default", [](CParamInfo& i) { i.SetDefault(3.0f); }, 1,
         [](const CParamInfo& i) { return i.GetDefault() == 3.0f; }},
        {"NaN default", [](CParamInfo& i) { i.SetDefault(kNaN); }, 0,
         [](const CParamInfo& i) { return i.GetDefault() == 0.0f; }},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Resets to the fixture's values before each row; CopyFrom notifies by itself, so the
        // counter is zeroed after it.
        info.CopyFrom(
            CParamInfo(ParamKind::kReal, "Gain", "dB", "Pre-gain", nullptr, -12.0f, 12.0f, 0.0f, true));
        notifications = 0;
        c.set(info);
        EXPECT_EQ(notifications, c.notifications);
        EXPECT_TRUE(c.holds(info));
    }
}

// Starting from NaN, each of the three setters below counts as a change and notifies, 3 in all.
TEST_F(ParamInfoNotifications, AStoredNaNGivesWayToANumber)
{
    info.CopyFrom(CParamInfo(ParamKind::kReal, "Gain", "dB", nullptr, nullptr, kNaN, kNaN, kNaN, true));
    notifications = 0;
    info.SetMin(-1.0f);
    info.SetMax(1.0f);
    info.SetDefault(0.5f);
    EXPECT_EQ(notifications, 3);
    EXPECT_EQ(info.GetMin(), -1.0f);
    EXPECT_EQ(info.GetMax(), 1.0f);
    EXPECT_EQ(info.GetDefault(), 0.5f);
}

// Text setters notify on every call, even when the text is unchanged: setting Gain again counts 1.
TEST_F(ParamInfoNotifications, TextsAlwaysNotifyAndNullClearsThem)
{
    info.SetName("Gain");
    EXPECT_EQ(notifications, 1);
    EXPECT_STREQ(info.GetName(), "Gain");

    info.SetUnit(nullptr);
    info.SetComment("Output");
    // Three so far, one each for the name, the unit and the comment.
    EXPECT_EQ(notifications, 3);
    EXPECT_EQ(info.GetUnit(), nullptr);
    EXPECT_STREQ(info.GetComment(), "Output");

    // Setting a text from the description's own copy is safe.
    info.SetComment(info.GetComment());
    EXPECT_STREQ(info.GetComment(), "Output");
}

// The event fires after the new minimum is stored, so the listener reads -6.
TEST_F(ParamInfoNotifications, ListenersSeeTheNewValue)
{
    info.SetMin(-6.0f);

    EXPECT_EQ(minimumSeen, -6.0f);
}

// CFakeValueToText's copy constructor appends an apostrophe, so the text mode' proves the target
// holds a clone rather than the source's object.
TEST_F(ParamInfoNotifications, CopyFromTakesEverythingAsAnOwnedCloneAndNotifiesOnce)
{
    // s_alive is static and shared by every test, so it is reset before counting.
    CFakeValueToText::s_alive = 0;
    {
        const CParamInfo source(ParamKind::kInteger, "Mode", nullptr, "How", new CFakeValueToText("mode"),
                                1.0f, 3.0f, 2.0f, true);
        info.CopyFrom(source);

        // Every field changes, yet the copy sends one notification in total.
        EXPECT_EQ(notifications, 1);
        EXPECT_EQ(info.GetKind(), ParamKind::kInteger);
        EXPECT_STREQ(info.GetName(), "Mode");
        EXPECT_EQ(info.GetUnit(), nullptr);
        EXPECT_STREQ(info.GetComment(), "How");
        EXPECT_EQ(info.GetMin(), 1.0f);
        EXPECT_EQ(info.GetMax(), 3.0f);
        EXPECT_EQ(info.GetDefault(), 2.0f);
        EXPECT_NE(info.GetValueToText(), source.GetValueToText());
        EXPECT_EQ(TextOf(*info.GetValueToText(), 2.0f), "mode'");
        // Two alive: the source's own converter and the target's clone.
        EXPECT_EQ(CFakeValueToText::s_alive, 2);
    }
    // The clone belongs to the target and outlives the source.
    EXPECT_EQ(CFakeValueToText::s_alive, 1);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 2.0f), "mode'");

    // Copying an identical description still notifies once, unlike a numeric setter given the same
    // value.
    const CParamInfo identical(info);
    notifications = 0;
    info.CopyFrom(identical);
    EXPECT_EQ(notifications, 1);
}

// Copying from itself keeps the texts and the real default usable (1.5 prints as 1.50), and it
// still notifies once.
TEST_F(ParamInfoNotifications, CopyFromItselfKeepsEverything)
{
    info.CopyFrom(info);

    EXPECT_EQ(notifications, 1);
    EXPECT_STREQ(info.GetName(), "Gain");
    EXPECT_STREQ(info.GetUnit(), "dB");
    EXPECT_STREQ(info.GetComment(), "Pre-gain");
    EXPECT_EQ(TextOf(*info.GetValueToText(), 1.5f), "1.50");
}

// The copy constructor clones the converter and leaves the listeners behind. Reformatting the
// copy's converter and renaming the copy reach neither info nor its listener.
TEST_F(ParamInfoNotifications, CopiesHaveTheirOwnConverterAndNoListeners)
{
    CParamInfo copy(info);
    // A dynamic_cast to a reference throws std::bad_cast if the default is not a
    // CParamValueToText, failing the test.
    auto& copyConverter = dynamic_cast<CParamValueToText&>(*copy.GetValueToText());
    copyConverter.SetValueFormat("%.3f");
    copy.SetName("Copy");

    EXPECT_EQ(TextOf(*copy.GetValueToText(), 1.0f), "1.000");
    EXPECT_EQ(TextOf(*info.GetValueToText(), 1.0f), "1.00");
    EXPECT_STREQ(info.GetName(), "Gain");
    EXPECT_EQ(notifications, 0);

    // Assignment is CopyFrom: the target keeps its listeners and hears one notification.
    info = copy;
    EXPECT_EQ(notifications, 1);
    EXPECT_STREQ(info.GetName(), "Copy");
    EXPECT_EQ(TextOf(*info.GetValueToText(), 1.0f), "1.000");
}

// Only a converter handed in with ownership is deleted, whether it is replaced or the description
// is destroyed; the lent one survives both.
TEST(ParamInfo, DeletesOnlyTheConvertersItOwns)
{
    CFakeValueToText::s_alive = 0;
    CFakeValueToText lent("lent");
    {
        CParamInfo info(ParamKind::kReal, "p", nullptr, nullptr, &lent, 0.0f, 1.0f, 0.0f, false);
        info.SetValueToText(new CFakeValueToText("owned"), true);
        // Two alive: replacing the lent converter with the owned one did not delete it.
        EXPECT_EQ(CFakeValueToText::s_alive, 2);
        info.SetValueToText(&lent, false);
        // Replacing the owned converter deleted it.
        EXPECT_EQ(CFakeValueToText::s_alive, 1);
    }
    EXPECT_EQ(CFakeValueToText::s_alive, 1);
    EXPECT_EQ(TextOf(lent, 0.0f), "lent");
}

// Handing back the converter already held, with ownership, must not delete it. The call still
// notifies once, and the converter dies only with the description.
TEST(ParamInfo, HandingInTheHeldConverterAgainKeepsItAlive)
{
    CFakeValueToText::s_alive = 0;
    int notifications = 0;
    CListener listener([&] { ++notifications; });
    {
        CParamInfo info(ParamKind::kReal, "p", nullptr, nullptr, new CFakeValueToText("held"), 0.0f, 1.0f,
                        0.0f, true);
        info.GetChangedEvent().Connect(listener);
        info.SetValueToText(info.GetValueToText(), true);

        EXPECT_EQ(notifications, 1);
        EXPECT_EQ(CFakeValueToText::s_alive, 1);
        EXPECT_EQ(TextOf(*info.GetValueToText(), 0.0f), "held");
    }
    EXPECT_EQ(CFakeValueToText::s_alive, 0);
}

TEST(ParamInfo, NullConverterGivesTheKindsDefault)
{
    CFakeValueToText::s_alive = 0;
    CParamInfo info(ParamKind::kInteger, "p", nullptr, nullptr, new CFakeValueToText("x"), 0.0f, 9.0f, 0.0f,
                    true);

    info.SetValueToText(nullptr, false);

    EXPECT_EQ(CFakeValueToText::s_alive, 0);
    ASSERT_NE(info.GetValueToText(), nullptr);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 2.6f), "3");
}

// A description from elsewhere that offers no converter.
class CInfoWithoutConverter : public IConstParamInfo
{
public:
    const char* GetName() const override { return "Other"; }
    const char* GetComment() const override { return nullptr; }
    Zindel::Core::IEventProvider& GetChangedEvent() const override { return m_changed; }
    int GetKind() const override { return ParamKind::kBoolean; }
    const char* GetUnit() const override { return "x"; }
    IParamValueToText* GetValueToText() const override { return nullptr; }
    float GetMin() const override { return 0.0f; }
    float GetDefault() const override { return 1.0f; }
    float GetMax() const override { return 1.0f; }

private:
    // mutable because GetChangedEvent is const yet returns a non-const reference to it.
    mutable Zindel::Core::CEventProvider m_changed;
};

// Both the interface constructor and CopyFrom replace a null converter with the default of the
// copied kind, boolean here, so 1.0 prints as 1.
TEST(ParamInfo, CopyingADescriptionWithoutConverterGivesTheKindsDefault)
{
    const CInfoWithoutConverter other;

    const CParamInfo constructed(other);
    CParamInfo copied;
    copied.CopyFrom(other);

    // The cast gives both pointers the type const CParamInfo*, which the braced list needs to
    // deduce one element type.
    for (const CParamInfo* info : {&constructed, static_cast<const CParamInfo*>(&copied)})
    {
        EXPECT_STREQ(info->GetName(), "Other");
        EXPECT_EQ(info->GetComment(), nullptr);
        EXPECT_STREQ(info->GetUnit(), "x");
        EXPECT_EQ(info->GetDefault(), 1.0f);
        ASSERT_NE(info->GetValueToText(), nullptr);
        EXPECT_EQ(TextOf(*info->GetValueToText(), 1.0f), "1");
    }
}

using CParamTable = Zindel::CoreUtilities::TCollection<CParamInfo, IConstParamInfo,
                                                       Zindel::Containers::TIVector<IConstParamInfo>>;
using CParamList = Zindel::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo,
                                                             Zindel::Containers::TIVector<IConstParamInfo>>;

TEST(ParamInfo, FillsParameterTablesAsCopiesWithTheirOwnConverters)
{
    const CParamInfo rows[] = {
        {ParamKind::kReal, "Frequency", "Hz", "", nullptr, 20.0f, 16000.0f, 500.0f, true},
        {ParamKind::kReal, "Gain", "dB", "Pre-gain", new CParamValueToText("%.1f", false, "{value}"), -12.0f,
         12.0f, 0.0f, true},
    };
    const CParamTable table(2, rows);

    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_STREQ(table.GetAt(0).GetName(), "Frequency");
    EXPECT_EQ(table.GetAt(0).GetMax(), 16000.0f);
    EXPECT_EQ(TextOf(*table.GetAt(1).GetValueToText(), 1.0f), "1.0");
    EXPECT_NE(table.GetAt(1).GetValueToText(), rows[1].GetValueToText());

    CParamList list;
    // SetCount adds default-constructed rows, which is why row 0 has an empty name.
    list.SetCount(2);
    // Assigning through the vector copies the row and its converter into the list.
    list.GetVector()[1] = rows[1];
    CParamList copy(list);
    // Renaming the list's row after the copy must not reach the copy, which made its own rows.
    list.GetVector()[1].SetName("Changed");

    EXPECT_STREQ(list.GetAt(0).GetName(), "");
    EXPECT_STREQ(copy.GetAt(1).GetName(), "Gain");
    EXPECT_EQ(TextOf(*copy.GetAt(1).GetValueToText(), 1.0f), "1.0");
}

} // namespace
