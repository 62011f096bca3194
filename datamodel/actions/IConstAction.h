// The interfaces of an action: a command that can be switched off and carries a description.
#pragma once

#include "core/events/ICommand.h"
#include "core/events/IEnable.h"
#include "core/runtime/InterfaceIds.h"
#include "datamodel/actions/IConstActionInfo.h"

namespace Zindel::DataModel::Objects
{

// Executing a disabled action does nothing; menus and buttons read and watch the enabled state.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
    static constexpr const char* kInterfaceId = Runtime::InterfaceIds::kConstAction;

    virtual const IConstActionInfo& GetInfo() const = 0;
    ~IConstAction() override = default;
};

class IAction : public virtual IConstAction, public virtual Core::IEnable
{
public:
    ~IAction() override = default;
};

} // namespace Zindel::DataModel::Objects
