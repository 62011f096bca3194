// The stereo component's definition: its product record, GUI object, refresh rate, filter and view names.
#include "au/PluginDefinition.h"
#include "dsp/TStereoFromMonoFilter.h"
#include "dsp/halvex/CHalvex.h"
#include "plugin_gui/CAudioPluginModel.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"

namespace ZindelExt::AUPlugin
{

namespace
{

const Zindel::DataModel::Objects::CProductInfo g_productInfo("Tolvane's Halvex (Stereo)", "3.53",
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

std::unique_ptr<Zindel::Audio::DSP::IFilter> CreatePluginFilter()
{
    return std::make_unique<Zindel::Audio::DSP::TStereoFromMonoFilter<PluginsFilters::CHalvex>>();
}

bool HasPluginExtraMonoChannelConfig()
{
    return false;
}

const char* GetCocoaViewBundleName()
{
    return "TolvaneHalvexStereoCocoaUI.bundle";
}

const char* GetCocoaViewFactoryClassName()
{
    return "TolvaneHalvexStereoCocoaUI_ViewFactory";
}

} // namespace ZindelExt::AUPlugin
