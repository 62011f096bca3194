// The base of every component object: its instance handle, its version and the dispatch of the calls
// that reach it through the component's entry.
#pragma once

#include "platform/CoreServices/Components.h"

class ComponentBase
{
public:
    explicit ComponentBase(ComponentInstance instance);
    ComponentBase(const ComponentBase&) = delete;
    ComponentBase& operator=(const ComponentBase&) = delete;
    virtual ~ComponentBase();

    // Called by the entry right after construction, and before destruction by the close selector.
    virtual void PostConstructor() {}
    virtual void PreDestructor() {}

    virtual ComponentResult Version();

    ComponentInstance GetComponentInstance() const { return m_instance; }

    // Hands a call of any selector but open to the object the entry stored for the instance: close
    // destroys it, every other selector reaches its operations. Exceptions thrown by those operations
    // (an element lookup throws an int status) pass through: the entry turns them into statuses.
    static ComponentResult ComponentEntryDispatch(ComponentParameters* params, ComponentBase* object);

protected:
    // The selectors this class knows (version); unknown ones give badComponentSelector.
    virtual ComponentResult ComponentDispatch(ComponentSelector what, void* params);

private:
    const ComponentInstance m_instance;
};
