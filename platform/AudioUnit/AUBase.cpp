// The audio unit base: dispatch of the unit's selectors, built-in properties, parameters, ramps, render,
// state and presets.
#include "platform/AudioUnit/AUBase.h"
#include "platform/CoreFoundation/CFData.h"
#include "platform/CoreFoundation/CFDictionary.h"
#include "platform/CoreFoundation/CFNumber.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// One decoded entry of saved state. RestoreState collects every entry before applying any, so
// malformed data changes nothing.
struct CParameterValue
{
    AudioUnitScope scope;
    AudioUnitElement element;
    AudioUnitParameterID parameter;
    AudioUnitParameterValue value;
};

// Appends the word low byte first, whatever the host's byte order: 0x01020304 becomes the bytes 04
// 03 02 01.
void PutWord(std::vector<UInt8>& bytes, UInt32 word)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<UInt8>(word >> shift));
    }
}

// The inverse of PutWord. The caller must make sure four bytes are readable at `bytes`.
UInt32 GetWord(const UInt8* bytes)
{
    return static_cast<UInt32>(bytes[0]) | static_cast<UInt32>(bytes[1]) << 8 |
           static_cast<UInt32>(bytes[2]) << 16 | static_cast<UInt32>(bytes[3]) << 24;
}

// memcpy reinterprets the float's bits without breaking aliasing rules; 1.0f gives 0x3F800000.
UInt32 FloatBits(Float32 value)
{
    UInt32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The present preset becomes `preset`, holding its own reference to the name; either name may be null.
void ReplacePresentPreset(AUPreset& present, const AUPreset& preset)
{
    // The new name is retained before the old one is released, so replacing a name with itself
    // never drops its count to zero in between.
    if (preset.presetName)
    {
        CFRetain(preset.presetName);
    }
    if (present.presetName)
    {
        CFRelease(present.presetName);
    }
    present = preset;
}

// NaN bits come back as NaN; RestoreParameter decides what to do with such a value.
Float32 FloatFromBits(UInt32 bits)
{
    Float32 value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The stored parameters: records of (scope, element, count) followed by count pairs (id, value bits),
// all as little-endian 32-bit words. False when the bytes are not exactly such records.
bool DecodeParameters(const UInt8* bytes, size_t length, std::vector<CParameterValue>& values)
{
    // The data must be whole 32-bit words, and a null pointer is accepted only for empty data.
    if (length % 4 != 0 || (!bytes && length > 0))
    {
        return false;
    }
    // One record with two parameters takes 3 + 2 × 2 = 7 words, which is 28 bytes.
    size_t words = length / 4;
    size_t at = 0;
    while (at < words)
    {
        // A record header needs three words, so one or two trailing words make the whole data
        // invalid.
        if (words - at < 3)
        {
            return false;
        }
        const UInt32 scope = GetWord(bytes + 4 * at);
        const UInt32 element = GetWord(bytes + 4 * (at + 1));
        const UInt32 count = GetWord(bytes + 4 * (at + 2));
        at += 3;
        // The check divides the words that remain instead of multiplying the count, so a huge
        // count cannot overflow. A count of 0xFFFFFFFF with 4 words left fails because 0xFFFFFFFF
        // > 2.
        if (count > (words - at) / 2)
        {
            return false;
        }
        // Entries are appended as they are read. When a later record fails, the caller discards
        // the whole vector without applying any of it.
        for (UInt32 i = 0; i < count; ++i, at += 2)
        {
            values.push_back(
                {scope, element, GetWord(bytes + 4 * at), FloatFromBits(GetWord(bytes + 4 * (at + 1)))});
        }
    }
    return true;
}

// Copies out of the caller's untyped buffer, so the buffer needs no particular alignment for T.
template <class T>
T ReadValue(const void* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <class T>
void WriteValue(void* data, const T& value)
{
    std::memcpy(data, &value, sizeof value);
}

// Interpolates linearly at `frame`, counted from the start of the slice. With offset 0, duration
// 100 and values 0 to 1, frame 50 gives 0.5. With offset -50, frame 0 also gives 0.5, because the
// ramp began before the slice. A zero duration jumps straight to the end value.
AudioUnitParameterValue RampValueAt(const AudioUnitParameterEvent& event, double frame)
{
    if (event.ramp.durationInFrames == 0)
    {
        return event.ramp.endValue;
    }
    // The position is clamped, so frames before the ramp give startValue and frames after it give
    // endValue. It is computed in double; the offset is signed.
    const double position =
        std::clamp((frame - event.ramp.startBufferOffset) / event.ramp.durationInFrames, 0.0, 1.0);
    return static_cast<AudioUnitParameterValue>(
        event.ramp.startValue +
        (static_cast<double>(event.ramp.endValue) - event.ramp.startValue) * position);
}

// The properties whose setting the base handles itself (read-only ones answer that they are).
bool IsBuiltInProperty(AudioUnitPropertyID property)
{
    // Properties not listed here, such as BypassEffect or the MIDI output ones, go straight to the
    // subclass's SetProperty with no size or writability check.
    switch (property)
    {
    case kAudioUnitProperty_ClassInfo:
    case kAudioUnitProperty_StreamFormat:
    case kAudioUnitProperty_MaximumFramesPerSlice:
    case kAudioUnitProperty_ParameterList:
    case kAudioUnitProperty_ParameterInfo:
    case kAudioUnitProperty_Latency:
    case kAudioUnitProperty_TailTime:
    case kAudioUnitProperty_SupportedNumChannels:
    case kAudioUnitProperty_FactoryPresets:
    case kAudioUnitProperty_PresentPreset:
    case kAudioUnitProperty_SetRenderCallback:
    case kAudioUnitProperty_MakeConnection:
        return true;
    default:
        return false;
    }
}

bool IsBusScope(AudioUnitScope scope)
{
    return scope == kAudioUnitScope_Input || scope == kAudioUnitScope_Output;
}

} // namespace

// Elements are not made here. CreateElement is virtual, and during construction a virtual call
// reaches only AUBase's version, so PostConstructor makes them once the subclass exists. The
// present preset starts as number -1, named "Untitled".
AUBase::AUBase(ComponentInstance instance, UInt32 numberInputs, UInt32 numberOutputs)
    : ComponentBase(instance), m_global(*this, kAudioUnitScope_Global),
      m_inputs(*this, kAudioUnitScope_Input), m_outputs(*this, kAudioUnitScope_Output),
      m_numberInputs(numberInputs), m_numberOutputs(numberOutputs), m_presentPreset{-1, CFSTR("Untitled")}
{
    // Reserving the whole queue up front means ScheduleParameters, which keeps the queue within
    // this bound, never reallocates on the render thread.
    m_scheduled.reserve(kMaxScheduledEvents);
}

AUBase::~AUBase()
{
    // Replacing the preset with a nameless one releases the name this unit holds.
    ReplacePresentPreset(m_presentPreset, AUPreset{-1, nullptr});
}

void AUBase::PostConstructor()
{
    CreateElements();
}

void AUBase::CreateElements()
{
    // The guard makes repeated calls do nothing, so the bus counts are applied only once.
    if (m_elementsCreated)
    {
        return;
    }
    m_global.SetNumberOfElements(1);
    m_inputs.SetNumberOfElements(m_numberInputs);
    m_outputs.SetNumberOfElements(m_numberOutputs);
    m_elementsCreated = true;
}

// The default element factory: input and output scopes get bus elements, and any other scope gets
// a plain element. GetInput and GetOutput cast on the assumption that this mapping holds, so an
// override must keep it.
std::unique_ptr<AUElement> AUBase::CreateElement(AudioUnitScope scope, AudioUnitElement)
{
    if (scope == kAudioUnitScope_Input)
    {
        return std::make_unique<AUInputElement>(*this);
    }
    if (scope == kAudioUnitScope_Output)
    {
        return std::make_unique<AUOutputElement>(*this);
    }
    return std::make_unique<AUElement>(*this);
}

OSStatus AUBase::Initialize()
{
    return noErr;
}

void AUBase::Cleanup() {}

OSStatus AUBase::Reset(AudioUnitScope, AudioUnitElement)
{
    return noErr;
}

// The hooks below are for subclasses. The base answers with "invalid" or neutral values, so a unit
// that overrides none of them has only the built-in properties.
OSStatus AUBase::GetPropertyInfo(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32&, bool&)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void*)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::GetParameterInfo(AudioUnitScope, AudioUnitParameterID, AudioUnitParameterInfo&)
{
    return kAudioUnitErr_InvalidParameter;
}

OSStatus AUBase::GetParameter(AudioUnitParameterID parameter, AudioUnitScope scope, AudioUnitElement element,
                              AudioUnitParameterValue& outValue)
{
    OSStatus status = noErr;
    // FindElement reports InvalidScope or InvalidElement in `status`, which is returned to the
    // caller as it is.
    AUElement* found = FindElement(scope, element, status);
    if (!found)
    {
        return status;
    }
    if (!found->HasParameterID(parameter))
    {
        return kAudioUnitErr_InvalidParameter;
    }
    outValue = found->GetParameter(parameter);
    return noErr;
}

OSStatus AUBase::SetParameter(AudioUnitParameterID parameter, AudioUnitScope scope, AudioUnitElement element,
                              AudioUnitParameterValue value, UInt32)
{
    OSStatus status = noErr;
    AUElement* found = FindElement(scope, element, status);
    if (!found)
    {
        return status;
    }
    if (!found->HasParameterID(parameter))
    {
        return kAudioUnitErr_InvalidParameter;
    }
    // The value is stored at once; the base ignores the buffer offset.
    found->SetParameter(parameter, value);
    return noErr;
}

OSStatus AUBase::Render(AudioUnitRenderActionFlags&, const AudioTimeStamp&, UInt32)
{
    return noErr;
}

OSStatus AUBase::SaveState(CFPropertyListRef* outData)
{
    if (!outData)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    *outData = nullptr;
    // The state is a dictionary holding the version, the preset name when there is one, and the
    // parameter data. Its values are retained through the CFType callbacks.
    CFMutableDictionaryRef state = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    const SInt32 version = kStateVersion;
    CFNumberRef versionNumber = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &version);
    CFDictionarySetValue(state, CFStringMakeConstant(kStateVersionKey), versionNumber);
    // The dictionary now holds its own reference, so the one from CFNumberCreate is released here.
    CFRelease(versionNumber);
    if (m_presentPreset.presetName)
    {
        CFDictionarySetValue(state, CFStringMakeConstant(kStateNameKey), m_presentPreset.presetName);
    }

    std::vector<UInt8> bytes;
    // The data is written global, then input, then output, one record per element that has
    // parameters. The ids written run from 0 to count-1, matching the ids the ParameterList
    // property reports. A global element with two parameters gives 7 words.
    for (AUScope* scope : {&m_global, &m_inputs, &m_outputs})
    {
        for (UInt32 e = 0; e < scope->GetNumberOfElements(); ++e)
        {
            const AUElement* element = scope->GetElement(e);
            const UInt32 count = element->GetNumberOfParameters();
            // Elements without parameters are skipped, so no empty records are written.
            if (count == 0)
            {
                continue;
            }
            PutWord(bytes, scope->GetScope());
            PutWord(bytes, e);
            PutWord(bytes, count);
            for (UInt32 id = 0; id < count; ++id)
            {
                PutWord(bytes, id);
                PutWord(bytes, FloatBits(element->GetParameter(id)));
            }
        }
    }
    CFDataRef parameters =
        CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size()));
    CFDictionarySetValue(state, CFStringMakeConstant(kStateParametersKey), parameters);
    CFRelease(parameters);
    *outData = state;
    return noErr;
}

