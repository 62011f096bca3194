// Whether one output parameter reports its values to the host as automation.
#pragma once

#include "core/events/IEnable.h"

namespace Zindel::Audio::Plugin
{

// SetEnabled notifies, on a change only, the enabled-changed event and then the changed event.
class IAutomationSetting : public virtual Core::IEnable
{
public:
    ~IAutomationSetting() override = default;
    virtual Core::IEventProvider& GetChangedEvent() = 0;
};

} // namespace Zindel::Audio::Plugin
