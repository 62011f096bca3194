// One plug-in instance's MIDI CC input and output settings, automation settings and last message.
#include "plugin/midi/CMIDIController.h"

namespace Zindel::Audio::Plugin
{

// The automation settings are sized by outputCount, one for each output setting.
CMIDIController::CMIDIController(int inputCount, int outputCount)
{
    // The collections keep these counts; nothing in this class resizes them later.
    m_inputCCSettings.SetCount(inputCount);
    m_outputCCSettings.SetCount(outputCount);
    m_automationSettings.SetCount(outputCount);
}

CMIDIController::~CMIDIController() = default;

const CMIDICCSettings& CMIDIController::GetInputCCSettings() const
{
    return m_inputCCSettings;
}

CMIDICCSettings& CMIDIController::GetInputCCSettings()
{
    return m_inputCCSettings;
}

const CMIDICCSettings& CMIDIController::GetOutputCCSettings() const
{
    return m_outputCCSettings;
}

CMIDICCSettings& CMIDIController::GetOutputCCSettings()
{
    return m_outputCCSettings;
}

const CAutomationSettings& CMIDIController::GetAutomationSettings() const
{
    return m_automationSettings;
}

CAutomationSettings& CMIDIController::GetAutomationSettings()
{
    return m_automationSettings;
}

// This getter exists only in a non-const form because the caller writes the message as MIDI
// arrives.
CMIDICCMessage& CMIDIController::GetLastMessage()
{
    return m_lastMessage;
}

// This event is separate from the message and settings events, which notify through their own
// objects.
Core::IEventProvider& CMIDIController::GetControllerEvent()
{
    return m_controllerEvent;
}

} // namespace Zindel::Audio::Plugin
