// Tests of curve descriptions: axes, the default function, copies and change notifications.
#include "ParamTestSupport.h"
#include "datamodel/objects/CCurveInfo.h"
#include "math/constants/CConstantFunction.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Zindel::DataModel::Objects;
using ParamTestSupport::CListener;

// Builds a real-valued axis with the given name, range and default. The other arguments are the
// same for every axis in these tests.
CParamInfo MakeAxis(const char* name, float min, float max, float defaultValue)
{
    return CParamInfo(ParamKind::kReal, name, "u", "", nullptr, min, max, defaultValue, true);
}

// Counts the changed notifications of one curve description.
class CChangeCounter
{
public:
    // Connects in the constructor and disconnects in the destructor. The referenced description
    // must therefore outlive the counter, which holds when the counter is declared after it.
    explicit CChangeCounter(const CCurveInfo& info) : m_info(info)
    {
        m_info.GetChangedEvent().Connect(m_listener);
    }
    ~CChangeCounter() { m_info.GetChangedEvent().Disconnect(m_listener); }
    int count = 0;

private:
    const CCurveInfo& m_info;
    CListener m_listener{[this] { ++count; }};
};

TEST(CurveInfo, BuiltFromTextsHasEmptyRealAxesAndAStableConstantZeroDefault)
{
    const CCurveInfo info("Response", "of the low band");
    EXPECT_STREQ(info.GetName(), "Response");
    EXPECT_STREQ(info.GetComment(), "of the low band");
    // Both axes of a description built from texts alone are real, with range and default 0.
    for (const IConstParamInfo* axis : {&info.GetXInfo(), &info.GetYInfo()})
    {
        EXPECT_EQ(axis->GetKind(), ParamKind::kReal);
        EXPECT_EQ(axis->GetMin(), 0.0f);
        EXPECT_EQ(axis->GetMax(), 0.0f);
        EXPECT_EQ(axis->GetDefault(), 0.0f);
    }
    EXPECT_EQ(&info.GetXInfo(), &info.GetConstXInfo());
    EXPECT_EQ(&info.GetYInfo(), &info.GetConstYInfo());

    const Zindel::Math::IFunction& first = info.GetDefaultFunction();
    EXPECT_EQ(first.GetValue(123.0f), 0.0f);
    EXPECT_STREQ(first.GetTypeId(), Zindel::Math::CConstantFunction::kClassId);
    // The same address on a second call shows the default function is kept, not rebuilt on each
    // call.
    EXPECT_EQ(&info.GetDefaultFunction(), &first);
}

TEST(CurveInfo, NullTextsStayNull)
{
    CCurveInfo info(nullptr, nullptr);
    EXPECT_EQ(info.GetName(), nullptr);
    EXPECT_EQ(info.GetComment(), nullptr);

    // Set before the counter exists, so this change is not counted.
    info.SetName("a");
    CChangeCounter changes(info);
    info.SetName(nullptr);
    EXPECT_EQ(info.GetName(), nullptr);
    info.SetComment("same");
    info.SetComment("same");
    // 3 is one notification for the null name plus one for each "same" comment, so setting an
    // equal comment still notifies.
    EXPECT_EQ(changes.count, 3);
}

TEST(CurveInfo, AnAxisChangeNotifiesOnceAndRenewsTheConstantDefault)
{
    CCurveInfo info;
    EXPECT_EQ(info.GetDefaultFunction().GetValue(1.0f), 0.0f);

    CChangeCounter changes(info);
    // With no default function of its own, the default is a constant equal to the Y default: 0
    // before this change, 5 after it.
    info.SetYInfo(MakeAxis("gain", -24.0f, 24.0f, 5.0f));
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(info.GetDefaultFunction().GetValue(1.0f), 5.0f);
    EXPECT_STREQ(info.GetYInfo().GetName(), "gain");

    info.SetXInfo(MakeAxis("frequency", 20.0f, 20000.0f, 1000.0f));
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(info.GetXInfo().GetMax(), 20000.0f);
}

