// The record of the plug-in objects through which the plug-in model and the GUI object reach the plug-in.
#pragma once

#include "core/containers/TIVector.h"
#include "datamodel/capture/TICaptureObject.h"
#include "datamodel/objects/IConstParamInfo.h"

namespace Zindel::DataModel
{
class IBool;
} // namespace Zindel::DataModel

namespace Zindel::DataModel::Objects
{
class IConstCaptureCurveFactory;
class IConstProductInfo;
} // namespace Zindel::DataModel::Objects

namespace Zindel::Audio::DSP
{
class IProcessInfo;
} // namespace Zindel::Audio::DSP

namespace Zindel::Serialization
{
class IHistoryManager;
class ISerializable;
} // namespace Zindel::Serialization

namespace Zindel::Audio::Plugin
{

class IAudioPluginDataPath;
class IAudioPluginDefaultSettings;
class IAudioPluginModel;
class IMIDIController;
class IPreset;

using IInputParams =
    Containers::TIVector<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>>;
using IOutputParams =
    Containers::TIVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>;
using IOutputCurves = Containers::TIVector<DataModel::Objects::IConstCaptureCurveFactory>;
using IConstPresets = Containers::TIConstVector<IPreset>;

// No getter hands out ownership; each answers null when the object does not exist.
class IPluginGUIConnections
{
public:
    virtual const DataModel::Objects::IConstProductInfo* GetProductInfo() const = 0;
    virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
    // Index 0 is "Bypass", index i the filter's parameter i - 1.
    virtual IInputParams* GetInputParams() const = 0;
    virtual IOutputParams* GetOutputParams() const = 0;
    virtual IOutputCurves* GetOutputCurves() const = 0;
    virtual IAudioPluginModel* GetPluginModel() const = 0;
    // The whole plug-in state.
    virtual Serialization::ISerializable* GetPluginState() const = 0;
    virtual Serialization::IHistoryManager* GetHistoryManager() const = 0;
    virtual IMIDIController* GetMIDIController() const = 0;
    virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
    virtual DataModel::IBool* GetMIDIInputDefault() const = 0;
    virtual DataModel::IBool* GetMIDIOutputDefault() const = 0;
    virtual DataModel::IBool* GetAutomationOutputDefault() const = 0;
    virtual const IConstPresets* GetPresets() const = 0;
    virtual const IAudioPluginDataPath* GetDataPath() const = 0;
    virtual ~IPluginGUIConnections() = default;
};

} // namespace Zindel::Audio::Plugin
