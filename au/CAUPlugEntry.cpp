// The component entry's dispatch.
#include "au/CAUPlugEntry.h"

#include "core/osx/CAutoreleaseScope.h"
#include "platform/AudioToolbox/AUComponent.h"

#include <mutex>
#include <new>
#include <optional>

namespace ZindelExt::AUPlugin
{

namespace
{

// Serialises the construction of instances in this component; statically initialised, so ready before
// any open.
std::mutex g_openMutex;

ComponentResult Open(const ComponentParameters& params, TCreateEffect create)
{
    const auto* open = static_cast<const ComponentOpenParameters*>(params.params);
    if (open == nullptr || create == nullptr)
    {
        return badComponentSelector;
    }
    std::lock_guard<std::mutex> lock(g_openMutex);
    std::unique_ptr<ComponentBase> effect = create(open->instance);
    effect->PostConstructor();
    // From here the instance's storage owns the effect, until the close selector deletes it.
    SetComponentInstanceStorage(open->instance, effect.release());
    return noErr;
}

// The calls a host makes on its render thread, which must not allocate: they run without a pool.
bool RunsOnTheRenderThread(const ComponentParameters* params)
{
    if (params == nullptr)
    {
        return false;
    }
    switch (params->what)
    {
    case kAudioUnitRenderSelect:
    case kAudioUnitGetParameterSelect:
    case kAudioUnitSetParameterSelect:
    case kAudioUnitScheduleParametersSelect:
    case kMusicDeviceMIDIEventSelect:
        return true;
    default:
        return false;
    }
}

} // namespace

ComponentResult DispatchComponentEntry(ComponentParameters* params, void* storage, TCreateEffect create)
{
    try
    {
        std::optional<Zindel::GUI::OSXGUIUtils::CAutoreleaseScope> scope;
        if (!RunsOnTheRenderThread(params))
        {
            scope.emplace();
        }
        if (params != nullptr && params->what == kComponentOpenSelect)
        {
            return Open(*params, create);
        }
        return ComponentBase::ComponentEntryDispatch(params, static_cast<ComponentBase*>(storage));
    }
    catch (const std::bad_alloc&)
    {
        return memFullErr;
    }
    catch (int status)
    {
        return status;
    }
    catch (short status)
    {
        return status;
    }
    catch (...)
    {
        return -1;
    }
}

} // namespace ZindelExt::AUPlugin
