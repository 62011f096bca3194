// An action that runs a member function of its target at once.
#pragma once

#include "core/events/TCommand.h"
#include "core/ownership/THolder.h"
#include "datamodel/actions/CAction.h"

namespace Zindel::DataModel::Objects
{

// The standard action (own enabled flag, description) over a member call. The target must outlive the
// action.
template <class C>
class TActionWrapper : private Core::THolder<Core::TCommand<C>>, public CAction
{
public:
    using TMethod = typename Core::TCommand<C>::TMethod;

    TActionWrapper(C& target, TMethod method, const char* name = nullptr)
        : Core::THolder<Core::TCommand<C>>(target, method), CAction(&this->GetHeld(), 0)
    {
        if (name != nullptr)
        {
            GetActionInfo().SetName(name);
        }
    }
    ~TActionWrapper() override = default;
};

} // namespace Zindel::DataModel::Objects
