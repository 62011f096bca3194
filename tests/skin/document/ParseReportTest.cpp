// Tests of the parse report: which messages reach which alert, and what is logged when none is shown.
#include "skin/document/ParseReport.h"

#include "core/log/CMemMessageLog.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Zindel::SkinEngine
{
namespace
{

using TMessages = std::vector<std::pair<int, std::string>>;

// The three AppKit alert styles, as the report passes them to the alert hook.
constexpr NSAlertStyle kWarningStyle = 0;
constexpr NSAlertStyle kInformationalStyle = 1;
constexpr NSAlertStyle kCriticalStyle = 2;

// Turns the log into (type, text) pairs so the whole log can be compared in one expectation.
TMessages Messages(const CoreUtilities::CMemMessageLog& log)
{
    TMessages messages;
    for (const auto& message : log.GetMessages())
    {
        messages.emplace_back(message.type, message.text.GetCString());
    }
    return messages;
}

// The worst logged type picks the title and style. Errors are always listed, and the two flags
// decide whether warning and info lines join them, in log order.
TEST(ParseReport, WorstMessageChoosesTheAlertAndFlagsChooseTheMilderLines)
{
    // In the report's wording, type 0 is an error, 1 a warning and 2 info.
    const TMessages mixed = {{2, "i1"}, {1, "w1"}, {0, "e1"}, {2, "i2"}, {0, "e2"}};
    const TMessages mild = {{2, "a"}, {1, "w"}};
    struct CCase
    {
        const char* label;
        TMessages logged;
        bool showWarnings;
        bool showInfo;
        const char* title;
        NSAlertStyle style;
        const char* text;
    } const cases[] = {
        {"error hides warning",
         {{0, "x"}, {1, "y"}},
         false,
         false,
         "Skin Parsing Error",
         kCriticalStyle,
         "There were errors while parsing the skin:\n- error: x"},
        {"errors with everything shown, in log order", mixed, true, true, "Skin Parsing Error",
         kCriticalStyle,
         "There were errors while parsing the skin:\n- info: i1\n- warning: w1\n- error: e1\n- info: i2"
         "\n- error: e2"},
        {"errors with warnings only", mixed, true, false, "Skin Parsing Error", kCriticalStyle,
         "There were errors while parsing the skin:\n- warning: w1\n- error: e1\n- error: e2"},
        {"warnings shown", mild, true, false, "Skin Parsing Warning", kWarningStyle,
         "There were warnings while parsing the skin:\n- warning: w"},
        {"warnings and info shown", mild, true, true, "Skin Parsing Warning", kWarningStyle,
         "There were warnings while parsing the skin:\n- info: a\n- warning: w"},
        {"info only",
         {{2, "a"}},
         true,
         true,
         "Skin Parsing Info",
         kInformationalStyle,
         "Information logged during skin parsing:\n- a\n- Skin parsing successful"},
        {"hidden warnings, info shown", mild, false, true, "Skin Parsing Info", kInformationalStyle,
         "Information logged during skin parsing:\n- a\n- Skin parsing successful"},
        {"empty log",
         {},
         true,
         true,
         "Skin Parsing Info",
         kInformationalStyle,
         "Information logged during skin parsing:\n- Skin parsing successful"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Clearing the recorded alerts makes the count below refer to this case alone.
        ZindelAppKitResetAlerts();
        CoreUtilities::CMemMessageLog log;
        for (const auto& [type, text] : c.logged)
        {
            log.LogMessage(type, text.c_str(), 0);
        }

        ShowParseReport(log, nullptr, c.showWarnings, c.showInfo);

        // Each report shows exactly one alert.
        ASSERT_EQ(ZindelAppKitShownAlertCount(), 1u);
        ZindelAppKitShownAlert shown{};
        ASSERT_TRUE(ZindelAppKitGetShownAlert(0, &shown));
        EXPECT_STREQ(shown.messageText, c.title);
        EXPECT_STREQ(shown.informativeText, c.text);
        EXPECT_EQ(shown.style, c.style);
    }
    ZindelAppKitResetAlerts();
}

// When nothing is worth an alert, no alert is shown and a success line of type 2 is appended to
// the log.
TEST(ParseReport, SuccessIsLoggedAndNothingShownWithoutAlertWorthyMessages)
{
    struct CCase
    {
        const char* label;
        TMessages logged;
        bool showWarnings;
    } const cases[] = {
        {"hidden warnings", {{1, "w"}}, false},
        {"only info", {{2, "a"}}, true},
        {"empty", {}, true},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        ZindelAppKitResetAlerts();
        CoreUtilities::CMemMessageLog log;
        for (const auto& [type, text] : c.logged)
        {
            log.LogMessage(type, text.c_str(), 0);
        }

        // showInfo is false, so even an info-only log shows nothing, unlike the info-only row with
        // both flags set above.
        ShowParseReport(log, nullptr, c.showWarnings, false);

        EXPECT_EQ(ZindelAppKitShownAlertCount(), 0u);
        TMessages expected = c.logged;
        // The success line follows the messages already logged.
        expected.emplace_back(2, "Skin parsing successful");
        EXPECT_EQ(Messages(log), expected);
    }
}

// When an alert is shown, no success line is appended, and the logged messages stay as they were.
TEST(ParseReport, AnAlertLeavesTheLogAsItWas)
{
    ZindelAppKitResetAlerts();
    CoreUtilities::CMemMessageLog log;
    log.LogMessage(0, "e", 0);
    log.LogMessage(1, "w", 0);
    // Errors are present, so this call shows an alert rather than logging success.
    ShowParseReport(log, nullptr, true, true);
    EXPECT_EQ(Messages(log), (TMessages{{0, "e"}, {1, "w"}}));
    ZindelAppKitResetAlerts();
}

} // namespace
} // namespace Zindel::SkinEngine
