// One plug-in instance's MIDI CC input and output settings, automation settings and last message.
#pragma once

#include "core/events/CEventProvider.h"
#include "plugin/automation/CAutomationSetting.h"
#include "plugin/midi/CMIDICCMessage.h"
#include "plugin/midi/CMIDICCSetting.h"
#include "plugin/midi/IMIDIController.h"

namespace Zindel::Audio::Plugin
{

// Takes no lock: the render thread reads the settings (their fields are atomics) while the main
// thread changes them. The collections keep the counts they are built with. The getters return the
// concrete collections, so the owner can store them with the list serializers.
class CMIDIController : public virtual IMIDIController
{
public:
    // inputCount default input settings, outputCount default output and automation settings each; a
    // negative count gives none.
    CMIDIController(int inputCount, int outputCount);
    CMIDIController(const CMIDIController&) = delete;
    CMIDIController& operator=(const CMIDIController&) = delete;

    const CMIDICCSettings& GetInputCCSettings() const override;
    CMIDICCSettings& GetInputCCSettings() override;
    const CMIDICCSettings& GetOutputCCSettings() const override;
    CMIDICCSettings& GetOutputCCSettings() override;
    const CAutomationSettings& GetAutomationSettings() const override;
    CAutomationSettings& GetAutomationSettings() override;
    CMIDICCMessage& GetLastMessage() override;
    ~CMIDIController() override;
    // Nothing in the plug-in core notifies it.
    Core::IEventProvider& GetControllerEvent();

private:
    // Destroyed in reverse order: the event first, the input settings last.
    CMIDICCSettings m_inputCCSettings;
    CMIDICCSettings m_outputCCSettings;
    CAutomationSettings m_automationSettings;
    CMIDICCMessage m_lastMessage;
    Core::CEventProvider m_controllerEvent;
};

} // namespace Zindel::Audio::Plugin
