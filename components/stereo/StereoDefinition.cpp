// The stereo component's record: its product name, its view names and one equaliser per channel.
#include "components/ComponentDefinition.h"
#include "dsp/halvex/CHalvex.h"
#include "dsp/stereo/TStereoFromMonoFilter.h"

namespace ZindelExt::AUPlugin
{

namespace
{

std::unique_ptr<Zindel::Audio::DSP::IFilter> CreateStereoFilter()
{
    return std::make_unique<Zindel::Audio::DSP::TStereoFromMonoFilter<PluginsFilters::CHalvex>>();
}

} // namespace

const SComponentVariant g_componentVariant{"Tolvane's Halvex (Stereo)", "TolvaneHalvexStereoCocoaUI.bundle",
                                           "TolvaneHalvexStereoCocoaUI_ViewFactory", &CreateStereoFilter};

} // namespace ZindelExt::AUPlugin
