// The stand-alone edit gesture.
#include "core/capture/CCapture.h"

namespace Zindel::Core
{

IEventProvider& CCapture::GetBeginCaptureEvent()
{
    return m_beginCaptureEvent;
}

IEventProvider& CCapture::GetEndCaptureEvent()
{
    return m_endCaptureEvent;
}

bool CCapture::IsCaptured() const
{
    return m_captured;
}

void CCapture::BeginCapture()
{
    // A second begin while captured sends no event, which keeps begin and end notifications in
    // pairs.
    if (m_captured)
    {
        return;
    }
    m_captured = true;
    m_beginCaptureEvent.Notify();
}

void CCapture::EndCapture()
{
    if (!m_captured)
    {
        return;
    }
    // The flag is cleared before Notify, so end listeners already see IsCaptured as false.
    m_captured = false;
    m_endCaptureEvent.Notify();
}

} // namespace Zindel::Core
