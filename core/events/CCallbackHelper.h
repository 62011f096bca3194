// A scoped connection: a command stays connected to a provider exactly as long as the helper lives.
#pragma once

#include "core/events/IEventProvider.h"

namespace Zindel::CoreUtilities
{

// Owns neither the provider nor the command; both must outlive the helper.
class CCallbackHelper
{
public:
    CCallbackHelper(Core::IEventProvider& provider, Core::ICommand& command);
    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;
    virtual ~CCallbackHelper();

private:
    Core::IEventProvider* m_provider;
    Core::ICommand* m_command;
};

} // namespace Zindel::CoreUtilities
