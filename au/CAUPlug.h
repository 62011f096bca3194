// The AudioUnit effect that binds one plug-in instance to its host.
#pragma once

#include "au/CAUParamsAdapter.h"
#include "au/CMIDIOutputCallback.h"
#include "core/containers/TDynamicVector.h"
#include "core/events/TCommand.h"
#include "core/string/CCharString.h"
#include "core/system/CLockableBool.h"
#include "datamodel/curves/CConstMTCaptureCurveFactories.h"
#include "dsp/CAudioStream.h"
#include "dsp/CDynamicParamsVariations.h"
#include "dsp/CParamsValues.h"
#include "platform/AudioUnit/AUMIDIEffectBase.h"
#include "plugin/internals/CAudioPluginInternals.h"

#include <atomic>
#include <memory>
#include <vector>

namespace ZindelExt::AUPlugin
{

// The host sees one flat list of parameters in the global scope, element 0: the n input parameters
// first ("Bypass" at 0, then the filter's parameters, so filter parameter i is host parameter i + 1),
// then the m output parameters from n on, named "OUT:" and the output's name. The host's store holds
// every value; everything else reads and writes it through the parameter adapters.
//
// Threads: open, close, Initialize, Reset, properties and state on the host's main thread; Render and
// ProcessBufferLists on its render thread; the idle timer on the shared message-loop thread;
// SetParameter on any thread. The flag lock guards the busy, parameters-changed and rendered-recently
// flags; it is taken before the internals' output lock, never after it. The render thread allocates
// nothing: a publishing render, or the first render after a host write, brings the filter's curves up to
// date under the output lock and leaves their copies to the next idle tick, which makes them under that
// lock while renders go on. So the filter must change its curves and their flags only in UpdateOutputs,
// UpdateOutputCurves and Init, which run under that lock too.
class CAUPlug : public AUMIDIEffectBase
{
public:
    // Builds the whole effect: elements, formats, adapters, defaults in the store and the idle timer
    // are in place when it returns. Throws what the SDK's lookups and allocation throw; the component
    // entry turns that into a status.
    explicit CAUPlug(ComponentInstance instance);
    ~CAUPlug() override;
    // Stops the idle timer before any destructor runs: its push calls into the component.
    void PreDestructor() override;

    // Version 1.0.0.
    ComponentResult Version() override;
    // The base's result, after the sample rate and the host's current values have reached the filter
    // (also when the base fails).
    OSStatus Initialize() override;
    OSStatus Reset(AudioUnitScope scope, AudioUnitElement element) override;

    OSStatus GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                             UInt32& outDataSize, bool& outWritable) override;
    OSStatus GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         void* outData) override;
    OSStatus SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         const void* data, UInt32 dataSize) override;
    // Any thread, the render thread too (scheduled changes); allocates nothing. Stores the value within
    // the parameter's range (a NaN keeps the stored value and tells nobody), then, in the global scope,
    // notifies the adapter's listeners (and marks the parameters changed for an input); returns the
    // store's status.
    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue value, UInt32 bufferOffsetInFrames) noexcept override;
    // Render thread; allocates nothing.
    OSStatus Render(AudioUnitRenderActionFlags& actionFlags, const AudioTimeStamp& timeStamp,
                    UInt32 frames) noexcept override;
    // Readable and rampable; inputs and outputs are writable too. kAudioUnitErr_InvalidParameter for
    // another scope or an ID past the last, with only those two flags set.
    OSStatus GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id,
                              AudioUnitParameterInfo& info) override;
    OSStatus SaveState(CFPropertyListRef* outData) override;
    OSStatus RestoreState(CFPropertyListRef data) override;
    OSStatus GetPresets(CFArrayRef* outData) override;
    OSStatus NewFactoryPresetSet(const AUPreset& preset) override;
    Float64 GetLatency() override;
    Float64 GetTailTime() override;
    bool SupportsTail() override;
    UInt32 SupportedNumChannels(const AUChannelInfo** outInfo) override;
    // Render thread; allocates nothing.
    OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& actionFlags, const AudioBufferList& input,
                                AudioBufferList& output, UInt32 frames) noexcept override;

    // The idle timer's period in milliseconds for an output refresh rate: half a refresh period,
    // 25 ms for a rate of 0.
    static int GetIdlePeriod(double refreshRate);

protected:
    // The thread the host delivers MIDI on, usually the render thread; allocates nothing.
    OSStatus HandleControlChange(UInt8 channel, UInt8 controller, UInt8 value,
                                 UInt32 startFrame) noexcept override;

    CAUParamsAdapter& GetInputAdapters() { return m_inputAdapters; }
    CConstAUParamsAdapter& GetOutputAdapters() { return m_outputAdapters; }
    Zindel::Audio::Plugin::CAudioPluginInternals& GetInternals() { return m_internals; }

