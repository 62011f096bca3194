// The plug-in internals over the process-wide static settings.
#pragma once

#include "plugin/internals/CAudioPluginInternalsBase.h"

namespace Zindel::Audio::Plugin
{

class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
    // As the base, with the process-wide static settings.
    CAudioPluginInternals(DSP::IFilter* filter, const Containers::TIConstValueVector<float>* initValues,
                          IPluginGUI* gui, IAudioPluginModel* model,
                          const DataModel::Objects::IConstProductInfo* productInfo, double outputRefreshRate);
    ~CAudioPluginInternals() override = default;

    // The data paths of the image that holds this code and the global settings over them: created by
    // the first call (thread-safe), destroyed when the image is unloaded, without saving.
    static IStaticSettings& GetStaticSettings();
};

} // namespace Zindel::Audio::Plugin
