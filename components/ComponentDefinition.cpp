// The definition functions of a component of the effect, the same for every component: the differences come
// from the component's record.
#include "components/ComponentDefinition.h"
#include "au/PluginDefinition.h"
#include "plugin_gui/front/CAudioPluginGUIFront.h"
#include "plugin_gui/front/CAudioPluginModelFront.h"
#include "plugin_gui/front/EditorLibrary.h"

namespace ZindelExt::AUPlugin
{

namespace
{

// Every component shares the maker's version, notice and web address.
const Zindel::DataModel::Objects::CProductInfo g_productInfo(g_componentVariant.productName, "3.53",
                                                             "Copyright Tolvane. All rights reserved.",
                                                             "http://www.tolvane.example");

} // namespace

const Zindel::DataModel::Objects::IConstProductInfo& GetPluginProductInfo()
{
    return g_productInfo;
}

std::unique_ptr<Zindel::Audio::Plugin::IPluginGUI> CreatePluginGUI()
{
    // The editor's libraries load when the editor first opens, not with the component.
    return std::make_unique<Zindel::Audio::Plugin::CAudioPluginGUIFront>(
        &Zindel::Audio::Plugin::CreateEditorGUI);
}

std::unique_ptr<Zindel::Audio::Plugin::IAudioPluginModel> CreatePluginModel()
{
    // The editor's libraries load only when the data folder holds a model file to parse.
    return std::make_unique<Zindel::Audio::Plugin::CAudioPluginModelFront>(
        &Zindel::Audio::Plugin::CreateEditorModel);
}

double GetPluginOutputRefreshRate()
{
    return 20.0;
}

std::unique_ptr<Zindel::Audio::DSP::IFilter> CreatePluginFilter()
{
    return g_componentVariant.createFilter();
}

bool HasPluginExtraMonoChannelConfig()
{
    return false;
}

const char* GetCocoaViewBundleName()
{
    return g_componentVariant.viewBundleName;
}

const char* GetCocoaViewFactoryClassName()
{
    return g_componentVariant.viewFactoryClassName;
}

} // namespace ZindelExt::AUPlugin
