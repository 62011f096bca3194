// A tiny stereo gain effect built on the SDK base classes: two rampable parameters, MIDI control of the
// gain with gestures, MIDI output, state, presets and diagnostics, behind its own component entry.
#include "fake_component/FakeGain.h"
#include "core/string/CCharString.h"
#include "core/string/StringFunctions.h"
#include "platform/AudioToolbox/AudioUnitUtilities.h"
#include "platform/AudioUnit/AUMIDIEffectBase.h"
#include "platform/CoreFoundation/CoreFoundation.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

namespace
{

using namespace FakeGain;

// One factory preset: the name the host sees and the gain it sets. A preset's number is its index
// in kPresets.
struct CPresetRow
{
    const char* name;
    AudioUnitParameterValue gain;
};
constexpr CPresetRow kPresets[] = {{"Unity", 1.0f}, {"Half", 0.5f}, {"Silence", 0.0f}};
// The number of rows in kPresets, which is 3.
constexpr SInt32 kPresetCount = sizeof kPresets / sizeof kPresets[0];

struct CParameterRow
{
    const char* name;
    AudioUnitParameterValue minimum;
    AudioUnitParameterValue maximum;
    AudioUnitParameterValue defaultValue;
};
// Rows are indexed by parameter ID, both in the constructor and in GetParameterInfo.
constexpr CParameterRow kParameters[kParameterCount] = {{"Gain", 0.0f, 2.0f, 1.0f},
                                                        {"Offset", -1.0f, 1.0f, 0.0f}};

class CFakeGain : public AUMIDIEffectBase
{
public:
    explicit CFakeGain(ComponentInstance instance) : AUMIDIEffectBase(instance, false)
    {
        // The elements must exist before the global scope is given its parameters.
        CreateElements();
        SetProcessesInPlace(true);
        GlobalScope().UseIndexedParameters(kParameterCount);
        for (AudioUnitParameterID id = 0; id < kParameterCount; ++id)
        {
            // Each parameter gets its default, Gain 1 and Offset 0, so a new unit passes audio
            // through unchanged. These writes go straight to the global element, not through this
            // class's SetParameter, so the write counters start at zero.
            Globals()->SetParameter(id, kParameters[id].defaultValue);
        }
    }

    ~CFakeGain() override
    {
        // Releases the names created in GetPresets. Records never filled still hold the null name
        // they were zero-initialised with.
        for (const AUPreset& record : m_presetRecords)
        {
            if (record.presetName)
            {
                CFRelease(record.presetName);
            }
        }
    }

    ComponentResult Version() override { return kVersion; }

    OSStatus Initialize() override
    {
        // Counts each initialisation before handing it to the base class; the count is reported
        // through the diagnostics property.
        ++m_diagnostics.initializations;
        return AUMIDIEffectBase::Initialize();
    }

    OSStatus Reset(AudioUnitScope scope, AudioUnitElement element) override
    {
        ++m_diagnostics.resets;
        return AUMIDIEffectBase::Reset(scope, element);
    }

