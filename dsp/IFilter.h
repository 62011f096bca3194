// The interface of a processing filter: descriptions, processing with parameter ramps, outputs.
#pragma once

#include "core/containers/TIConstValueVector.h"
#include "core/containers/TIVector.h"
#include "core/flags/IDirty.h"
#include "dsp/IAudioStream.h"

namespace Zindel::DataModel::Objects
{
class IConstParamInfo;
class IConstCurveInfo;
class IConstProductInfo;
} // namespace Zindel::DataModel::Objects

namespace Zindel::Math
{
class IFunction;
} // namespace Zindel::Math

namespace Zindel::Audio::DSP
{

class ILegacyPresets;
class IOutputDataSync;
class IParamsVariations;
class IProcessInfo;

using IConstParamsInfo = Containers::TIConstVector<DataModel::Objects::IConstParamInfo>;
using IParamsInfo = Containers::TIVector<DataModel::Objects::IConstParamInfo>;
using IConstCurvesInfo = Containers::TIConstVector<DataModel::Objects::IConstCurveInfo>;
using ICurvesInfo = Containers::TIVector<DataModel::Objects::IConstCurveInfo>;
using IConstParamsValues = Containers::TIConstValueVector<float>;
using IConstCurves = Containers::TIConstValueVector<const Math::IFunction&>;
using IDirtyFlags = Containers::TIVector<Core::IDirty>;

// A filter is driven by one thread at a time and must be initialised with Init before Process.
// Parameter values are in natural units (dB, Hz, octaves), one per description, in description order.
class IFilter
{
public:
    // A new filter equal to this one; the caller owns it.
    virtual IFilter* Clone() const = 0;
    virtual const DataModel::Objects::IConstProductInfo& GetInfo() const = 0;
    virtual const IConstParamsInfo& GetInitParamsInfo() const = 0;
    virtual IParamsInfo& GetInitParamsInfo() = 0;
    // Null initValues asks for the initialisation descriptions' defaults; applyDefaults then sets the
    // run-time parameters to their descriptions' defaults.
    virtual void Init(const IConstParamsValues* initValues, bool applyDefaults, double sampleRate) = 0;
    virtual const IConstParamsInfo& GetParamsInfo() const = 0;
    virtual IParamsInfo& GetParamsInfo() = 0;
    virtual void SetParams(const IConstParamsValues& values) = 0;
    // The table of built-in presets; the caller never owns it.
    virtual const ILegacyPresets& GetLegacyPresets() const = 0;
    virtual const IProcessInfo& GetProcessInfo() const = 0;
    // Processes count samples of each channel; inputs and outputs may be the same streams. Null
    // variations means no ramps.
    virtual void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                         const IParamsVariations* variations) = 0;
    // Produces count samples for silent input; true while the filter still produced a tail.
    virtual bool ProcessSilentInput(IAudioStreams& outputs, int count,
                                    const IParamsVariations* variations) = 0;
    // Lets count samples pass unprocessed.
    virtual void Skip(int count) = 0;
    virtual int GetTailLength() const = 0;
    virtual int GetLatency() const = 0;
    // The next silent input starts a new tail.
    virtual void ResetTail() = 0;
    // Null when the filter has none.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    virtual void UpdateOutputs() = 0;
    virtual const IConstParamsInfo& GetOutputParamsInfo() const = 0;
    virtual IParamsInfo& GetOutputParamsInfo() = 0;
    virtual const IConstParamsValues& GetOutputParamsValues() const = 0;
    virtual const IConstCurvesInfo& GetOutputCurvesInfo() const = 0;
    virtual ICurvesInfo& GetOutputCurvesInfo() = 0;
    // One function per curve description, evaluated by whoever draws it.
    virtual const IConstCurves& GetOutputCurves() const = 0;
    // One flag per curve, set by the filter when the curve changed; the reader clears it.
    virtual IDirtyFlags& GetOutputCurvesDirty() = 0;
    virtual ~IFilter() = default;
};

} // namespace Zindel::Audio::DSP
