// The entry of a component of the effect, the same for every component: its definition makes it this one.
#include "au/CAUPlug.h"
#include "au/CAUPlugEntry.h"
#include "plugin/paths/PluginFolders.h"

namespace
{

std::unique_ptr<ComponentBase> CreateEffect(ComponentInstance instance)
{
    return std::make_unique<ZindelExt::AUPlugin::CAUPlug>(instance);
}

// The component's code lies in several libraries; its data and settings folders and its editor library are
// found from this one, the component.
[[maybe_unused]] const bool g_imageNamed =
    (Zindel::Audio::Plugin::SetPluginImageAddress(reinterpret_cast<const void*>(&CreateEffect)), true);

} // namespace

ComponentResult CAUPlugEntry(ComponentParameters* params, void* storage)
{
    return ZindelExt::AUPlugin::DispatchComponentEntry(params, storage, &CreateEffect);
}
