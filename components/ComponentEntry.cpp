// The entry of a component of the effect, the same for every component: its definition makes it this one.
#include "au/CAUPlug.h"
#include "au/CAUPlugEntry.h"

namespace
{

std::unique_ptr<ComponentBase> CreateEffect(ComponentInstance instance)
{
    return std::make_unique<ZindelExt::AUPlugin::CAUPlug>(instance);
}

} // namespace

ComponentResult CAUPlugEntry(ComponentParameters* params, void* storage)
{
    return ZindelExt::AUPlugin::DispatchComponentEntry(params, storage, &CreateEffect);
}