    OSStatus GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id,
                              AudioUnitParameterInfo& info) override
    {
        // The info is cleared and its flags set before the scope and ID are checked, so a call
        // that fails still returns these flags in a zeroed record.
        info = AudioUnitParameterInfo{};
        info.flags = kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable |
                     kAudioUnitParameterFlag_CanRamp;
        if (scope != kAudioUnitScope_Global || id >= kParameterCount)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        const CParameterRow& row = kParameters[id];
        // snprintf cuts the name to fit the fixed buffer and always ends it.
        std::snprintf(info.name, sizeof info.name, "%s", row.name);
        info.cfNameString = CFStringCreateWithCString(kCFAllocatorDefault, row.name, kCFStringEncodingUTF8);
        // With CFNameRelease set, the receiver of the info is responsible for releasing the name
        // created just above.
        info.flags |= kAudioUnitParameterFlag_HasCFNameString | kAudioUnitParameterFlag_CFNameRelease;
        info.minValue = row.minimum;
        info.maxValue = row.maximum;
        info.defaultValue = row.defaultValue;
        return noErr;
    }

    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                          AudioUnitParameterValue value, UInt32 offset) override
    {
        // Only successful writes in the global scope are counted. Any ID other than kGain counts
        // as an offset write.
        const OSStatus status = AUMIDIEffectBase::SetParameter(id, scope, element, value, offset);
        if (status == noErr && scope == kAudioUnitScope_Global)
        {
            ++(id == kGain ? m_gainWrites : m_offsetWrites);
        }
        return status;
    }

    UInt32 SupportedNumChannels(const AUChannelInfo** outInfo) override
    {
        // The two supported pairs are two in to two out, and one in to one out. outInfo may be
        // null when only the number of pairs is wanted.
        static constexpr AUChannelInfo kPairs[] = {{2, 2}, {1, 1}};
        if (outInfo)
        {
            *outInfo = kPairs;
        }
        return 2;
    }

    Float64 GetLatency() override
    {
        // Turns the fixed latency in frames into seconds at the output rate, or 0 while that rate
        // is not yet above zero.
        const Float64 rate = GetOutput(0)->GetStreamFormat().sampleRate;
        return rate > 0 ? kLatencyFrames / rate : 0.0;
    }
    Float64 GetTailTime() override { return kTailSeconds; }
    bool SupportsTail() override { return true; }

    OSStatus GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                             UInt32& outDataSize, bool& outWritable) override
    {
        if (scope == kAudioUnitScope_Global)
        {
            switch (property)
            {
            case kAudioUnitProperty_MIDIOutputCallbackInfo:
                // The MIDI output names are returned as one CFArrayRef.
                outDataSize = sizeof(CFArrayRef);
                outWritable = false;
                return noErr;
            case kAudioUnitProperty_MIDIOutputCallback:
                outDataSize = sizeof(AUMIDIOutputCallbackStruct);
                outWritable = true;
                return noErr;
            // Each throwing property reports a readable size, so a request for it gets through to
            // GetProperty, which throws instead of filling the data.
            case kDiagnosticsProperty:
            case kThrowsIntProperty:
            case kThrowsShortProperty:
            case kThrowsOutOfMemoryProperty:
            case kThrowsOtherProperty:
                outDataSize = sizeof(Diagnostics);
                outWritable = false;
                return noErr;
            case kInputChannelsProperty:
                outDataSize = sizeof(UInt32);
                outWritable = false;
                return noErr;
            default:
                break;
            }
        }
        return AUMIDIEffectBase::GetPropertyInfo(property, scope, element, outDataSize, outWritable);
    }

    OSStatus GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         void* outData) override
    {
        if (scope == kAudioUnitScope_Global)
        {
            switch (property)
            {
            case kAudioUnitProperty_MIDIOutputCallbackInfo:
            {
                // A new one-element array that the caller receives. With no callbacks, the array
                // stores the constant string without retaining it.
                CFMutableArrayRef names = CFArrayCreateMutable(kCFAllocatorDefault, 1, nullptr);
                CFArrayAppendValue(names, CFSTR("MIDI Out"));
                CFArrayRef result = names;
                std::memcpy(outData, &result, sizeof result);
                return noErr;
            }
            case kDiagnosticsProperty:
            {
                // A copy of the recorded MIDI details, with the three counters read from their
                // atomics.
                Diagnostics diagnostics = m_diagnostics;
                diagnostics.gainWrites = m_gainWrites.load();
                diagnostics.offsetWrites = m_offsetWrites.load();
                diagnostics.renders = m_renders.load();
                std::memcpy(outData, &diagnostics, sizeof diagnostics);
                return noErr;
            }
            case kInputChannelsProperty:
            {
                // Reports the channel count of the input element named in the call.
                const UInt32 channels = GetInput(element)->NumberChannels();
                std::memcpy(outData, &channels, sizeof channels);
                return noErr;
            }
            // These properties throw instead of returning. The entry function turns an int or a
            // short into the status it returns, bad_alloc into memFullErr and anything else into
            // -1, when the exception reaches it.
            case kThrowsIntProperty:
                throw kThrownInt;
            case kThrowsShortProperty:
                throw kThrownShort;
            case kThrowsOutOfMemoryProperty:
                throw std::bad_alloc();
            case kThrowsOtherProperty:
                throw std::runtime_error("other");
            default:
                break;
            }
        }
        return AUMIDIEffectBase::GetProperty(property, scope, element, outData);
    }

    OSStatus SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                         const void* data, UInt32 dataSize) override
    {
        if (scope == kAudioUnitScope_Global && property == kAudioUnitProperty_MIDIOutputCallback)
        {
            // Anything other than a complete callback struct is rejected before the stored
            // callback is touched.
            if (!data || dataSize != sizeof(AUMIDIOutputCallbackStruct))
            {
                return kAudioUnitErr_InvalidParameter;
            }
            AUMIDIOutputCallbackStruct callback;
            std::memcpy(&callback, data, sizeof callback);
            // The callback is copied under the lock because SendGain reads it while rendering.
            std::lock_guard<std::mutex> lock(m_midiOutputMutex);
            m_midiOutput = callback;
            return noErr;
        }
        return AUMIDIEffectBase::SetProperty(property, scope, element, data, dataSize);
    }

    OSStatus SaveState(CFPropertyListRef* outData) override
    {
        // The base class builds the state dictionary first. The control-change count is then added
        // to it under kStateKey as the text "cc=N", stored without a terminator.
        const OSStatus status = AUMIDIEffectBase::SaveState(outData);
        if (status != noErr)
        {
            return status;
        }
        Zindel::Core::CCharString text;
        text.Format("cc=%u", m_diagnostics.controlChanges);
        CFDataRef data = CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text.GetCString()),
                                      text.GetLength());
        CFDictionarySetValue(static_cast<CFMutableDictionaryRef>(const_cast<void*>(*outData)),
                             CFStringMakeConstant(kStateKey), data);
        CFRelease(data);
        return noErr;
    }

    OSStatus RestoreState(CFPropertyListRef state) override
    {
        // The count is restored only after the base state restores without error.
        const OSStatus status = AUMIDIEffectBase::RestoreState(state);
        if (status != noErr)
        {
            return status;
        }
        const void* value =
            CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), CFStringMakeConstant(kStateKey));
        // When the stored value is not CFData, the count keeps its current value and the restore
        // still succeeds.
        if (CFGetTypeID(value) != CFDataGetTypeID())
        {
            return noErr;
        }
        const auto data = static_cast<CFDataRef>(value);
        // The stored text has no terminator: read exactly its length.
        Zindel::Core::CCharString text;
        text.Append(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                    static_cast<int>(CFDataGetLength(data)), false);
        int count = 0;
        // The text must start with "cc=" followed by a count that parses and is not negative. For
        // example, "cc=12" restores 12.
        if (std::strncmp(text.GetCString(), "cc=", 3) == 0 &&
            Zindel::Core::ParseLong(text.GetCString() + 3, count, 10) > 0 && count >= 0)
        {
            m_diagnostics.controlChanges = static_cast<UInt32>(count);
        }
        return noErr;
    }

    OSStatus GetPresets(CFArrayRef* outData) override
    {
        // A null outData is answered with success and nothing is built.
        if (!outData)
        {
            return noErr;
        }
        // The names are created afresh on each call, after releasing the previous ones. The
        // records live in the unit, so the pointers in the returned array stay valid until the
        // next call or destruction.
        for (SInt32 i = 0; i < kPresetCount; ++i)
        {
            if (m_presetRecords[i].presetName)
            {
                CFRelease(m_presetRecords[i].presetName);
            }
            m_presetRecords[i] = AUPreset{
                i, CFStringCreateWithCString(kCFAllocatorDefault, kPresets[i].name, kCFStringEncodingUTF8)};
        }
        // With no callbacks, the array holds the addresses of m_presetRecords rather than copies
        // of the records.
        CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, kPresetCount, nullptr);
        for (const AUPreset& record : m_presetRecords)
        {
            CFArrayAppendValue(array, &record);
        }
        *outData = array;
        return noErr;
    }

    OSStatus NewFactoryPresetSet(const AUPreset& preset) override
    {
        // Numbers outside 0 to 2 are refused, and nothing changes.
        if (preset.presetNumber < 0 || preset.presetNumber >= kPresetCount)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        const CPresetRow& row = kPresets[preset.presetNumber];
        // The write goes through this class's SetParameter, so choosing a preset counts as a gain
        // write.
        SetParameter(kGain, kAudioUnitScope_Global, 0, row.gain, 0);
        CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, row.name, kCFStringEncodingUTF8);
        SetAFactoryPresetAsCurrent(AUPreset{preset.presetNumber, name});
        CFRelease(name);
        return noErr;
    }

    // Keeps the render's time stamp so the MIDI output sent during processing carries it.
    OSStatus Render(AudioUnitRenderActionFlags& actionFlags, const AudioTimeStamp& timeStamp,
                    UInt32 frames) override
    {
        m_lastTime = timeStamp;
        return AUMIDIEffectBase::Render(actionFlags, timeStamp, frames);
    }

    OSStatus ProcessBufferLists(AudioUnitRenderActionFlags&, const AudioBufferList& input,
                                AudioBufferList& output, UInt32 frames) override
    {
        ++m_renders;
        AudioUnitParameterValue gain = 0, gainEnd = 0, gainDelta = 0;
        AudioUnitParameterValue offset = 0, offsetEnd = 0, offsetDelta = 0;
        // Reads each parameter's start, end and per-frame step for this slice.
        Globals()->GetRampSliceStartEnd(kGain, gain, gainEnd, gainDelta);
        Globals()->GetRampSliceStartEnd(kOffset, offset, offsetEnd, offsetDelta);
        for (UInt32 b = 0; b < output.numberBuffers && b < input.numberBuffers; ++b)
        {
            const AudioBuffer& in = input.buffers[b];
            AudioBuffer& out = output.buffers[b];
            const UInt32 channels = out.numberChannels;
            const size_t bytes = static_cast<size_t>(frames) * channels * sizeof(float);
            // Any buffer pair with missing data, different channel counts or too few bytes for the
            // frames is left alone.
            if (!in.data || !out.data || in.numberChannels != channels || in.dataByteSize < bytes ||
                out.dataByteSize < bytes)
            {
                continue;
            }
            const auto* source = static_cast<const float*>(in.data);
            auto* target = static_cast<float*>(out.data);
            for (UInt32 frame = 0; frame < frames; ++frame)
            {
                for (UInt32 c = 0; c < channels; ++c)
                {
                    const size_t at = static_cast<size_t>(frame) * channels + c;
                    // Samples are interleaved. Gain and offset move by their step on each frame:
                    // with gain 1 and a step of 0.01, frame 10 is scaled by 1.1 before the offset
                    // is added.
                    target[at] = source[at] * (gain + gainDelta * frame) + offset + offsetDelta * frame;
                }
            }
        }
        // Sends the gain the slice ended on through the MIDI output.
        SendGain(gainEnd);
        return noErr;
    }