OSStatus AUBase::RestoreState(CFPropertyListRef data)
{
    // Everything is checked before anything is applied, so rejected data leaves the parameters and
    // the preset name unchanged.
    if (!data || CFGetTypeID(data) != CFDictionaryGetTypeID())
    {
        return kAudioUnitErr_InvalidPropertyValue;
    }
    const auto state = static_cast<CFDictionaryRef>(data);

    const void* version = CFDictionaryGetValue(state, CFStringMakeConstant(kStateVersionKey));
    SInt32 versionValue = -1;
    // Only the exact current version is accepted; data of any other version is refused as a whole.
    if (CFGetTypeID(version) != CFNumberGetTypeID() ||
        !CFNumberGetValue(static_cast<CFNumberRef>(version), kCFNumberSInt32Type, &versionValue) ||
        versionValue != kStateVersion)
    {
        return kAudioUnitErr_InvalidPropertyValue;
    }

    std::vector<CParameterValue> values;
    const void* parameters = nullptr;
    // The parameter data is optional. Without it only the name, if any, is restored.
    if (CFDictionaryGetValueIfPresent(state, CFStringMakeConstant(kStateParametersKey), &parameters))
    {
        if (CFGetTypeID(parameters) != CFDataGetTypeID())
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        const auto bytes = static_cast<CFDataRef>(parameters);
        if (!DecodeParameters(CFDataGetBytePtr(bytes), static_cast<size_t>(CFDataGetLength(bytes)), values))
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
    }
    const void* name = CFDictionaryGetValue(state, CFStringMakeConstant(kStateNameKey));
    // The name is optional too, but when it is present it must be a string.
    if (name && CFGetTypeID(name) != CFStringGetTypeID())
    {
        return kAudioUnitErr_InvalidPropertyValue;
    }

    // Entries that name an unknown scope, element or parameter are skipped rather than refused, so
    // state saved by a unit with more buses or parameters still loads.
    for (const CParameterValue& value : values)
    {
        AUScope* scope = FindScope(value.scope);
        AUElement* element = scope ? scope->GetElement(value.element) : nullptr;
        if (element && element->HasParameterID(value.parameter))
        {
            RestoreParameter(*element, value.scope, value.parameter, value.value);
        }
    }
    if (name)
    {
        // The restored name becomes a user preset (number -1), retained by ReplacePresentPreset.
        ReplacePresentPreset(m_presentPreset, AUPreset{-1, static_cast<CFStringRef>(name)});
    }
    return noErr;
}

