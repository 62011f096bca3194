// Whether the gui command may go on.
#include "host/editor/CEditorStatus.h"

namespace Zindel::Host
{

// A stop turns into a failure only while nothing has failed yet and before the window was shown;
// marking it reported keeps a forced exit from writing the reason a second time.
int CEditorStatus::Failure()
{
    if (m_failure == kExitDone && !m_windowShown && m_watchdog.ShouldStop())
    {
        std::string unwritten;
        for (const std::string* path : {&m_picture, &m_state})
        {
            if (!path->empty())
            {
                // With both files set, e.g. "p.png" and "s.st", the text reads "p.png" and "s.st"
                // and takes "are".
                unwritten += (unwritten.empty() ? "" : " and ") + ("\"" + *path + "\"");
            }
        }
        const bool several = unwritten.find(" and ") != std::string::npos;
        m_failure =
            Fail(m_watchdog.GetStopReason() +
                 (unwritten.empty() ? "" : "; " + unwritten + (several ? " are" : " is") + " not written"));
        m_watchdog.MarkReported();
    }
    return m_failure;
}

} // namespace Zindel::Host