protected:
    OSStatus HandleControlChange(UInt8 channel, UInt8 controller, UInt8 value, UInt32) override
    {
        // Every control change is recorded, whichever controller it came from. Only
        // kGainController goes on to change the gain.
        ++m_diagnostics.controlChanges;
        m_diagnostics.lastChannel = channel;
        m_diagnostics.lastController = controller;
        m_diagnostics.lastValue = value;
        if (controller != kGainController)
        {
            return noErr;
        }
        // A gesture around the write, as an editor would make it, so the host can record it.
        AudioUnitEvent event{};
        event.parameter = AudioUnitParameter{GetComponentInstance(), kGain, kAudioUnitScope_Global, 0};
        event.eventType = kAudioUnitEvent_BeginParameterChangeGesture;
        AUEventListenerNotify(nullptr, nullptr, &event);
        // The set goes through the public API, with 0 to 127 mapped to 0 to 2: 127 gives 2.0 and
        // 64 gives about 1.008.
        AudioUnitSetParameter(GetComponentInstance(), kGain, kAudioUnitScope_Global, 0, value * 2.0f / 127.0f,
                              0);
        event.eventType = kAudioUnitEvent_ParameterValueChange;
        AUEventListenerNotify(nullptr, nullptr, &event);
        event.eventType = kAudioUnitEvent_EndParameterChangeGesture;
        AUEventListenerNotify(nullptr, nullptr, &event);
        return noErr;
    }