void AUBase::RestoreParameter(AUElement& element, AudioUnitScope scope, AudioUnitParameterID parameter,
                              AudioUnitParameterValue value)
{
    AudioUnitParameterInfo info{};
    const OSStatus described = GetParameterInfo(scope, parameter, info);
    // The info is used only for its range, so a name the subclass marked as the reader's to
    // release is released here.
    if ((info.flags & kAudioUnitParameterFlag_CFNameRelease) && info.cfNameString)
    {
        CFRelease(info.cfNameString);
    }
    // Data from another host or an older version must not put a value into the store that the unit's
    // own writes could never make.
    if (described == noErr)
    {
        // A parameter the subclass describes is clamped to its range, and a NaN becomes its
        // default value.
        element.SetParameter(parameter,
                             ClampParameterValue(value, info.minValue, info.maxValue, info.defaultValue));
    }
    else if (!std::isnan(value))
    {
        // A parameter the subclass does not describe is stored unchanged, unless it is NaN; then
        // it keeps its previous value.
        element.SetParameter(parameter, value);
    }
}

AudioUnitParameterValue AUBase::ClampParameterValue(AudioUnitParameterValue value,
                                                    AudioUnitParameterValue minimum,
                                                    AudioUnitParameterValue maximum,
                                                    AudioUnitParameterValue nanValue)
{
    // NaN is replaced first, then the maximum and then the minimum are applied. The comparisons
    // are negated so that a NaN left over (a NaN default) ends up at the maximum. Value 5 with
    // range 0 to 1 gives 1. When min > max, the minimum wins.
    if (std::isnan(value))
    {
        value = nanValue;
    }
    if (!(value <= maximum))
    {
        value = maximum;
    }
    if (!(minimum <= value))
    {
        value = minimum;
    }
    return value;
}

