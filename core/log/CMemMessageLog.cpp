// The in-memory message log.
#include "core/log/CMemMessageLog.h"

#include <algorithm>

namespace Zindel::CoreUtilities
{

void CMemMessageLog::LogMessage(int type, const char* text, unsigned level)
{
    // The threshold sits at its top value, so this test filters only if that field changes; IsKept
    // repeats the same test when counting.
    if (level <= m_levelThreshold)
    {
        m_messages.push_back({type, Core::CCharString(text), level});
    }
}

void CMemMessageLog::Clear()
{
    m_messages.clear();
}

void CMemMessageLog::RemoveMessages(int type)
{
    // Erase-remove: remove_if shifts the messages to keep forward in their order, and erase drops
    // the tail it leaves behind.
    m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                                    [type](const CMessage& message) { return message.type == type; }),
                     m_messages.end());
}

int CMemMessageLog::GetMessageCount() const
{
    // Each call walks every stored message, so counting takes linear time.
    return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(),
                                          [this](const CMessage& message) { return IsKept(message); }));
}

int CMemMessageLog::GetMessageCount(int type) const
{
    return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(),
                                          [this, type](const CMessage& message)
                                          { return message.type == type && IsKept(message); }));
}

} // namespace Zindel::CoreUtilities
