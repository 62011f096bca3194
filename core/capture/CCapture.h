// The stand-alone edit gesture that a widget holds when it has a gesture of its own.
#pragma once

#include "core/capture/ICapture.h"
#include "core/events/CEventProvider.h"

namespace Zindel::Core
{

// Not captured after construction; destroying it while captured notifies nothing.
class CCapture : public virtual ICapture
{
public:
    CCapture() = default;
    CCapture(const CCapture&) = delete;
    CCapture& operator=(const CCapture&) = delete;

    IEventProvider& GetBeginCaptureEvent() override;
    IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;
    ~CCapture() override = default;
    void BeginCapture() override;
    void EndCapture() override;

private:
    CEventProvider m_beginCaptureEvent;
    CEventProvider m_endCaptureEvent;
    bool m_captured = false;
};

} // namespace Zindel::Core
