// The plug-in internals over the process-wide static settings.
#include "plugin/internals/CAudioPluginInternals.h"

#include "plugin/paths/CAudioPluginDllFilePaths.h"
#include "plugin/settings/TAudioPluginConfig.h"

namespace Zindel::Audio::Plugin
{

// GetStaticSettings is called while the base is being built, so the first instance in the image
// creates the shared settings.
CAudioPluginInternals::CAudioPluginInternals(DSP::IFilter* filter,
                                             const Containers::TIConstValueVector<float>* initValues,
                                             IPluginGUI* gui, IAudioPluginModel* model,
                                             const DataModel::Objects::IConstProductInfo* productInfo,
                                             double outputRefreshRate)
    : CAudioPluginInternalsBase(filter, initValues, gui, model, productInfo, outputRefreshRate,
                                GetStaticSettings())
{
}

CAudioPluginInternalsBase::IStaticSettings& CAudioPluginInternals::GetStaticSettings()
{
    // A function-local static: every instance in the image shares this one object, and the base
    // only keeps a pointer to it.
    static TAudioPluginConfig<CAudioPluginDllFilePaths> settings;
    return settings;
}

} // namespace Zindel::Audio::Plugin