OSStatus AUBase::GetPresets(CFArrayRef*)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::NewFactoryPresetSet(const AUPreset&)
{
    return kAudioUnitErr_InvalidProperty;
}

bool AUBase::SetAFactoryPresetAsCurrent(const AUPreset& preset)
{
    // Negative numbers name host presets, which are not factory presets, so they are refused and
    // the present preset stays as it is.
    if (preset.presetNumber < 0)
    {
        return false;
    }
    ReplacePresentPreset(m_presentPreset, preset);
    return true;
}

// Zero pairs means no channel restriction: CheckChannelConfiguration and CheckStreamFormat then
// accept any count.
UInt32 AUBase::SupportedNumChannels(const AUChannelInfo**)
{
    return 0;
}

Float64 AUBase::GetLatency()
{
    return 0.0;
}

Float64 AUBase::GetTailTime()
{
    return 0.0;
}

bool AUBase::SupportsTail()
{
    return false;
}

// Maps only the three known scope ids; any other id gives null, which callers turn into
// InvalidScope.
AUScope* AUBase::FindScope(AudioUnitScope scope)
{
    switch (scope)
    {
    case kAudioUnitScope_Global:
        return &m_global;
    case kAudioUnitScope_Input:
        return &m_inputs;
    case kAudioUnitScope_Output:
        return &m_outputs;
    default:
        return nullptr;
    }
}

AUElement* AUBase::FindElement(AudioUnitScope scope, AudioUnitElement element, OSStatus& status)
{
    AUScope* found = FindScope(scope);
    if (!found)
    {
        status = kAudioUnitErr_InvalidScope;
        return nullptr;
    }
    AUElement* result = found->GetElement(element);
    status = result ? noErr : kAudioUnitErr_InvalidElement;
    return result;
}

AUScope& AUBase::GetScope(AudioUnitScope scope)
{
    AUScope* found = FindScope(scope);
    if (!found)
    {
        // An unknown scope is thrown as its status code. The property paths in this file call
        // GetScope only after the scope has been checked.
        throw static_cast<int>(kAudioUnitErr_InvalidScope);
    }
    return *found;
}

AUElement* AUBase::SafeGetElement(AudioUnitScope scope, AudioUnitElement element)
{
    return GetScope(scope).SafeGetElement(element);
}

AUInputElement* AUBase::GetInput(AudioUnitElement bus)
{
    // The static_cast relies on CreateElement having made an AUInputElement for every input bus.
    return static_cast<AUInputElement*>(m_inputs.GetIOElement(bus));
}

AUOutputElement* AUBase::GetOutput(AudioUnitElement bus)
{
    return static_cast<AUOutputElement*>(m_outputs.GetIOElement(bus));
}

// Each case refuses a null record before reading it. Selectors not listed here,
// kMusicDeviceMIDIEventSelect among them, go to ComponentBase.
ComponentResult AUBase::ComponentDispatch(ComponentSelector what, void* params)
{
    switch (what)
    {
    case kAudioUnitInitializeSelect:
        return DoInitialize();
    case kAudioUnitUninitializeSelect:
        DoCleanup();
        return noErr;
    case kAudioUnitGetPropertyInfoSelect:
    {
        const auto* p = static_cast<const AudioUnitGetPropertyInfoParameters*>(params);
        if (!p)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        UInt32 size = 0;
        bool writable = false;
        // Local variables collect the answer, so the caller's out pointers are written only on
        // success.
        const OSStatus status = DispatchGetPropertyInfo(p->property, p->scope, p->element, size, writable);
        if (status == noErr)
        {
            if (p->outDataSize)
            {
                *p->outDataSize = size;
            }
            if (p->outWritable)
            {
                *p->outWritable = writable;
            }
        }
        return status;
    }
    case kAudioUnitGetPropertySelect:
    {
        const auto* p = static_cast<const AudioUnitGetPropertyParameters*>(params);
        if (!p)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        return DispatchGetProperty(p->property, p->scope, p->element, p->outData, p->ioDataSize);
    }
    case kAudioUnitSetPropertySelect:
    {
        const auto* p = static_cast<const AudioUnitSetPropertyParameters*>(params);
        if (!p)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        return DispatchSetProperty(p->property, p->scope, p->element, p->data, p->dataSize);
    }
    case kAudioUnitGetParameterSelect:
    {
        const auto* p = static_cast<const AudioUnitGetParameterParameters*>(params);
        // A null outValue is refused too, because GetParameter writes through a reference.
        if (!p || !p->outValue)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        return GetParameter(p->parameter, p->scope, p->element, *p->outValue);
    }
    case kAudioUnitSetParameterSelect:
    {
        const auto* p = static_cast<const AudioUnitSetParameterParameters*>(params);
        if (!p)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        return SetParameter(p->parameter, p->scope, p->element, p->value, p->bufferOffsetInFrames);
    }
    case kAudioUnitScheduleParametersSelect:
    {
        const auto* p = static_cast<const AudioUnitScheduleParametersParameters*>(params);
        if (!p)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        return ScheduleParameters(p->events, p->numberEvents);
    }
    case kAudioUnitResetSelect:
    {
        const auto* p = static_cast<const AudioUnitResetParameters*>(params);
        if (!p)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        return Reset(p->scope, p->element);
    }
    case kAudioUnitRenderSelect:
    {
        const auto* p = static_cast<const AudioUnitRenderParameters*>(params);
        if (!p)
        {
            return kAudioUnitErr_InvalidParameter;
        }
        return DoRender(*p);
    }
    default:
        return ComponentBase::ComponentDispatch(what, params);
    }
}

