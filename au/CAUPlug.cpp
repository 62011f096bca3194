// The effect's construction, destruction, initialisation and reset.
#include "au/CAUPlug.h"

#include "au/PluginDefinition.h"
#include "core/system/CAutoLock.h"
#include "dsp/IProcessInfo.h"

namespace ZindelExt::AUPlugin
{

using Zindel::Audio::DSP::CAudioStream;

namespace
{

constexpr ComponentResult kVersion = 0x10000;
constexpr float kDefaultIdlePeriod = 25.0f;

// Sets or clears the busy flag under the flag lock.
void SetBusy(Zindel::System::CLockableBool& flagLock, bool busy)
{
    Zindel::Core::CAutoLock lock(flagLock);
    flagLock.SetValue(busy);
}

} // namespace

CAUPlug::SDefinition::SDefinition()
    : productInfo(GetPluginProductInfo()), gui(CreatePluginGUI()), model(CreatePluginModel()),
      refreshRate(GetPluginOutputRefreshRate()), filter(CreatePluginFilter())
{
}

CAUPlug::CAUPlug(ComponentInstance instance)
    : AUMIDIEffectBase(instance, false),
      // The internals own the filter, the GUI object and the plug-in model from here on.
      m_internals(m_definition.filter.release(), nullptr, m_definition.gui.release(),
                  m_definition.model.release(), &m_definition.productInfo, m_definition.refreshRate),
      m_curveFactories(GetFilter().GetOutputCurvesInfo(), GetFilter().GetOutputCurves(),
                       &m_internals.GetOutputLock()),
      m_variations(2, GetFilterParamCount()), m_presets(Zindel::Core::CStepGrowthStrategy(1)),
      m_keptValues(GetFilterParamCount()), m_idleCommand(*this, &CAUPlug::OnIdleTimer)
{
    CreateElements();

    int inputChannels = 0;
    int outputChannels = 0;
    m_internals.GetChannelCounts(inputChannels, outputChannels);
    SetBusChannels(kAudioUnitScope_Input, inputChannels);
    SetBusChannels(kAudioUnitScope_Output, outputChannels);
    SetProcessesInPlace(true);

    const IConstParamsInfo& inputInfos = m_internals.GetInputParamsInfo();
    const IConstParamsInfo& outputInfos = m_internals.GetOutputParamsInfo();
    const int inputCount = inputInfos.GetCount();
    const int outputCount = outputInfos.GetCount();
    GlobalScope().UseIndexedParameters(static_cast<UInt32>(inputCount + outputCount));
    m_inputAdapters.Init(instance, kAudioUnitScope_Global, 0, inputInfos, 0);
    m_outputAdapters.Init(instance, kAudioUnitScope_Global, 0, outputInfos, static_cast<UInt32>(inputCount));
    m_internals.SetHostObjects(&m_inputAdapters, &m_outputAdapters, &m_curveFactories);

    const Zindel::Audio::DSP::IProcessInfo& processInfo = GetFilter().GetProcessInfo();
    const int filterInputs = processInfo.GetInputsInfo().GetCount();
    const int filterOutputs = processInfo.GetOutputsInfo().GetCount();
    if (filterInputs > 0)
    {
        m_inputStreams = std::make_unique<CAudioStream[]>(static_cast<size_t>(filterInputs));
    }
    if (filterOutputs > 0)
    {
        m_outputStreams = std::make_unique<CAudioStream[]>(static_cast<size_t>(filterOutputs));
    }

    // Straight into the store: nobody is told, as nobody listens yet.
    AUElement& globals = *Globals();
    for (int i = 0; i < inputCount; ++i)
    {
        globals.SetParameter(static_cast<UInt32>(i), inputInfos.GetAt(i).GetDefault());
    }
    for (int j = 0; j < outputCount; ++j)
    {
        globals.SetParameter(static_cast<UInt32>(inputCount + j), outputInfos.GetAt(j).GetDefault());
    }
    // The filter's parameters start at their defaults, so a first slice without a Reset ramps from
    // them rather than sweeping every parameter up from 0.
    for (int i = 0; i < m_keptValues.GetCount(); ++i)
    {
        const Zindel::DataModel::Objects::IConstParamInfo& info = inputInfos.GetAt(i + 1);
        m_keptValues.SetValue(i, info.GetDefault());
        m_filterRanges.push_back(SRange{info.GetMin(), info.GetMax()});
    }

    m_internals.GetPluginModel().GetTimerProvider().AddTimer(GetIdlePeriod(m_definition.refreshRate),
                                                             &m_idleCommand);
}

void CAUPlug::PreDestructor()
{
    Zindel::Core::ICommand* idleCommand = &m_idleCommand;
    m_internals.GetPluginModel().GetTimerProvider().RemoveTimer(idleCommand, false);
    AUMIDIEffectBase::PreDestructor();
}

CAUPlug::~CAUPlug()
{
    // Removed already when the host closed the instance; removing again does nothing.
    Zindel::Core::ICommand* idleCommand = &m_idleCommand;
    m_internals.GetPluginModel().GetTimerProvider().RemoveTimer(idleCommand, false);
    m_internals.DisconnectHostObjects();
    m_inputStreams.reset();
    m_outputStreams.reset();
    ReleasePresetNames();
}

int CAUPlug::GetIdlePeriod(double refreshRate)
{
    const float rate = static_cast<float>(refreshRate);
    const float period = rate != 0.0f ? 500.0f / rate : kDefaultIdlePeriod;
    return static_cast<int>(period + 0.5f);
}

ComponentResult CAUPlug::Version()
{
    return kVersion;
}

OSStatus CAUPlug::Initialize()
{
    const OSStatus status = AUMIDIEffectBase::Initialize();
    SetBusy(m_flagLock, true);
    // A unit bypassed before it renders starts bypassed: setting the rate ends the switch's fade.
    m_internals.GetBypassManager().SetBypass(Globals()->GetParameter(0) > 0.5f);
    SetSampleRate();
    // The first bypass fade must not allocate on the render thread.
    m_internals.GetBypassManager().PrepareScratchStreams(GetFilter(),
                                                         static_cast<int>(GetMaxFramesPerSlice()));
    SetFilterParamsFromAdapters();
    SetBusy(m_flagLock, false);
    return status;
}

OSStatus CAUPlug::Reset(AudioUnitScope scope, AudioUnitElement element)
{
    SetBusy(m_flagLock, true);
    SetSampleRate();
    SetFilterParamsFromAdapters();
    // An output whose automation output is on keeps a gesture open from here on.
    const auto& automation = m_internals.GetMIDIController().GetAutomationSettings();
    for (int j = 0; j < m_outputAdapters.GetCount(); ++j)
    {
        CAUParamAdapter& adapter = m_outputAdapters.GetAdapter(j);
        adapter.EndCapture();
        if (j < automation.GetCount() && automation.GetAt(j).IsEnabled())
        {
            adapter.BeginCapture();
        }
    }
    SetBusy(m_flagLock, false);
    return AUMIDIEffectBase::Reset(scope, element);
}

void CAUPlug::SetSampleRate()
{
    {
        // Initialising the filter renews its curves, which the idle tick may be copying.
        Zindel::Core::CAutoLock lock(m_internals.GetOutputLock());
        m_internals.SetSampleRate(false, GetOutput(0)->GetStreamFormat().sampleRate);
    }
    // The outputs and curves published so far were computed without this rate (before the first
    // Initialize, without any rate, so an idle push that came first published curves that draw nothing):
    // they go out again, at the next slice or, while nothing renders, at the next idle push.
    m_parametersChanged.store(true, std::memory_order_relaxed);
    m_curvesStale.store(true, std::memory_order_relaxed);
}

void CAUPlug::SetBusChannels(AudioUnitScope scope, int channels)
{
    AUIOElement& bus = *GetScope(scope).GetIOElement(0);
    AudioStreamBasicDescription format = bus.GetStreamFormat();
    const UInt32 wordSize = format.bitsPerChannel / 8;
    format.channelsPerFrame = static_cast<UInt32>(channels);
    format.framesPerPacket = 1;
    const bool interleaved = (format.formatFlags & kAudioFormatFlagIsNonInterleaved) == 0;
    format.bytesPerFrame = interleaved ? wordSize * format.channelsPerFrame : wordSize;
    format.bytesPerPacket = format.bytesPerFrame;
    bus.SetStreamFormat(format);
}

} // namespace ZindelExt::AUPlugin