private:
    void SendGain(AudioUnitParameterValue gain)
    {
        AUMIDIOutputCallbackStruct callback{};
        {
            // Copies the callback under the lock and calls it after the lock is released.
            std::lock_guard<std::mutex> lock(m_midiOutputMutex);
            callback = m_midiOutput;
        }
        if (!callback.midiOutputCallback)
        {
            return;
        }
        MIDIPacketList list;
        MIDIPacket* packet = MIDIPacketListInit(&list);
        // Converts the gain back to 0 to 127, rounded to the nearest step: a gain of 2 gives 127,
        // and 1 gives 64.
        const Byte message[3] = {0xB0, kGainController, static_cast<Byte>(gain / 2.0f * 127.0f + 0.5f)};
        // The callback is called only when the message was added to the list.
        if (MIDIPacketListAdd(&list, 268, packet, 0, sizeof message, message))
        {
            callback.midiOutputCallback(callback.userData, &m_lastTime, 0, &list);
        }
    }

    Diagnostics m_diagnostics{};
    // These counters are atomics because GetProperty reads them alongside rendering.
    std::atomic<UInt32> m_gainWrites{0};
    std::atomic<UInt32> m_offsetWrites{0};
    std::atomic<UInt32> m_renders{0};
    AUPreset m_presetRecords[kPresetCount] = {};
    std::mutex m_midiOutputMutex;
    AUMIDIOutputCallbackStruct m_midiOutput{nullptr, nullptr};
    AudioTimeStamp m_lastTime{};
};

