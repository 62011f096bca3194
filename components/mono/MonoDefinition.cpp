// The mono component's definition: the stereo one's, but for its product record, bare equaliser and view
// names.
#include "au/PluginDefinition.h"
#include "dsp/halvex/CHalvex.h"
#include "plugin_gui/CAudioPluginModel.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"

namespace ZindelExt::AUPlugin
{

namespace
{

// The maker's notice and web address are the stereo component's.
const Zindel::DataModel::Objects::CProductInfo g_productInfo("HalvexMono", "3.53",
                                                             "Copyright Tolvane. All rights reserved.",
                                                             "http://www.tolvane.example");

} // namespace

const Zindel::DataModel::Objects::IConstProductInfo& GetPluginProductInfo()
{
    return g_productInfo;
}

std::unique_ptr<Zindel::Audio::Plugin::IPluginGUI> CreatePluginGUI()
{
    return std::make_unique<Zindel::Audio::Plugin::CAudioPluginSkinGUI>();
}

std::unique_ptr<Zindel::Audio::Plugin::IAudioPluginModel> CreatePluginModel()
{
    return std::make_unique<Zindel::Audio::Plugin::CAudioPluginModel>();
}

double GetPluginOutputRefreshRate()
{
    return 20.0;
}

// The equaliser itself processes one channel: no per-channel wrapper, so nothing of the stereo units.
std::unique_ptr<Zindel::Audio::DSP::IFilter> CreatePluginFilter()
{
    return std::make_unique<PluginsFilters::CHalvex>();
}

bool HasPluginExtraMonoChannelConfig()
{
    return false;
}

const char* GetCocoaViewBundleName()
{
    return "TolvaneHalvexMonoCocoaUI.bundle";
}

const char* GetCocoaViewFactoryClassName()
{
    return "TolvaneHalvexMonoCocoaUI_ViewFactory";
}

} // namespace ZindelExt::AUPlugin
