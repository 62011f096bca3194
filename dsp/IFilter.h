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
// "Render thread" below means the host's render thread, or the thread that drives the filter while no
// render runs; what runs there never allocates, locks or waits, and never throws.
class IFilter
{
public:
    // Host or message-loop thread, never while the filter renders. A new filter equal to this one; the
    // caller owns it.
    virtual IFilter* Clone() const = 0;
    // Any thread; allocates nothing.
    virtual const DataModel::Objects::IConstProductInfo& GetInfo() const = 0;
    // Any thread; allocates nothing.
    virtual const IConstParamsInfo& GetInitParamsInfo() const = 0;
    // Host or message-loop thread, while the filter does not render.
    virtual IParamsInfo& GetInitParamsInfo() = 0;
    // Host or message-loop thread, while the filter does not render; may allocate. Null initValues asks
    // for the initialisation descriptions' defaults; applyDefaults then sets the run-time parameters to
    // their descriptions' defaults.
    virtual void Init(const IConstParamsValues* initValues, bool applyDefaults, double sampleRate) = 0;
    // Any thread; allocates nothing.
    virtual const IConstParamsInfo& GetParamsInfo() const = 0;
    // Host or message-loop thread, while the filter does not render.
    virtual IParamsInfo& GetParamsInfo() = 0;
    // Render thread; must not allocate.
    virtual void SetParams(const IConstParamsValues& values) noexcept = 0;
    // Any thread; allocates nothing. The table of built-in presets; the caller never owns it.
    virtual const ILegacyPresets& GetLegacyPresets() const = 0;
    // Render thread or any other; must not allocate.
    virtual const IProcessInfo& GetProcessInfo() const = 0;
    // Render thread; must not allocate. Processes count samples of each channel; inputs and outputs may
    // be the same streams. Null variations means no ramps.
    virtual void Process(const IConstAudioStreams& inputs, IAudioStreams& outputs, int count,
                         const IParamsVariations* variations) noexcept = 0;
    // Render thread; must not allocate. Produces count samples for silent input; true while the filter
    // still produced a tail.
    virtual bool ProcessSilentInput(IAudioStreams& outputs, int count,
                                    const IParamsVariations* variations) noexcept = 0;
    // Render thread; must not allocate. Lets count samples pass unprocessed.
    virtual void Skip(int count) noexcept = 0;
    // Render thread or any other; must not allocate.
    virtual int GetTailLength() const = 0;
    // Any thread; allocates nothing.
    virtual int GetLatency() const = 0;
    // Render thread; must not allocate. The next silent input starts a new tail.
    virtual void ResetTail() noexcept = 0;
    // Render thread or the thread that initialises; must not allocate. Null when the filter has none.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    // Render thread, when outputs are due; must not allocate.
    virtual void UpdateOutputs() noexcept = 0;
    // Render thread, after parameters changed between two updates of the outputs; must not allocate.
    // Brings the output curves up to date and leaves the output values alone.
    virtual void UpdateOutputCurves() noexcept = 0;
    // Any thread; allocates nothing.
    virtual const IConstParamsInfo& GetOutputParamsInfo() const = 0;
    // Host or message-loop thread, while the filter does not render.
    virtual IParamsInfo& GetOutputParamsInfo() = 0;
    // Render thread, after UpdateOutputs; must not allocate.
    virtual const IConstParamsValues& GetOutputParamsValues() const = 0;
    // Any thread; allocates nothing.
    virtual const IConstCurvesInfo& GetOutputCurvesInfo() const = 0;
    // Host or message-loop thread, while the filter does not render.
    virtual ICurvesInfo& GetOutputCurvesInfo() = 0;
    // Render thread, after UpdateOutputs; must not allocate. One function per curve description,
    // evaluated by whoever draws it.
    virtual const IConstCurves& GetOutputCurves() const = 0;
    // Render thread, after UpdateOutputs; must not allocate. One flag per curve, set by the filter when
    // the curve changed; the reader clears it.
    virtual IDirtyFlags& GetOutputCurvesDirty() = 0;
    virtual ~IFilter() = default;
};

} // namespace Zindel::Audio::DSP