OSStatus AUBase::DoInitialize()
{
    if (m_initialized)
    {
        return noErr;
    }
    // The channel pairs are checked first, then the subclass's Initialize runs. Only when both
    // succeed are buffers allocated, sized by the current maximum frames per slice; this is why
    // that property and the stream formats can be set only before initialising.
    OSStatus status = CheckChannelConfiguration();
    if (status == noErr)
    {
        status = Initialize();
    }
    if (status != noErr)
    {
        return status;
    }
    size_t buses = 0;
    for (AUScope* scope : {&m_inputs, &m_outputs})
    {
        for (UInt32 i = 0; i < scope->GetNumberOfElements(); ++i)
        {
            scope->GetIOElement(i)->AllocateBuffer(m_maxFramesPerSlice);
        }
        buses += scope->GetNumberOfElements();
    }
    m_rampedElements.clear();
    // There is one slot for the global element plus one per bus. ApplyScheduledParameters adds an
    // element only while there is spare capacity, so the render thread never allocates.
    m_rampedElements.reserve(buses + 1);
    m_initialized = true;
    return noErr;
}

void AUBase::DoCleanup()
{
    if (!m_initialized)
    {
        return;
    }
    // The subclass cleans up before the bus buffers are freed, so its Cleanup can still reach
    // them.
    Cleanup();
    for (AUScope* scope : {&m_inputs, &m_outputs})
    {
        for (UInt32 i = 0; i < scope->GetNumberOfElements(); ++i)
        {
            scope->GetIOElement(i)->DeallocateBuffer();
        }
    }
    m_initialized = false;
}

OSStatus AUBase::CheckChannelConfiguration()
{
    const AUChannelInfo* pairs = nullptr;
    const UInt32 count = SupportedNumChannels(&pairs);
    if (count == 0 || !pairs)
    {
        return noErr;
    }
    // Only bus 0 of each side is compared; a unit with no buses on a side counts 0 channels there.
    // With pairs {(-1, 2)}, 1 in and 2 out is accepted, and 1 in and 1 out gives
    // FormatNotSupported.
    const long in = m_inputs.GetNumberOfElements() > 0 ? GetInput(0)->NumberChannels() : 0;
    const long out = m_outputs.GetNumberOfElements() > 0 ? GetOutput(0)->NumberChannels() : 0;
    for (UInt32 i = 0; i < count; ++i)
    {
        if ((pairs[i].inChannels == -1 || pairs[i].inChannels == in) &&
            (pairs[i].outChannels == -1 || pairs[i].outChannels == out))
        {
            return noErr;
        }
    }
    return kAudioUnitErr_FormatNotSupported;
}

OSStatus AUBase::CheckStreamFormat(AudioUnitScope scope, const AudioStreamBasicDescription& format)
{
    const UInt32 channels = format.channelsPerFrame;
    const bool interleaved = !(format.formatFlags & kAudioFormatFlagIsNonInterleaved);
    // Only 32-bit float linear PCM with one frame per packet is accepted. Interleaved stereo needs
    // 8 bytes per frame and per packet; non-interleaved stereo needs 4, because each buffer holds
    // one channel.
    const UInt32 frameBytes = interleaved ? channels * sizeof(float) : sizeof(float);
    if (format.formatID != kAudioFormatLinearPCM || !(format.formatFlags & kAudioFormatFlagIsFloat) ||
        format.bitsPerChannel != 32 || channels == 0 || channels > kMaxChannels ||
        !std::isfinite(format.sampleRate) || format.sampleRate <= 0.0 || format.framesPerPacket != 1 ||
        format.bytesPerFrame != frameBytes || format.bytesPerPacket != frameBytes)
    {
        return kAudioUnitErr_FormatNotSupported;
    }
    const AUChannelInfo* pairs = nullptr;
    const UInt32 count = SupportedNumChannels(&pairs);
    if (count == 0 || !pairs)
    {
        return noErr;
    }
    for (UInt32 i = 0; i < count; ++i)
    {
        // Only the side of each pair that belongs to the bus's scope is compared, since the other
        // bus may not be set yet.
        const SInt16 allowed = scope == kAudioUnitScope_Input ? pairs[i].inChannels : pairs[i].outChannels;
        if (allowed == -1 || allowed == static_cast<long>(channels))
        {
            return noErr;
        }
    }
    return kAudioUnitErr_FormatNotSupported;
}