TEST(CurveInfo, OwnDefaultFunctionIsAClonedCopyAndIgnoresTheYDefault)
{
    const Zindel::Math::CConstantFunction given(7.0f);
    // The given default function is cloned, shown by a different address with the same value 7,
    // and from then on it overrides the Y default. Setting Y's default to 9 leaves it at 7.
    CCurveInfo info("c", "", MakeAxis("x", 0, 1, 0), MakeAxis("y", 0, 10, 3), &given);
    EXPECT_NE(&info.GetDefaultFunction(), &given);
    EXPECT_EQ(info.GetDefaultFunction().GetValue(0.0f), 7.0f);

    info.SetYInfo(MakeAxis("y", 0, 10, 9));
    EXPECT_EQ(info.GetDefaultFunction().GetValue(0.0f), 7.0f);
}

TEST(CurveInfo, CopyFromNotifiesOnceHoweverManyPropertiesChange)
{
    const CCurveInfo source("source", "comment", MakeAxis("x", 1, 2, 1.5f), MakeAxis("y", 3, 4, 3.5f),
                            nullptr);
    CCurveInfo target;
    CChangeCounter changes(target);

    // Name, comment, both axes and the default all change, yet only one notification is raised.
    target.CopyFrom(source);

    EXPECT_EQ(changes.count, 1);
    EXPECT_STREQ(target.GetName(), "source");
    EXPECT_STREQ(target.GetComment(), "comment");
    EXPECT_EQ(target.GetXInfo().GetMin(), 1.0f);
    EXPECT_EQ(target.GetYInfo().GetMax(), 4.0f);
    // The source has no default function of its own, so the target's default follows the copied Y
    // default of 3.5.
    EXPECT_EQ(target.GetDefaultFunction().GetValue(0.0f), 3.5f);

    // The axis listener is connected once again: one axis change, one notification.
    target.SetXInfo(MakeAxis("x2", 0, 1, 0));
    EXPECT_EQ(changes.count, 2);
}

TEST(CurveInfo, CopyFromItselfKeepsEverything)
{
    CCurveInfo info("self", "kept", MakeAxis("x", 1, 2, 1), MakeAxis("y", 3, 4, 3.25f), nullptr);
    const CCurveInfo& same = info;
    // Self-assignment through a const reference leaves every property as it was, including the
    // default 3.25 taken from Y.
    info = same;
    EXPECT_STREQ(info.GetName(), "self");
    EXPECT_STREQ(info.GetComment(), "kept");
    EXPECT_STREQ(info.GetYInfo().GetName(), "y");
    EXPECT_EQ(info.GetDefaultFunction().GetValue(0.0f), 3.25f);
}

TEST(CurveInfo, CopiesThroughTheInterfaceOwnADefaultButPlainCopiesFollowTheirY)
{
    const CCurveInfo source("s", "", MakeAxis("x", 0, 1, 0), MakeAxis("y", 0, 10, 2), nullptr);

    // The plain copy keeps the source's lack of a default function of its own, so its default
    // follows a later Y default: 8.
    CCurveInfo plainCopy(source);
    // The copy through the interface stores the source's current default, 2, as a function of its
    // own, so a later Y change leaves it at 2.
    CCurveInfo interfaceCopy(static_cast<const IConstCurveInfo&>(source));
    EXPECT_STREQ(plainCopy.GetName(), "s");
    EXPECT_STREQ(interfaceCopy.GetYInfo().GetName(), "y");

    plainCopy.SetYInfo(MakeAxis("y", 0, 10, 8));
    interfaceCopy.SetYInfo(MakeAxis("y", 0, 10, 8));
    EXPECT_EQ(plainCopy.GetDefaultFunction().GetValue(0.0f), 8.0f);
    EXPECT_EQ(interfaceCopy.GetDefaultFunction().GetValue(0.0f), 2.0f);
}

TEST(CurveInfo, CopiesTakeNoListenersAndLeaveTheSourceAlone)
{
    CCurveInfo source("s", "");
    CChangeCounter sourceChanges(source);
    // A copied description takes no listeners, so changes to the copy leave the source's counter
    // at 0 and its values unchanged.
    CCurveInfo copy(source);

    copy.SetName("copy");
    copy.SetYInfo(MakeAxis("y", 0, 1, 1));
    EXPECT_EQ(sourceChanges.count, 0);
    EXPECT_STREQ(source.GetName(), "s");
    EXPECT_EQ(source.GetYInfo().GetDefault(), 0.0f);
}

} // namespace