// Serialises the opening of units.
std::mutex g_openMutex;

} // namespace

// The open selector creates and stores a new unit. Every other selector goes to the unit stored
// for the instance.
extern "C" __attribute__((visibility("default"))) ComponentResult CAUPlugEntry(ComponentParameters* params,
                                                                               void* storage)
{
    try
    {
        if (params && params->what == kComponentOpenSelect)
        {
            const auto* open = static_cast<const ComponentOpenParameters*>(params->params);
            if (!open)
            {
                return badComponentSelector;
            }
            std::lock_guard<std::mutex> lock(g_openMutex);
            auto unit = std::make_unique<CFakeGain>(open->instance);
            // Called once the unit is constructed and before it is stored, so it runs before any
            // other selector reaches the unit.
            unit->PostConstructor();
            // From here the Component Manager's stored object owns the unit, until the close selector.
            SetComponentInstanceStorage(open->instance, static_cast<ComponentBase*>(unit.release()));
            return noErr;
        }
        // The unit stored at open time handles every selector other than open.
        return ComponentBase::ComponentEntryDispatch(params, static_cast<ComponentBase*>(storage));
    }
    catch (const std::bad_alloc&)
    {
        // A failed allocation is returned as memFullErr.
        return memFullErr;
    }
    catch (int status)
    {
        // An int or short thrown inside is returned as the component's status.
        return status;
    }
    catch (short status)
    {
        return status;
    }
    catch (...)
    {
        return -1;
    }
}