OSStatus AUBase::DispatchGetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope,
                                         AudioUnitElement element, UInt32& outDataSize, bool& outWritable)
{
    OSStatus status = noErr;
    const auto answer = [&](UInt32 size, bool writable)
    {
        outDataSize = size;
        outWritable = writable;
        return noErr;
    };
    // The global properties live in element 0 of the global scope.
    const auto global = [&]()
    {
        if (scope != kAudioUnitScope_Global)
        {
            return static_cast<OSStatus>(kAudioUnitErr_InvalidScope);
        }
        return element == 0 ? noErr : static_cast<OSStatus>(kAudioUnitErr_InvalidElement);
    };
    // The bus properties live in an existing bus of the input (or either) scope.
    const auto bus = [&](bool inputOnly)
    {
        if (inputOnly ? scope != kAudioUnitScope_Input : !IsBusScope(scope))
        {
            return static_cast<OSStatus>(kAudioUnitErr_InvalidScope);
        }
        // GetScope cannot throw here, because the scope was checked just above.
        return GetScope(scope).GetElement(element) ? noErr
                                                   : static_cast<OSStatus>(kAudioUnitErr_InvalidElement);
    };
    switch (property)
    {
    case kAudioUnitProperty_ClassInfo:
        return (status = global()) != noErr ? status : answer(sizeof(CFPropertyListRef), true);
    case kAudioUnitProperty_StreamFormat:
        return (status = bus(false)) != noErr ? status : answer(sizeof(AudioStreamBasicDescription), true);
    case kAudioUnitProperty_MaximumFramesPerSlice:
        return (status = global()) != noErr ? status : answer(sizeof(UInt32), true);
    case kAudioUnitProperty_ParameterList:
    {
        AUScope* found = FindScope(scope);
        if (!found)
        {
            return kAudioUnitErr_InvalidScope;
        }
        const AUElement* first = found->GetElement(0);
        // The size comes from element 0's parameter count: 3 parameters give 12 bytes. A scope
        // without elements gives 0 bytes.
        return answer(first ? first->GetNumberOfParameters() * sizeof(AudioUnitParameterID) : 0, false);
    }
    case kAudioUnitProperty_ParameterInfo:
        // The element carries the parameter id; it is not checked here, and GetParameterInfo
        // decides whether that id exists.
        return FindScope(scope) ? answer(sizeof(AudioUnitParameterInfo), false)
                                : static_cast<OSStatus>(kAudioUnitErr_InvalidScope);
    case kAudioUnitProperty_Latency:
        return (status = global()) != noErr ? status : answer(sizeof(Float64), false);
    case kAudioUnitProperty_TailTime:
        if ((status = global()) != noErr)
        {
            return status;
        }
        // The tail time exists only for units that report SupportsTail.
        return SupportsTail() ? answer(sizeof(Float64), false)
                              : static_cast<OSStatus>(kAudioUnitErr_InvalidProperty);
    case kAudioUnitProperty_SupportedNumChannels:
    {
        if ((status = global()) != noErr)
        {
            return status;
        }
        const UInt32 count = SupportedNumChannels(nullptr);
        return count > 0 ? answer(count * sizeof(AUChannelInfo), false)
                         : static_cast<OSStatus>(kAudioUnitErr_InvalidProperty);
    }
    case kAudioUnitProperty_FactoryPresets:
        // GetPresets(nullptr) serves as a probe: the base answers InvalidProperty, so the property
        // exists only for units that override it.
        if ((status = global()) != noErr || (status = GetPresets(nullptr)) != noErr)
        {
            return status;
        }
        return answer(sizeof(CFArrayRef), false);
    case kAudioUnitProperty_PresentPreset:
        return (status = global()) != noErr ? status : answer(sizeof(AUPreset), true);
    case kAudioUnitProperty_SetRenderCallback:
        return (status = bus(true)) != noErr ? status : answer(sizeof(AURenderCallbackStruct), true);
    case kAudioUnitProperty_MakeConnection:
        return (status = bus(true)) != noErr ? status : answer(sizeof(AudioUnitConnection), true);
    default:
        // Every other property is the subclass's.
        return GetPropertyInfo(property, scope, element, outDataSize, outWritable);
    }
}

