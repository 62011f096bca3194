// Tests of the automation output setting: default, notifications and stored form.
#include "XmlTestSupport.h"
#include "support/EventLog.h"

#include "plugin/automation/CAutomationSetting.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Zindel::Audio::Plugin;
using PluginTests::BodyOf;
using PluginTests::ParseXml;
using Zindel::Serialization::CXmlDataObject;
using ZindelTesting::CEventLog;

// Each test gets a fresh setting whose enabled-changed event logs 'E' and whose changed event logs
// 'C', so an expected string such as "EC" checks both which events fired and their order.
class AutomationSetting : public ::testing::Test
{
protected:
    AutomationSetting()
    {
        log.Watch(setting.GetEnabledChangedEvent(), 'E');
        log.Watch(setting.GetChangedEvent(), 'C');
    }

    CAutomationSetting setting;
    CEventLog log;
};

TEST_F(AutomationSetting, NewSettingIsEnabledAndNotifiesOnlyChanges)
{
    EXPECT_TRUE(setting.IsEnabled());
    // Setting the value the setting already holds must fire neither event, so the log stays empty.
    setting.SetEnabled(true);
    EXPECT_EQ(log.Take(), "");
    setting.SetEnabled(false);
    EXPECT_EQ(log.Take(), "EC");
    EXPECT_FALSE(setting.IsEnabled());
}

TEST_F(AutomationSetting, WritesVersionThenEnabled)
{
    setting.SetEnabled(false);
    CXmlDataObject xml("Root", CXmlDataObject::kElementNames);
    EXPECT_TRUE(setting.Serialize(xml));
    EXPECT_EQ(BodyOf(xml), "<Root><version>1</version><enabled>0</enabled></Root>");
}

TEST_F(AutomationSetting, ReadingNotifiesOnlyAChangeAndFailsWithoutBothValues)
{
    struct Case
    {
        const char* stored;
        bool result;
        bool enabled;
        const char* events;
    };
    // The cases run in order on one setting, so each starts from the state the previous case left.
    // The second case finds the flag already false and expects no events. The third reads enabled
    // 1 without a version: the read fails, yet the flag is still applied and both events fire.
    const Case cases[] = {
        {"<version>1</version><enabled>0</enabled>", true, false, "EC"},
        {"<version>1</version><enabled>0</enabled>", true, false, ""},
        {"<enabled>1</enabled>", false, true, "EC"},
        {"<version>1</version>", false, true, ""},
        {"<version>1</version><enabled>yes</enabled>", false, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        const auto xml = ParseXml(std::string("<Root>") + c.stored + "</Root>");
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(setting.DeSerialize(*xml), c.result);
        EXPECT_EQ(setting.IsEnabled(), c.enabled);
        EXPECT_EQ(log.Take(), c.events);
    }
}

TEST_F(AutomationSetting, CopiesTakeTheFlagButNoListeners)
{
    setting.SetEnabled(false);
    log.Take();
    // The copy takes the flag but not the fixture's listeners, so changing the copy leaves the
    // fixture's log empty.
    CAutomationSetting copy(setting);
    EXPECT_FALSE(copy.IsEnabled());
    copy.SetEnabled(true);
    EXPECT_EQ(log.Take(), "");

    CAutomationSetting assigned;
    CEventLog assignedLog;
    assignedLog.Watch(assigned.GetChangedEvent(), 'C');
    // Assigning through the interface type copies the flag, but the target's own listener logs
    // nothing even though its flag goes from true to false.
    assigned = static_cast<const IAutomationSetting&>(setting);
    EXPECT_FALSE(assigned.IsEnabled());
    EXPECT_EQ(assignedLog.Take(), "");
}

} // namespace
