// The Component Manager: component instances as handles, their stored object and calls into their entry.
#pragma once

#include "platform/CoreFoundation/MacTypes.h"

extern "C"
{

    // A handle to one open instance; never dereferenced by its users. Handles are not reused, so a closed
    // one stays invalid.
    struct ComponentInstanceRecord;
    using ComponentInstance = ComponentInstanceRecord*;

    using ComponentResult = SInt32;
    using ComponentSelector = SInt16;

    // One call into a component: the selector and the address of the selector's parameter record (null
    // for selectors without parameters).
    struct ComponentParameters
    {
        ComponentSelector what;
        void* params;
    };

    // A component's entry: called with every call of every instance and the instance's stored object
    // (null while opening).
    using ComponentRoutine = ComponentResult (*)(ComponentParameters* params, void* storage);

    enum : ComponentSelector
    {
        kComponentOpenSelect = -1,
        kComponentCloseSelect = -2,
        kComponentVersionSelect = -3,
    };

    // The parameter record of the open selector: the new instance comes first.
    struct ComponentOpenParameters
    {
        ComponentInstance instance;
    };

    constexpr ComponentResult badComponentInstance = -3000;
    constexpr ComponentResult badComponentSelector = -3001;

    // Makes a handle and calls the entry with the open selector. When the entry fails, the handle is
    // dropped, *instance is null and the entry's status is returned.
    ZINDEL_PLATFORM_API ComponentResult OpenComponentInstance(ComponentRoutine entry,
                                                              ComponentInstance* instance);
    // Calls the entry with the close selector and drops the handle whatever the entry returns.
    ZINDEL_PLATFORM_API ComponentResult CloseComponentInstance(ComponentInstance instance);
    // Calls the instance's entry with its stored object; badComponentInstance for an unknown handle.
    ZINDEL_PLATFORM_API ComponentResult CallComponentDispatch(ComponentInstance instance,
                                                              ComponentParameters* params);
    // The instance's version, through the version selector.
    ZINDEL_PLATFORM_API ComponentResult GetComponentInstanceVersion(ComponentInstance instance);

    // Unknown handles are ignored (set) or give null (get).
    ZINDEL_PLATFORM_API void SetComponentInstanceStorage(ComponentInstance instance, void* storage);
    ZINDEL_PLATFORM_API void* GetComponentInstanceStorage(ComponentInstance instance);

    // Our test hook: how many instances are open now.
    ZINDEL_PLATFORM_API long ZindelComponentLiveInstanceCount();

} // extern "C"