OSStatus AUBase::DispatchGetProperty(AudioUnitPropertyID property, AudioUnitScope scope,
                                     AudioUnitElement element, void* outData, UInt32* ioDataSize)
{
    if (!ioDataSize)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    UInt32 size = 0;
    bool writable = false;
    OSStatus status = DispatchGetPropertyInfo(property, scope, element, size, writable);
    if (status != noErr)
    {
        return status;
    }
    // A null outData asks only for the size; nothing is made.
    if (!outData)
    {
        *ioDataSize = size;
        return noErr;
    }
    // Too small a buffer is refused before anything is made, so no object is created and lost.
    if (*ioDataSize < size)
    {
        return kAudioUnitErr_InvalidParameter;
    }

    switch (property)
    {
    case kAudioUnitProperty_ClassInfo:
    {
        CFPropertyListRef state = nullptr;
        status = SaveState(&state);
        if (status == noErr)
        {
            WriteValue(outData, state);
        }
        break;
    }
    case kAudioUnitProperty_StreamFormat:
        WriteValue(outData, GetScope(scope).GetIOElement(element)->GetStreamFormat());
        break;
    case kAudioUnitProperty_MaximumFramesPerSlice:
        WriteValue(outData, m_maxFramesPerSlice);
        break;
    case kAudioUnitProperty_ParameterList:
        // The ids listed run from 0 to n-1, the same ids SaveState writes.
        for (UInt32 id = 0; id < size / sizeof(AudioUnitParameterID); ++id)
        {
            WriteValue(static_cast<UInt8*>(outData) + id * sizeof(AudioUnitParameterID), id);
        }
        break;
    case kAudioUnitProperty_ParameterInfo:
    {
        AudioUnitParameterInfo info{};
        // The element is passed on as the parameter id.
        status = GetParameterInfo(scope, element, info);
        if (status == noErr)
        {
            WriteValue(outData, info);
        }
        else if ((info.flags & kAudioUnitParameterFlag_CFNameRelease) && info.cfNameString)
        {
            CFRelease(info.cfNameString);
        }
        break;
    }
    case kAudioUnitProperty_Latency:
        WriteValue(outData, GetLatency());
        break;
    case kAudioUnitProperty_TailTime:
        WriteValue(outData, GetTailTime());
        break;
    case kAudioUnitProperty_SupportedNumChannels:
    {
        const AUChannelInfo* pairs = nullptr;
        // At most as many pairs are written as fit in the size that was checked; without a table,
        // the pairs written are (-1, -1). The reported size shrinks to what was written.
        const UInt32 count = std::min<UInt32>(SupportedNumChannels(&pairs), size / sizeof(AUChannelInfo));
        for (UInt32 i = 0; i < count; ++i)
        {
            WriteValue(static_cast<UInt8*>(outData) + i * sizeof(AUChannelInfo),
                       pairs ? pairs[i] : AUChannelInfo{-1, -1});
        }
        size = count * sizeof(AUChannelInfo);
        break;
    }
    case kAudioUnitProperty_FactoryPresets:
    {
        CFArrayRef presets = nullptr;
        status = GetPresets(&presets);
        if (status == noErr)
        {
            WriteValue(outData, presets);
        }
        break;
    }
    case kAudioUnitProperty_PresentPreset:
        CFRetain(m_presentPreset.presetName);
        WriteValue(outData, m_presentPreset);
        break;
    case kAudioUnitProperty_SetRenderCallback:
        WriteValue(outData, GetInput(element)->GetRenderCallback());
        break;
    case kAudioUnitProperty_MakeConnection:
        WriteValue(outData, GetInput(element)->GetConnection());
        break;
    default:
        status = GetProperty(property, scope, element, outData);
        break;
    }
    // The caller's size changes only on success, so after a failure it still holds the size the
    // caller passed in.
    if (status == noErr)
    {
        *ioDataSize = size;
    }
    return status;
}

OSStatus AUBase::DispatchSetProperty(AudioUnitPropertyID property, AudioUnitScope scope,
                                     AudioUnitElement element, const void* data, UInt32 dataSize)
{
    UInt32 size = 0;
    bool writable = false;
    if (!IsBuiltInProperty(property))
    {
        // Properties that are not built in skip the info, writability and size checks; the
        // subclass checks its own.
        return SetProperty(property, scope, element, data, dataSize);
    }
    OSStatus status = DispatchGetPropertyInfo(property, scope, element, size, writable);
    if (status != noErr)
    {
        return status;
    }
    if (!writable)
    {
        return kAudioUnitErr_PropertyNotWritable;
    }
    // The size must match exactly. A larger buffer is refused as well, so the value is never read
    // from a mismatched layout.
    if (!data || dataSize != size)
    {
        return kAudioUnitErr_InvalidParameter;
    }

    switch (property)
    {
    case kAudioUnitProperty_ClassInfo:
        return RestoreState(ReadValue<CFPropertyListRef>(data));
    case kAudioUnitProperty_StreamFormat:
    {
        // The format cannot change while initialized, because the bus buffers were sized for the
        // old format when the unit was initialised.
        if (m_initialized)
        {
            return kAudioUnitErr_CannotDoInCurrentContext;
        }
        const auto format = ReadValue<AudioStreamBasicDescription>(data);
        status = CheckStreamFormat(scope, format);
        return status != noErr ? status : GetScope(scope).GetIOElement(element)->SetStreamFormat(format);
    }
    case kAudioUnitProperty_MaximumFramesPerSlice:
    {
        if (m_initialized)
        {
            return kAudioUnitErr_CannotDoInCurrentContext;
        }
        const auto frames = ReadValue<UInt32>(data);
        // Zero frames and counts above the limit are refused before anything is stored.
        if (frames == 0 || frames > kMaxFramesPerSliceLimit)
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        m_maxFramesPerSlice = frames;
        return noErr;
    }
    case kAudioUnitProperty_PresentPreset:
    {
        const auto preset = ReadValue<AUPreset>(data);
        // A number from 0 is handed to the subclass to choose one of its factory presets; the base
        // refuses it.
        if (preset.presetNumber >= 0)
        {
            return NewFactoryPresetSet(preset);
        }
        if (preset.presetName && CFGetTypeID(preset.presetName) != CFStringGetTypeID())
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        ReplacePresentPreset(m_presentPreset, preset);
        return noErr;
    }
    case kAudioUnitProperty_SetRenderCallback:
        GetInput(element)->SetRenderCallback(ReadValue<AURenderCallbackStruct>(data));
        return noErr;
    case kAudioUnitProperty_MakeConnection:
    {
        const auto connection = ReadValue<AudioUnitConnection>(data);
        // The connection must name this very bus as its destination, and a unit may not pull from
        // itself.
        if (connection.destInputNumber != element || connection.sourceAudioUnit == GetComponentInstance())
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        GetInput(element)->SetConnection(connection);
        return noErr;
    }
    default:
        return kAudioUnitErr_PropertyNotWritable;
    }
}