private:
    using CAudioPluginInternals = Zindel::Audio::Plugin::CAudioPluginInternals;
    using IConstParamsInfo = CAUParamAdapter::IConstParamsInfo;

    // What the component definition gives, held until the internals take it.
    struct SDefinition
    {
        SDefinition();

        const Zindel::DataModel::Objects::IConstProductInfo& productInfo;
        std::unique_ptr<Zindel::Audio::Plugin::IPluginGUI> gui;
        std::unique_ptr<Zindel::Audio::Plugin::IAudioPluginModel> model;
        double refreshRate;
        std::unique_ptr<Zindel::Audio::DSP::IFilter> filter;
    };

    Zindel::Audio::DSP::IFilter& GetFilter() const { return *m_internals.GetFilter(); }
    int GetFilterParamCount() const { return GetFilter().GetParamsInfo().GetCount(); }
    // Filter parameter i's description (host parameter i + 1).
    const Zindel::DataModel::Objects::IConstParamInfo& GetFilterParamInfo(int i) const
    {
        return m_internals.GetInputParamsInfo().GetAt(i + 1);
    }
    // The value within filter parameter i's range; NaN gives `nanValue`. Any thread; allocates nothing.
    float FilterValueInRange(int i, float value, float nanValue) const noexcept
    {
        const SRange& range = m_filterRanges[static_cast<size_t>(i)];
        return ClampParameterValue(value, range.minimum, range.maximum, nanValue);
    }
    // The output bus's rate to the internals and the filter. Under busy.
    void SetSampleRate();
    // Sets the channel count of bus 0 of the scope, keeping the rest of its format.
    void SetBusChannels(AudioUnitScope scope, int channels);
    // Render thread; allocates nothing. Points the stream records at the slice's channels.
    void WrapChannels(const AudioBufferList& buffers, Zindel::Audio::DSP::CAudioStream* records, int count,
                      float* standIn, UInt32 frames) noexcept;
    // Render thread; allocates nothing. The slice's values and increments from the host's store, over the
    // kept values, each within its parameter's range.
    void TakeSliceParameters(UInt32 frames) noexcept;
    // The adapters' values (within their ranges, NaN as the default) to the filter at once, and kept as
    // where the next slice's ramps start. Under busy, on the thread that set it.
    void SetFilterParamsFromAdapters();

    OSStatus FillParameterInfo(const IConstParamsInfo& descriptions, UInt32 index,
                               AudioUnitParameterInfo& info, const char* prefix);

    // The render thread (send) or the idle push; allocates nothing. The filter's output values into the
    // output parameters; with send, automation gestures where automation output is on, and MIDI. The
    // filter updates its curves under the output lock; copying them is CopyChangedCurves'.
    void UpdateHostOutputs(bool send) noexcept;
    // The message-loop thread; allocates the copies. Copies the filter's changed curves to the curve
    // factories under the output lock, whether or not a render runs.
    void CopyChangedCurves();
    // At an idle tick after a publishing render.
    void CopyCurvesWhenDue();
    void OnIdleTimer();
    void PushParametersWhenIdle();
    // Render thread; allocates nothing. Output parameter `output` as a control change, when its output
    // setting is on.
    void SendControlChange(int output, float value, const AUMIDIOutputCallbackStruct& callback) noexcept;
    // The MIDI output callback property: exactly one callback record.
    OSStatus SetMIDIOutputCallback(const void* data, UInt32 size);
    void GetCocoaViewBundlePath(Zindel::Core::CCharString& path);
    // Releases the names of the preset records handed to the host and leaves them null.
    void ReleasePresetNames();

    SDefinition m_definition;
    CAudioPluginInternals m_internals;
    AUChannelInfo m_channelInfo[2] = {};
    CAUParamsAdapter m_inputAdapters;
    CConstAUParamsAdapter m_outputAdapters;
    Zindel::Audio::Plugin::CConstMTCaptureCurveFactories m_curveFactories;
    Zindel::Audio::DSP::CDynamicParamsVariations m_variations;
    // Stand in for missing input and output channels.
    float m_zeroSource = 0.0f;
    float m_discardSink = 0.0f;
    Zindel::Core::TDynamicVector<AUPreset, Zindel::Core::CStepGrowthStrategy,
                                 Zindel::Core::TEqualOperatorCopier>
        m_presets;
    // Its value is the busy flag.
    Zindel::System::CLockableBool m_flagLock;
    // Written by host writes on any thread, and by a restart of the filter, without the lock; re-checked
    // under it.
    std::atomic<bool> m_parametersChanged{true};
    // One record per filter input and output; null when the filter has none.
    std::unique_ptr<Zindel::Audio::DSP::CAudioStream[]> m_inputStreams;
    std::unique_ptr<Zindel::Audio::DSP::CAudioStream[]> m_outputStreams;
    // The values the filter last ramped to, one per filter parameter.
    Zindel::Audio::DSP::CParamsValues m_keptValues;
    struct SRange
    {
        float minimum;
        float maximum;
    };
    // Each filter parameter's range, read once: the render checks every value it takes against it.
    std::vector<SRange> m_filterRanges;
    bool m_ramped = false;
    Zindel::Core::TCommand<CAUPlug> m_idleCommand;
    std::atomic<bool> m_renderedRecently{false};
    int m_tickCount = 0;
    CMIDIOutputCallback m_midiOutput;
    // Set by a render that updated the filter's curves; the next idle tick copies the changed ones.
    std::atomic<bool> m_curvesDue{false};
    // Set by host writes of filter parameters and by a restart of the filter; the next render brings the
    // curves up to date without waiting for the output period, so an open editor follows within a slice
    // and a tick.
    std::atomic<bool> m_curvesStale{false};
    AudioTimeStamp m_keptTimeStamp{};
};

} // namespace ZindelExt::AUPlugin
