// The component base and the dispatch of the component's calls.
#include "platform/AudioUnit/ComponentBase.h"

ComponentBase::ComponentBase(ComponentInstance instance) : m_instance(instance) {}

ComponentBase::~ComponentBase() = default;

ComponentResult ComponentBase::Version()
{
    return 0x10000;
}

ComponentResult ComponentBase::ComponentEntryDispatch(ComponentParameters* params, ComponentBase* object)
{
    if (!params)
    {
        return badComponentSelector;
    }
    if (!object)
    {
        return badComponentInstance;
    }
    if (params->what == kComponentCloseSelect)
    {
        object->PreDestructor();
        // The Component Manager's stored object owned it since the entry's open.
        delete object;
        return noErr;
    }
    return object->ComponentDispatch(params->what, params->params);
}

ComponentResult ComponentBase::ComponentDispatch(ComponentSelector what, void*)
{
    if (what == kComponentVersionSelect)
    {
        return Version();
    }
    return badComponentSelector;
}
