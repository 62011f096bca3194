// The mono component's record: its product name, its view names and the bare equaliser as its filter.
#include "components/ComponentDefinition.h"
#include "dsp/halvex/CHalvex.h"

namespace ZindelExt::AUPlugin
{

namespace
{

// The equaliser itself processes one channel: no per-channel wrapper, so nothing of the stereo units.
std::unique_ptr<Zindel::Audio::DSP::IFilter> CreateMonoFilter()
{
    return std::make_unique<PluginsFilters::CHalvex>();
}

} // namespace

const SComponentVariant g_componentVariant{"HalvexMono", "TolvaneHalvexMonoCocoaUI.bundle",
                                           "TolvaneHalvexMonoCocoaUI_ViewFactory", &CreateMonoFilter};

} // namespace ZindelExt::AUPlugin
