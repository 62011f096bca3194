// Tests of the enumeration builder: value names set as a string become the description's texts.
#include "ParamTestSupport.h"
#include "datamodel/objects/CParamInfo.h"
#include "datamodel/objects/CParamTextEnumValueBuilderString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace Zindel::DataModel::Objects;
using ParamTestSupport::CListener;
using ParamTestSupport::TextOf;

// Names are numbered from the description's minimum, rounded to an integer. With a minimum of 1,
// Low is 1 and Mid is 2, and 0 falls below the list. A minimum of 0.6 rounds to 1, and a NaN
// minimum counts from 0. GetValue returns the string exactly as it was set.
TEST(ParamTextEnumValueBuilderString, NamesStartAtTheDescriptionsMinimum)
{
    struct SCase
    {
        const char* name;
        float min;
        float value;
        const char* expected;
    };
    const SCase cases[] = {
        {"minimum 1, second name", 1.0f, 2.0f, "Mid"},
        {"minimum 1, first name", 1.0f, 1.0f, "Low"},
        {"minimum 1, below the list", 1.0f, 0.0f, "Out Of Bounds"},
        {"minimum 0, third name", 0.0f, 2.0f, "High"},
        {"minimum 0.6 rounds to 1", 0.6f, 1.0f, "Low"},
        {"minimum NaN starts at 0", std::nanf(""), 0.0f, "Low"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CParamInfo info(ParamKind::kInteger, "band", "", "", nullptr, c.min, 3.0f, c.min, true);
        CParamTextEnumValueBuilderString builder(info);
        builder.SetValue("Low;Mid;High");
        EXPECT_STREQ(builder.GetValue(), "Low;Mid;High");
        EXPECT_EQ(TextOf(*info.GetValueToText(), c.value), c.expected);
    }
}

// Before any names, value 1 shows "1". Setting "Off;On" first reports the description's change,
// then announces the value, whose listener already reads "On". Repeating the same string adds
// nothing, and "No;Yes" gives the same order again.
TEST(ParamTextEnumValueBuilderString, DescriptionChangesBeforeTheValueIsAnnounced)
{
    CParamInfo info(ParamKind::kInteger, "mode", "", "", nullptr, 0.0f, 1.0f, 0.0f, true);
    CParamTextEnumValueBuilderString builder(info);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 1.0f), "1");

    std::string log;
    CListener infoChanged([&] { log += 'I'; });
    CListener valueChanged([&] { log += "V:" + TextOf(*info.GetValueToText(), 1.0f); });
    info.GetChangedEvent().Connect(infoChanged);
    builder.GetValueChangedEvent().Connect(valueChanged);

    builder.SetValue("Off;On");
    builder.SetValue("Off;On");
    EXPECT_EQ(log, "IV:On");

    log.clear();
    builder.SetValue("No;Yes");
    EXPECT_EQ(log, "IV:Yes");

    info.GetChangedEvent().Disconnect(infoChanged);
    builder.GetValueChangedEvent().Disconnect(valueChanged);
}

// Setting null clears the names: GetValue gives "", and value 0 then has no name.
TEST(ParamTextEnumValueBuilderString, AnEmptyTextLeavesNoNames)
{
    CParamInfo info(ParamKind::kInteger, "", "", "", nullptr, 0.0f, 1.0f, 0.0f, true);
    CParamTextEnumValueBuilderString builder(info);
    builder.SetValue("A;B");
    builder.SetValue(nullptr);
    EXPECT_STREQ(builder.GetValue(), "");
    EXPECT_EQ(TextOf(*info.GetValueToText(), 0.0f), "Out Of Bounds");
}

} // namespace
