// A scoped connection: a command stays connected to a provider exactly as long as the helper lives.
#include "core/events/CCallbackHelper.h"

namespace Zindel::CoreUtilities
{

CCallbackHelper::CCallbackHelper(Core::IEventProvider& provider, Core::ICommand& command)
    : m_provider(&provider), m_command(&command)
{
    m_provider->Connect(*m_command);
}

CCallbackHelper::~CCallbackHelper()
{
    m_provider->Disconnect(*m_command);
}

} // namespace Zindel::CoreUtilities
