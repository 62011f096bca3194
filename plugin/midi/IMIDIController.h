// An instance's MIDI and automation state as other objects see it.
#pragma once

#include "core/containers/TIVector.h"
#include "plugin/automation/IAutomationSetting.h"
#include "plugin/midi/IMIDICCMessage.h"
#include "plugin/midi/IMIDICCSetting.h"

namespace Zindel::Audio::Plugin
{

// Each getter hands out the controller's own collection or record, never a copy; the read-only and
// the writable form of a getter give the same object.
class IMIDIController
{
public:
    virtual const Containers::TIConstVector<IMIDICCSetting>& GetInputCCSettings() const = 0;
    virtual Containers::TIVector<IMIDICCSetting>& GetInputCCSettings() = 0;
    virtual const Containers::TIConstVector<IMIDICCSetting>& GetOutputCCSettings() const = 0;
    virtual Containers::TIVector<IMIDICCSetting>& GetOutputCCSettings() = 0;
    virtual const Containers::TIConstVector<IAutomationSetting>& GetAutomationSettings() const = 0;
    virtual Containers::TIVector<IAutomationSetting>& GetAutomationSettings() = 0;
    virtual IMIDICCMessage& GetLastMessage() = 0;
    virtual ~IMIDIController() = default;
};

} // namespace Zindel::Audio::Plugin
