// The plain enabled flag with its change event.
#pragma once

#include "core/events/CEventProvider.h"
#include "core/events/IEnable.h"

namespace Zindel::Core
{

// Enabled after construction unless told otherwise; SetEnabled notifies only when the flag changes.
class CEnable : public virtual IEnable
{
public:
    explicit CEnable(bool enabled = true);
    CEnable(const CEnable&) = delete;
    CEnable& operator=(const CEnable&) = delete;

    bool IsEnabled() const override;
    IEventProvider& GetEnabledChangedEvent() override;
    ~CEnable() override = default;
    void SetEnabled(bool enabled) override;

private:
    bool m_enabled;
    CEventProvider m_enabledChangedEvent;
};

} // namespace Zindel::Core
