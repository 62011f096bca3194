// Tests of the in-memory message log: order, counts by type and removal.
#include "core/log/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Zindel::Core::IMessageLog;
using Zindel::CoreUtilities::CMemMessageLog;

// Copies each stored message's text in the order GetMessages returns them, so a test can check
// both content and order with one comparison.
std::vector<std::string> Texts(const CMemMessageLog& log)
{
    std::vector<std::string> texts;
    for (const CMemMessageLog::CMessage& message : log.GetMessages())
    {
        texts.push_back(message.text.GetCString());
    }
    return texts;
}

TEST(MemMessageLog, KeepsMessagesInOrderAndCountsThemByType)
{
    CMemMessageLog log;
    std::string text = "Fatal error line 3: ";
    log.LogMessage(IMessageLog::kWarning, "w1", 0);
    log.LogMessage(IMessageLog::kError, text.c_str(), 0);
    log.LogMessage(IMessageLog::kWarning, "w2", 0);
    text = "changed";

    EXPECT_EQ(log.GetMessageCount(), 3);
    EXPECT_EQ(log.GetMessageCount(IMessageLog::kError), 1);
    EXPECT_EQ(log.GetMessageCount(IMessageLog::kWarning), 2);
    EXPECT_EQ(log.GetMessageCount(IMessageLog::kInformation), 0);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"w1", "Fatal error line 3: ", "w2"}));
}

TEST(MemMessageLog, KeepsMessagesOfEveryLevel)
{
    CMemMessageLog log;
    log.LogMessage(IMessageLog::kInformation, "high", 0xFFFFFFFFu);
    // A null text is expected to be stored as an empty message, not refused.
    log.LogMessage(IMessageLog::kInformation, nullptr, 0);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"high", ""}));
    // The third argument comes back as the level field, unchanged even at the largest unsigned
    // value.
    EXPECT_EQ(log.GetMessages()[0].level, 0xFFFFFFFFu);
}

TEST(MemMessageLog, RemovingATypeKeepsTheOthersInOrder)
{
    CMemMessageLog log;
    log.LogMessage(IMessageLog::kError, "e", 0);
    log.LogMessage(IMessageLog::kWarning, "w1", 0);
    log.LogMessage(IMessageLog::kInformation, "i", 0);
    log.LogMessage(IMessageLog::kWarning, "w2", 0);

    log.RemoveMessages(IMessageLog::kWarning);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"e", "i"}));

    log.Clear();
    EXPECT_EQ(log.GetMessageCount(), 0);
    // Clearing a log that is already empty is expected to leave it at zero messages.
    log.Clear();
    EXPECT_EQ(log.GetMessageCount(), 0);
}

} // namespace
