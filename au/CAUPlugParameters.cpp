// The effect's host parameters: their descriptions for the host, and the host's writes.
#include "au/CAUPlug.h"

#include <cmath>
#include <cstring>

namespace ZindelExt::AUPlugin
{

namespace
{

constexpr const char* kOutputPrefix = "OUT:";

// Copies the text into the record's C name, cut to fit with its terminator. The cut never splits a UTF-8
// character: a host would otherwise show a broken character, or reject the name.
void CopyCName(const char* text, char (&field)[sizeof(AudioUnitParameterInfo::name)])
{
    constexpr size_t kCapacity = sizeof field - 1;
    constexpr size_t kMaxContinuationBytes = 3;
    size_t length = std::strlen(text);
    if (length > kCapacity)
    {
        length = kCapacity;
        const auto isContinuation = [&](size_t at)
        { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
        size_t back = 0;
        while (back < kMaxContinuationBytes && length > 0 && isContinuation(length))
        {
            --length;
            ++back;
        }
        // More continuation bytes than a character has: not UTF-8, so no character to keep whole.
        if (isContinuation(length))
        {
            length = kCapacity;
        }
    }
    std::memcpy(field, text, length);
    field[length] = '\0';
}

} // namespace

OSStatus CAUPlug::GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id,
                                   AudioUnitParameterInfo& info)
{
    info = AudioUnitParameterInfo{};
    info.flags = kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_CanRamp;
    if (scope != kAudioUnitScope_Global)
    {
        return kAudioUnitErr_InvalidParameter;
    }
    const IConstParamsInfo& inputs = m_internals.GetInputParamsInfo();
    const IConstParamsInfo& outputs = m_internals.GetOutputParamsInfo();
    const auto inputCount = static_cast<UInt32>(inputs.GetCount());
    if (id < inputCount)
    {
        info.flags |= kAudioUnitParameterFlag_IsWritable;
        return FillParameterInfo(inputs, id, info, nullptr);
    }
    const UInt32 output = id - inputCount;
    if (output < static_cast<UInt32>(outputs.GetCount()))
    {
        info.flags |= kAudioUnitParameterFlag_IsWritable;
    }
    return FillParameterInfo(outputs, output, info, kOutputPrefix);
}

OSStatus CAUPlug::FillParameterInfo(const IConstParamsInfo& descriptions, UInt32 index,
                                    AudioUnitParameterInfo& info, const char* prefix)
{
    if (index >= static_cast<UInt32>(descriptions.GetCount()))
    {
        return kAudioUnitErr_InvalidParameter;
    }
    const Zindel::DataModel::Objects::IConstParamInfo& description =
        descriptions.GetAt(static_cast<int>(index));
    Zindel::Core::CCharString name(prefix);
    name.Append(description.GetName(), false);

    info.cfNameString =
        CFStringCreateWithCString(kCFAllocatorDefault, name.GetCString(), kCFStringEncodingUTF8);
    if (info.cfNameString != nullptr)
    {
        info.flags |= kAudioUnitParameterFlag_HasCFNameString | kAudioUnitParameterFlag_CFNameRelease;
    }
    CopyCName(name.GetCString(), info.name);
    info.minValue = description.GetMin();
    info.maxValue = description.GetMax();
    info.defaultValue = description.GetDefault();
    return noErr;
}

OSStatus CAUPlug::SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                               AudioUnitParameterValue value, UInt32 bufferOffsetInFrames) noexcept
{
    const auto inputCount = static_cast<UInt32>(m_inputAdapters.GetCount());
    const bool global = scope == kAudioUnitScope_Global;
    const bool input = global && id < inputCount;
    const bool output =
        global && !input && id - inputCount < static_cast<UInt32>(m_outputAdapters.GetCount());
    if (input || output)
    {
        // A NaN says nothing about where the host wants the parameter: the stored value stays, and nobody
        // is told of a change. The status still says whether the parameter exists.
        if (std::isnan(value))
        {
            AudioUnitParameterValue stored = 0.0f;
            return AUMIDIEffectBase::GetParameter(id, scope, element, stored);
        }
        const CAUParamAdapter& adapter = input
                                             ? m_inputAdapters.GetAdapter(static_cast<int>(id))
                                             : m_outputAdapters.GetAdapter(static_cast<int>(id - inputCount));
        const Zindel::DataModel::Objects::IConstParamInfo& info = adapter.GetInfo();
        value = ClampParameterValue(value, info.GetMin(), info.GetMax(), value);
    }
    const OSStatus status = AUMIDIEffectBase::SetParameter(id, scope, element, value, bufferOffsetInFrames);
    // A write the store refused (another element, an unknown id) changed nothing to tell anyone about.
    if (status != noErr)
    {
        return status;
    }
    if (input)
    {
        m_inputAdapters.GetAdapter(static_cast<int>(id)).NotifyValueChanged();
        m_parametersChanged.store(true, std::memory_order_relaxed);
        m_curvesStale.store(true, std::memory_order_relaxed);
    }
    else if (output)
    {
        m_outputAdapters.GetAdapter(static_cast<int>(id - inputCount)).NotifyValueChanged();
    }
    return status;
}

} // namespace ZindelExt::AUPlugin
