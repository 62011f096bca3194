// The message log kept in memory, in the order logged and counted by type.
#pragma once

#include "core/log/IMessageLog.h"
#include "core/string/CCharString.h"

#include <cstdint>
#include <vector>

namespace Zindel::CoreUtilities
{

// Keeps every message whose level is at most its threshold, which is the highest level, so every
// message is kept. Used by one thread at a time.
class CMemMessageLog : public Core::IMessageLog
{
public:
    struct CMessage
    {
        int type;
        Core::CCharString text;
        uint32_t level;
    };

    CMemMessageLog() = default;

    // A null text is kept as "".
    void LogMessage(int type, const char* text, unsigned level) override;
    ~CMemMessageLog() override = default;
    virtual void Clear();
    // The other messages keep their order.
    virtual void RemoveMessages(int type);
    virtual int GetMessageCount() const;
    virtual int GetMessageCount(int type) const;

    // In the order logged, for the reports built from the log.
    const std::vector<CMessage>& GetMessages() const { return m_messages; }

private:
    bool IsKept(const CMessage& message) const { return message.level <= m_levelThreshold; }

    uint32_t m_levelThreshold = 0xFFFFFFFF;
    std::vector<CMessage> m_messages;
};

} // namespace Zindel::CoreUtilities