OSStatus AUBase::ScheduleParameters(const AudioUnitParameterEvent* events, UInt32 count)
{
    // A null array is accepted only with a zero count.
    if (!events && count > 0)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    // Subtracting avoids overflowing the sum, since the queue never holds more than
    // kMaxScheduledEvents. With a limit of 64 and 60 events queued, 5 new events are refused.
    if (count > kMaxScheduledEvents - m_scheduled.size())
    {
        return kAudioUnitErr_CannotDoInCurrentContext;
    }
    // Every event is checked before any is queued, so one bad event queues none of them.
    for (UInt32 i = 0; i < count; ++i)
    {
        const AudioUnitParameterEvent& event = events[i];
        OSStatus status = noErr;
        const AUElement* element = FindElement(event.scope, event.element, status);
        if (!element)
        {
            return status;
        }
        if (!element->HasParameterID(event.parameter) ||
            (event.eventType != kParameterEvent_Immediate && event.eventType != kParameterEvent_Ramped))
        {
            return kAudioUnitErr_InvalidParameter;
        }
    }
    // The events are copied into the reserved queue, so the caller's array can go once this
    // returns.
    m_scheduled.insert(m_scheduled.end(), events, events + count);
    return noErr;
}

OSStatus AUBase::DoRender(const AudioUnitRenderParameters& params)
{
    if (!params.timeStamp || !params.data)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    if (!m_initialized)
    {
        return kAudioUnitErr_Uninitialized;
    }
    if (params.numberFrames > m_maxFramesPerSlice)
    {
        return kAudioUnitErr_TooManyFramesToProcess;
    }
    if (params.outputBusNumber >= m_outputs.GetNumberOfElements())
    {
        return kAudioUnitErr_InvalidElement;
    }
    AUOutputElement* output = GetOutput(params.outputBusNumber);
    // The output is prepared before the queue is applied, so a failure here leaves the scheduled
    // events queued for the next render.
    OSStatus status = output->PrepareForRender(*params.data, params.numberFrames);
    if (status != noErr)
    {
        return status;
    }

    // The slice's ramps end with the slice, also when the render throws.
    struct CSliceEnd
    {
        AUBase& unit;
        ~CSliceEnd() { unit.EndSlice(); }
    } sliceEnd{*this};
    ApplyScheduledParameters(params.numberFrames);
    // A local copy of the flags lets the subclass's Render always write flags, even when the
    // caller passed none.
    AudioUnitRenderActionFlags flags = params.actionFlags ? *params.actionFlags : 0;
    status = Render(flags, *params.timeStamp, params.numberFrames);
    if (params.actionFlags)
    {
        *params.actionFlags = flags;
    }
    if (status == noErr)
    {
        // The buffers go back to the caller only after a successful render.
        output->ReturnBuffers(*params.data);
    }
    return status;
}

void AUBase::ApplyScheduledParameters(UInt32 frames)
{
    // Each event is looked up again rather than trusted from scheduling time, and events whose
    // element or parameter cannot be found are dropped.
    for (const AudioUnitParameterEvent& event : m_scheduled)
    {
        OSStatus status = noErr;
        AUElement* element = FindElement(event.scope, event.element, status);
        if (!element || !element->HasParameterID(event.parameter))
        {
            continue;
        }
        if (event.eventType == kParameterEvent_Immediate)
        {
            SetParameter(event.parameter, event.scope, event.element, event.immediate.value,
                         event.immediate.bufferOffset);
            continue;
        }
        // A ramp is sampled at the two ends of the slice. With offset 0, duration 1024, values 0
        // to 1 and a 512-frame slice, it gives 0 and 0.5. The parameter is stored at 0.5, and the
        // element keeps the 0 to 0.5 slope for this slice.
        const AudioUnitParameterValue start = RampValueAt(event, 0.0);
        const AudioUnitParameterValue end = RampValueAt(event, frames);
        SetParameter(event.parameter, event.scope, event.element, end, 0);
        element->SetRampSlice(event.parameter, start, end, frames);
        // Each element is listed once, and never beyond the capacity reserved in DoInitialize; an
        // element that does not fit keeps its ramp slice until a later EndSlice clears it.
        if (std::find(m_rampedElements.begin(), m_rampedElements.end(), element) == m_rampedElements.end() &&
            m_rampedElements.size() < m_rampedElements.capacity())
        {
            m_rampedElements.push_back(element);
        }
    }
    // The queue is emptied on every render, so events apply to exactly one slice.
    m_scheduled.clear();
}

void AUBase::EndSlice()
{
    // Drops the per-slice ramps, so the next render sees only the stored values unless new ramps
    // are scheduled.
    for (AUElement* element : m_rampedElements)
    {
        element->ClearRampSlices();
    }
    m_rampedElements.clear();
}
